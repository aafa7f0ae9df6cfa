#pragma once

// GDI+'s headers use COM's property types, which WIN32_LEAN_AND_MEAN keeps out
// of <windows.h>; include GDI+ through this header only.
#include <windows.h>

#include <objidl.h>

#include <gdiplus.h>
