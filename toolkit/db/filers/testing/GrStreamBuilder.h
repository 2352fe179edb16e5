#pragma once
// Test support: proxy-graphics streams written a field at a time. begin(code)
// starts a record, end() writes its size (or the size given); fields are
// appended little endian in the stream's forms.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdaCommon.h"

#include <cstring>
#include <string>
#include <vector>

class GrStreamBuilder {
public:
    GrStreamBuilder& begin(OdInt32 code)
    {
        m_start = bytes.size();
        int32(0);
        return int32(code);
    }
    // The record's size: the bytes written since begin, unless one is forced.
    GrStreamBuilder& end(OdInt64 forcedSize = -1)
    {
        const OdUInt32 size = OdUInt32(forcedSize >= 0 ? forcedSize : OdInt64(bytes.size() - m_start));
        std::memcpy(bytes.data() + m_start, &size, 4);
        return *this;
    }
    GrStreamBuilder& int32(OdInt64 value)
    {
        const OdUInt32 v = OdUInt32(value);
        return raw(&v, 4);
    }
    GrStreamBuilder& int64(OdUInt64 value) { return raw(&value, 8); }
    GrStreamBuilder& byte(OdUInt8 value) { return raw(&value, 1); }
    GrStreamBuilder& real(double value) { return raw(&value, 8); }
    GrStreamBuilder& point(double x, double y, double z) { return real(x).real(y).real(z); }
    GrStreamBuilder& point(const OdGePoint3d& p) { return point(p.x, p.y, p.z); }
    GrStreamBuilder& vector(const OdGeVector3d& v) { return point(v.x, v.y, v.z); }
    // Bytes, a terminator and padding to 4.
    GrStreamBuilder& narrow(const std::string& text)
    {
        raw(text.data(), text.size());
        return pad(1);
    }
    GrStreamBuilder& wide(const std::u16string& text)
    {
        raw(text.data(), 2 * text.size());
        return pad(2);
    }
    GrStreamBuilder& int16s(const std::vector<OdUInt16>& values)
    {
        raw(values.data(), 2 * values.size());
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }
    GrStreamBuilder& raw(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const OdUInt8*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
    // At least `zeros` zero bytes, then up to the next multiple of 4.
    GrStreamBuilder& pad(std::size_t zeros)
    {
        bytes.insert(bytes.end(), zeros, 0);
        while (bytes.size() % 4)
            bytes.push_back(0);
        return *this;
    }

    std::vector<OdUInt8> bytes;

private:
    std::size_t m_start = 0;
};
