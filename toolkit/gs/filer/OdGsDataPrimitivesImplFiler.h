#pragma once
// OdGsDataPrimitivesImplFiler: every typed primitive of OdGsFiler as a raw write
// or read of its width, generated from one template; a read starts from a zeroed
// value. The raw operations and the rest of the filer are left to the class below.

#include "gs/filer/OdGsFiler.h"

#include <cstring>

class OdGsDataPrimitivesImplFiler : public OdGsFiler {
protected:
    template <class T>
    void writeValue(T value)
    {
        writeRawData(&value, sizeof(T));
    }
    template <class T>
    T readValue()
    {
        T value{};
        readRawData(&value, sizeof(T));
        return value;
    }

public:
#define ODGS_DEFINE_VALUE(Name, Type)                           \
    void write##Name(Type value) override { writeValue(value); } \
    Type read##Name() override { return readValue<Type>(); }
#define ODGS_DEFINE_BLOCK(Name, Width)                                          \
    void write##Name(const void* pBlock) override { writeRawData(pBlock, Width); } \
    void read##Name(void* pBlock) override                                      \
    {                                                                          \
        std::memset(pBlock, 0, Width);                                         \
        readRawData(pBlock, Width);                                            \
    }
    ODGS_FILER_VALUE_PRIMITIVES(ODGS_DEFINE_VALUE)
    ODGS_FILER_BLOCK_PRIMITIVES(ODGS_DEFINE_BLOCK)
#undef ODGS_DEFINE_VALUE
#undef ODGS_DEFINE_BLOCK
};
