#include "ExpectedResources.h"

const ExpectedResources expectedResources{L"Quillmere Pellorin Helper", L"quillmerePellorinHelper",
                                          L"quillmerePellorinHelper.exe"};
