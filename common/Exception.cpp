/*
 * Returns the address its caller will resume at, the raise's location.
 */
#include "Exception.h"

const void* raiseAddress() noexcept
{
    return __builtin_return_address(0);
}
