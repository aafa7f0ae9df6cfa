#pragma once

// What a program's resources must say about it; each resource test program
// defines one for the program whose resources it carries.
struct ExpectedResources {
    const wchar_t* fileDescription;
    const wchar_t* internalName;
    const wchar_t* originalFilename;
};

extern const ExpectedResources expectedResources;
