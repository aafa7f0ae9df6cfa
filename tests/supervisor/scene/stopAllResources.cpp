#include "ExpectedResources.h"

const ExpectedResources expectedResources{L"Stops every Quillmere Pellorin process", L"stopPellorinAll",
                                          L"stopPellorinAll.exe"};
