#pragma once
// Test support: runs a call and answers the code of the OdError it throws, or eOk when it
// throws nothing. Other exceptions pass through and fail the test.

#include "runtime/OdError.h"

template <class F>
OdResult odErrorCodeOf(F&& call)
{
    try {
        call();
    } catch (const OdError& e) {
        return e.code();
    }
    return eOk;
}
