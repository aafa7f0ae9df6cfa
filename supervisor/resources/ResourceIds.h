#pragma once

// Resource identifiers, shared by the resource script and the C++ code, so
// plain macros: the resource compiler reads nothing else.

// The application's icon. Windows shows the icon of the lowest identifier as
// the program's own; the tray icon loads it by this identifier.
#define PELLORIN_APPLICATION_ICON 1
