#include "ExpectedResources.h"

#include "tests/support/productConstants.h"

const ExpectedResources expectedResources{L"Quillmere Pellorin Helper", L"quillmerePellorinHelper",
                                          product::helperImage};
