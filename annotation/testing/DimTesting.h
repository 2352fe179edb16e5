// Shared pieces of the dimension tests: whole-unit points, the metric standard and formats, and
// byte-exact archive round trips.
#pragma once

#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"
#include "shapes/VxShape.h"
#include "shapes/testing/WholePoints.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstdlib>
#include <memory>

inline constexpr int32_t kUnit = 0x10000;

inline DimStandard MetricStandard() {
    DimStandard s;
    s.Init(1);
    return s;
}

// The format of a dimension type for millimetres, with horizontal text unless said otherwise.
inline DimFormat MetricFormat(int16_t type, int16_t textDisplay = 0) {
    DimFormat f;
    f.InitForType(type, 1);
    f.textDisplay = textDisplay;
    return f;
}

// The shape written as an archive object, read back as one.
template <typename T>
std::unique_ptr<T> ReadBack(const Bytes& bytes) {
    CObject* read = nullptr;
    LoadBytes(bytes, [&](CArchive& ar) { read = ar.ReadObject(RUNTIME_CLASS(CVxShape)); });
    return std::unique_ptr<T>(static_cast<T*>(read));
}

inline Bytes ObjectBytes(const CVxShape& shape) {
    return StoreBytes([&](CArchive& ar) { ar.WriteObject(&shape); });
}

// Points within a few 16.16 units of each other: rotations and lengths round on the way.
inline ::testing::AssertionResult Near(const LongPoint& a, const LongPoint& b, int32_t tolerance = 4) {
    if (std::abs(a.x - b.x) <= tolerance && std::abs(a.y - b.y) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x / 65536.0 << ", " << a.y / 65536.0 << ") is not ("
                                         << b.x / 65536.0 << ", " << b.y / 65536.0 << ")";
}

inline LongPoint VertexOf(const CVxShape& shape, int i) {
    LongPoint v;
    shape.GetVertex(v, i);
    return v;
}
