#pragma once
// OdBlob: the paged memory stream embedded by value, with 4096-byte pages and no
// virtual operations of its own, so that an owner (a geometry recorder, a symbol
// stream) can hold one without a counted object. It has the operations and errors
// of OdMemoryStreamImpl: reading past the length throws 46, a page that cannot be
// allocated 9.

#include "runtime/OdMemoryStreamImpl.h"

class OdBlob : public OdMemoryStreamImpl<> {
public:
    static constexpr OdUInt32 kPageSize = 4096;

    OdBlob() : OdMemoryStreamImpl<>(kPageSize) {}
};
