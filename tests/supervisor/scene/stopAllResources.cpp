/*
 * Declares the resource texts that the stop-all program's image is expected to carry.
 */
#include "ExpectedResources.h"

#include "tests/support/productConstants.h"

const ExpectedResources expectedResources{L"Stops every Quillmere Pellorin process", L"stopPellorinAll",
                                          product::stopAllImage};
