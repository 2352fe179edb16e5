#pragma once

#include <cstdint>

// Unsigned big integer of the decimal conversions (odDtoa, odStrtod).
// Magnitude in little-endian 32-bit words; the sign word is set only by
// difference(), which yields |a - b| and records whether a < b.
// Up to kInlineWords words live inside the object, so that ordinary
// conversions never touch the heap; longer numbers move to heap storage that
// grows by at least kInlineWords words. Failure to get heap storage throws
// std::bad_alloc.
class OdDtoaBigInt {
public:
    static constexpr int kInlineWords = 80;

    OdDtoaBigInt();
    explicit OdDtoaBigInt(uint64_t value);
    OdDtoaBigInt(const OdDtoaBigInt& other);
    OdDtoaBigInt& operator=(const OdDtoaBigInt& other);
    ~OdDtoaBigInt();

    void setValue(uint64_t value);
    bool isZero() const { return m_length == 0; }
    int sign() const { return m_sign; }
    int length() const { return m_length; }
    int capacity() const { return m_capacity; }
    bool isOnHeap() const { return m_words != m_inline; }
    // Number of significant bits (0 for zero).
    int bitLength() const;
    // The value when it fits 64 bits, else its low 64 bits.
    uint64_t low64() const;

    // this = this * factor + addend.
    void multiplyAdd(uint32_t factor, uint32_t addend);
    void shiftLeft(int bits);
    void shiftRight(int bits);
    void multiply(const OdDtoaBigInt& other);
    // this = this * 5^exponent (exponent >= 0), through the cached powers.
    void multiplyPow5(int exponent);
    // this = this * 10^exponent (exponent >= 0).
    void multiplyPow10(int exponent);
    // this -= other; requires this >= other.
    void subtract(const OdDtoaBigInt& other);
    // Replaces this by this mod divisor and returns this / divisor, for a
    // quotient known to be small (below 2^32 and in practice below 10).
    uint32_t divideSmallQuotient(const OdDtoaBigInt& divisor);

    static int compare(const OdDtoaBigInt& a, const OdDtoaBigInt& b);
    // |a - b|, sign 1 when a < b.
    static OdDtoaBigInt difference(const OdDtoaBigInt& a, const OdDtoaBigInt& b);

private:
    void reserve(int words);
    void trim();

    int32_t m_sign;
    int32_t m_length;
    int32_t m_capacity;
    uint32_t* m_words;
    uint32_t m_inline[kInlineWords];
};

// Builds the cache of 5^4, 5^8, ..., 5^256 once; later calls do nothing.
void odInitPowersOfFive();
