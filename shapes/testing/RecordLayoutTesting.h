// Test support for record layouts: finding a record in what a shape wrote, and checking a field
// of a class body at its named offset in file order.
#pragma once

#include "shapes/LongPoint.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/testing/gtest_wine.h"

#include <cstddef>
#include <cstdint>

inline uint16_t Big16(const Bytes& b, size_t at) { return static_cast<uint16_t>((b[at] << 8) | b[at + 1]); }

// The first record of the given type in what a shape wrote, stepping over the blocks that follow
// a record (the information block and the extra-data block); empty when there is none.
inline Bytes FindRecord(const Bytes& written, RecordForm form, uint16_t type) {
    size_t at = 0;
    while (at + 2 <= written.size()) {
        const size_t record = at + 2;
        const size_t length = Big16(written, at);
        if (record + length > written.size() || length < static_cast<size_t>(HeadLayout::Size(form))) break;
        if (Big16(written, record + HeadLayout::kType) == type) {
            return Bytes(written.begin() + static_cast<std::ptrdiff_t>(record),
                         written.begin() + static_cast<std::ptrdiff_t>(record + length));
        }
        at = record + length;
        if (BigEndian32(written, record + HeadLayout::Info(form)) == 1) at += 2 + Big16(written, at);
        if (BigEndian32(written, record + HeadLayout::kAttached) == 1) at += 2 + Big16(written, at);
    }
    return {};
}

enum class Unit { kU8, kU16, kU32, kPoint, kTagged };

// A field of a class body: its offset from the body start (from the end of the parallel-line
// record when afterSettings), its unit and the value the shape must have put there. A tagged
// point's tag is in value.
struct Field {
    const char* name;
    int at;
    Unit unit;
    uint32_t value = 0;
    LongPoint point{};
    bool afterSettings = false;
};

inline Field U8(const char* name, int at, uint32_t v) { return {name, at, Unit::kU8, v}; }
inline Field U16(const char* name, int at, uint32_t v) { return {name, at, Unit::kU16, v}; }
inline Field U32(const char* name, int at, uint32_t v) { return {name, at, Unit::kU32, v}; }
inline Field Pt(const char* name, int at, LongPoint p) { return {name, at, Unit::kPoint, 0, p}; }
inline Field Tag(const char* name, int at, LongPoint p, uint8_t tag = kTagInUse) { return {name, at, Unit::kTagged, tag, p}; }
inline Field After(Field f) {
    f.afterSettings = true;
    return f;
}

inline void CheckField(const Bytes& r, size_t at, const Field& f) {
    SCOPED_TRACE(f.name);
    constexpr size_t kWidths[] = {1, 2, 4, 8, 10};
    ASSERT_LE(at + kWidths[static_cast<int>(f.unit)], r.size());
    switch (f.unit) {
    case Unit::kU8:
        EXPECT_EQ(r[at], f.value);
        break;
    case Unit::kU16:
        EXPECT_EQ(Big16(r, at), f.value);
        break;
    case Unit::kU32:
        EXPECT_EQ(BigEndian32(r, at), f.value);
        break;
    case Unit::kTagged:
        EXPECT_EQ(r[at], 0);
        EXPECT_EQ(r[at + 1], f.value);
        at += 2;
        [[fallthrough]];
    case Unit::kPoint:
        // Stored vertical first.
        EXPECT_EQ(static_cast<int32_t>(BigEndian32(r, at)), f.point.y);
        EXPECT_EQ(static_cast<int32_t>(BigEndian32(r, at + 4)), f.point.x);
        break;
    }
}
