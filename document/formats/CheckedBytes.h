// The one view of untrusted bytes that every file reader reads through. A span knows its bytes'
// order and end and checks every read against the end; a read that does not fit answers zero (a
// null pointer, an empty span) and sets the span's failure flag, which stays set. So a reader may
// read a whole structure and ask Failed() once, and a format adds only its own rules of distrust
// (counts, kinds, chains that come back) on top, never a bounds check of its own.
//
// Positions and lengths are 64-bit: a stored offset plus a stored length never wraps. Reads are
// const and change nothing but the flag. A span does not own its bytes; a part of it taken by
// Sub has a flag of its own, and a part that does not fit sets the whole's.
#pragma once

#include <cstddef>
#include <cstdint>

enum class ByteOrder { kBigEndian, kLittleEndian };

class CheckedSpan {
public:
    CheckedSpan() = default;
    CheckedSpan(const uint8_t* bytes, size_t size, ByteOrder order) : m_bytes(bytes), m_size(size), m_order(order) {}

    size_t Size() const { return m_size; }
    ByteOrder Order() const { return m_order; }
    // True once any read has not fitted.
    bool Failed() const { return m_failed; }
    void Fail() const { m_failed = true; }

    bool Has(uint64_t at, uint64_t length) const { return Fits(at, length, m_size); }
    // Whether length bytes at at lie inside size bytes: the one bounds check, also for a reader
    // that reads a file piece by piece rather than holding its bytes.
    static bool Fits(uint64_t at, uint64_t length, uint64_t size) { return at <= size && length <= size - at; }
    // The length bytes at at, or null (and the flag set) when they are not all in the span. The
    // flag, not the pointer, tells: zero bytes of an empty span are null too.
    const uint8_t* At(uint64_t at, uint64_t length) const {
        if (!Has(at, length)) {
            m_failed = true;
            return nullptr;
        }
        return m_bytes + at;
    }
    uint8_t U8(uint64_t at) const {
        const uint8_t* p = At(at, 1);
        return p != nullptr ? *p : 0;
    }
    uint16_t U16(uint64_t at) const {
        const uint8_t* p = At(at, 2);
        return p != nullptr ? Decode16(p, m_order) : 0;
    }
    int16_t S16(uint64_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(uint64_t at) const {
        const uint8_t* p = At(at, 4);
        return p != nullptr ? Decode32(p, m_order) : 0;
    }
    int32_t S32(uint64_t at) const { return static_cast<int32_t>(U32(at)); }

    // length bytes from at as a span of their own in the same order; empty and failed (the
    // flag of this span set too) when they are not all here.
    CheckedSpan Sub(uint64_t at, uint64_t length) const {
        if (!Has(at, length)) {
            m_failed = true;
            CheckedSpan none(nullptr, 0, m_order);
            none.m_failed = true;
            return none;
        }
        return {m_bytes + at, static_cast<size_t>(length), m_order};
    }

    // Numbers from bytes a caller already holds whole (a record copied out, a fixed field).
    static uint16_t Decode16(const uint8_t* p, ByteOrder order) {
        return order == ByteOrder::kBigEndian ? static_cast<uint16_t>(p[0] << 8 | p[1])
                                              : static_cast<uint16_t>(p[1] << 8 | p[0]);
    }
    static uint32_t Decode32(const uint8_t* p, ByteOrder order) {
        return order == ByteOrder::kBigEndian
                   ? uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3]
                   : uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
    }

private:
    const uint8_t* m_bytes = nullptr;
    size_t m_size = 0;
    ByteOrder m_order = ByteOrder::kBigEndian;
    mutable bool m_failed = false;
};

// A cursor that moves forward through a span and refuses to move past its end: a take that does
// not fit answers null (zero for a number), leaves the cursor where it was and sets the span's
// flag.
class CheckedCursor {
public:
    CheckedCursor(const uint8_t* bytes, size_t size, ByteOrder order) : m_span(bytes, size, order) {}
    explicit CheckedCursor(const CheckedSpan& span) : m_span(span) {}

    uint64_t Position() const { return m_at; }
    uint64_t Remaining() const { return m_span.Size() - m_at; }
    bool Failed() const { return m_span.Failed(); }

    // The next n bytes, or null.
    const uint8_t* Take(uint64_t n) {
        if (!m_span.Has(m_at, n)) {
            m_span.Fail();
            return nullptr;
        }
        const uint8_t* p = m_span.At(m_at, n);
        m_at += n;
        return p;
    }
    // The next number into v (v unchanged when it does not fit); false when it does not.
    bool TakeU16(uint16_t& v) {
        const uint8_t* p = Take(2);
        if (p != nullptr) v = CheckedSpan::Decode16(p, m_span.Order());
        return p != nullptr;
    }
    bool TakeU32(uint32_t& v) {
        const uint8_t* p = Take(4);
        if (p != nullptr) v = CheckedSpan::Decode32(p, m_span.Order());
        return p != nullptr;
    }

private:
    CheckedSpan m_span;
    uint64_t m_at = 0;
};
