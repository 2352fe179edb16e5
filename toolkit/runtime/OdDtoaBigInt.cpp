/*
 * Arithmetic on long unsigned integers for turning doubles into decimal text and back. Operations
 * change the number in place, and those that may leave zero words on top trim them, so that a
 * value has one possible length and zero has length 0; comparison and bit counting depend on this.
 * Whatever lengthens a number reserves room before writing. Multiplying by a power of ten combines
 * a table of powers of five, built on first use, with a left shift.
 */
#include "runtime/OdDtoaBigInt.h"

#include "runtime/OdAlloc.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
uint32_t* allocWords(int count)
{
    void* p = odrxAlloc(sizeof(uint32_t) * static_cast<size_t>(count));
    if (!p)
        throw std::bad_alloc();
    return static_cast<uint32_t*>(p);
}

// 5^4, 5^8, 5^16, 5^32, 5^64, 5^128 and 5^256, built once by squaring and only
// read afterwards, so conversions on several threads need no lock.
class PowersOfFive {
public:
    static constexpr int kCount = 7;
    PowersOfFive()
    {
        m_powers[0].setValue(625);
        for (int i = 1; i < kCount; ++i) {
            m_powers[i] = m_powers[i - 1];
            m_powers[i].multiply(m_powers[i - 1]);
        }
    }
    const OdDtoaBigInt& operator[](int i) const { return m_powers[i]; }

private:
    OdDtoaBigInt m_powers[kCount];
};

// The local static is built by the first caller, while other threads arriving at the same time
// wait, as C++ guarantees.
const PowersOfFive& powersOfFive()
{
    static const PowersOfFive cache;
    return cache;
}
}  // namespace

void odInitPowersOfFive()
{
    powersOfFive();
}

OdDtoaBigInt::OdDtoaBigInt() : m_sign(0), m_length(0), m_capacity(kInlineWords), m_words(m_inline)
{
}

OdDtoaBigInt::OdDtoaBigInt(uint64_t value) : OdDtoaBigInt()
{
    setValue(value);
}

OdDtoaBigInt::OdDtoaBigInt(const OdDtoaBigInt& other) : OdDtoaBigInt()
{
    *this = other;
}

OdDtoaBigInt& OdDtoaBigInt::operator=(const OdDtoaBigInt& other)
{
    if (this != &other) {
        reserve(other.m_length);
        if (other.m_length)
            std::memcpy(m_words, other.m_words, sizeof(uint32_t) * other.m_length);
        m_length = other.m_length;
        m_sign = other.m_sign;
    }
    return *this;
}

OdDtoaBigInt::~OdDtoaBigInt()
{
    if (m_words != m_inline)
        odrxFree(m_words);
}

// Keeps the value and never shrinks the storage. The new block is obtained before the old one is
// released, so a thrown std::bad_alloc leaves the number unchanged. The first step beyond 80 words
// gives 160 unless more are needed.
void OdDtoaBigInt::reserve(int words)
{
    if (words <= m_capacity)
        return;
    int newCapacity = std::max(words, m_capacity + kInlineWords);
    uint32_t* fresh = allocWords(newCapacity);
    if (m_length)
        std::memcpy(fresh, m_words, sizeof(uint32_t) * m_length);
    if (m_words != m_inline)
        odrxFree(m_words);
    m_words = fresh;
    m_capacity = newCapacity;
}

void OdDtoaBigInt::trim()
{
    while (m_length > 0 && m_words[m_length - 1] == 0)
        --m_length;
}

void OdDtoaBigInt::setValue(uint64_t value)
{
    m_sign = 0;
    // Both words are written without a reserve(), which works because the capacity starts at
    // kInlineWords and never falls.
    m_words[0] = static_cast<uint32_t>(value);
    m_words[1] = static_cast<uint32_t>(value >> 32);
    m_length = 2;
    trim();
}

int OdDtoaBigInt::bitLength() const
{
    if (!m_length)
        return 0;
    uint32_t top = m_words[m_length - 1];
    int bits = 0;
    while (top) {
        ++bits;
        top >>= 1;
    }
    return (m_length - 1) * 32 + bits;
}

uint64_t OdDtoaBigInt::low64() const
{
    uint64_t v = 0;
    if (m_length > 0)
        v = m_words[0];
    if (m_length > 1)
        v |= static_cast<uint64_t>(m_words[1]) << 32;
    return v;
}

void OdDtoaBigInt::multiplyAdd(uint32_t factor, uint32_t addend)
{
    uint64_t carry = addend;
    for (int i = 0; i < m_length; ++i) {
        uint64_t t = static_cast<uint64_t>(m_words[i]) * factor + carry;
        m_words[i] = static_cast<uint32_t>(t);
        carry = t >> 32;
    }
    // For a number that was zero the loop does nothing, and the addend arrives here to become its
    // first word.
    if (carry) {
        reserve(m_length + 1);
        m_words[m_length++] = static_cast<uint32_t>(carry);
    }
    trim();
}

void OdDtoaBigInt::shiftLeft(int bits)
{
    if (!m_length || bits <= 0)
        return;
    int wordShift = bits / 32;
    int bitShift = bits % 32;
    int newLength = m_length + wordShift + 1;
    reserve(newLength);
    m_words[newLength - 1] = 0;
    // Runs from the top down because source and target overlap: each word is read before a lower
    // one lands on it. A shift of 37 moves by one word and 5 bits, the upper 5 bits of each word
    // going into the next higher one.
    for (int i = m_length - 1; i >= 0; --i) {
        uint32_t w = m_words[i];
        if (bitShift) {
            m_words[i + wordShift + 1] |= w >> (32 - bitShift);
            m_words[i + wordShift] = w << bitShift;
        } else
            m_words[i + wordShift] = w;
    }
    for (int i = 0; i < wordShift; ++i)
        m_words[i] = 0;
    m_length = newLength;
    trim();
}

void OdDtoaBigInt::shiftRight(int bits)
{
    if (!m_length || bits <= 0)
        return;
    int wordShift = bits / 32;
    int bitShift = bits % 32;
    if (wordShift >= m_length) {
        m_length = 0;
        return;
    }
    int newLength = m_length - wordShift;
    // Ascending order works here, since each word is read at or above the place it is written to.
    for (int i = 0; i < newLength; ++i) {
        uint32_t w = m_words[i + wordShift];
        if (bitShift) {
            w >>= bitShift;
            if (i + wordShift + 1 < m_length)
                w |= m_words[i + wordShift + 1] << (32 - bitShift);
        }
        m_words[i] = w;
    }
    m_length = newLength;
    trim();
}

void OdDtoaBigInt::multiply(const OdDtoaBigInt& other)
{
    if (!m_length || !other.m_length) {
        m_length = 0;
        return;
    }
    int resultLength = m_length + other.m_length;
    // The result is gathered apart because both operands are read until the last row; this also
    // lets other be this object.
    OdDtoaBigInt product;
    product.reserve(resultLength);
    std::memset(product.m_words, 0, sizeof(uint32_t) * resultLength);
    for (int i = 0; i < m_length; ++i) {
        uint64_t carry = 0;
        uint64_t a = m_words[i];
        for (int j = 0; j < other.m_length; ++j) {
            // With all inputs at their maximum, (2^32 - 1)^2 + 2 * (2^32 - 1) is exactly 2^64 - 1,
            // so t cannot overflow.
            uint64_t t = a * other.m_words[j] + product.m_words[i + j] + carry;
            product.m_words[i + j] = static_cast<uint32_t>(t);
            carry = t >> 32;
        }
        product.m_words[i + other.m_length] = static_cast<uint32_t>(carry);
    }
    product.m_length = resultLength;
    product.trim();
    *this = product;
}

void OdDtoaBigInt::multiplyPow5(int exponent)
{
    static const uint32_t kSmall[] = {1, 5, 25, 125};
    if (exponent <= 0 || !m_length)
        return;
    if (exponent & 3)
        multiplyAdd(kSmall[exponent & 3], 0);
    exponent >>= 2;
    const PowersOfFive& powers = powersOfFive();
    // The cache ends at 5^256: larger factors take it as often as needed.
    while (exponent >= 64) {
        multiply(powers[PowersOfFive::kCount - 1]);
        exponent -= 64;
    }
    // Bit i stands for 5^(4 * 2^i). For exponent 23 the low two bits gave 5^3 above, and the
    // remaining 5, binary 101, picks 5^4 and 5^16: 3 + 4 + 16 = 23.
    for (int i = 0; exponent; ++i, exponent >>= 1) {
        if (exponent & 1)
            multiply(powers[i]);
    }
}

void OdDtoaBigInt::multiplyPow10(int exponent)
{
    multiplyPow5(exponent);
    shiftLeft(exponent);
}

void OdDtoaBigInt::subtract(const OdDtoaBigInt& other)
{
    int64_t borrow = 0;
    for (int i = 0; i < m_length; ++i) {
        // A negative t wraps modulo 2^32 and borrows from the next word: {0, 1} minus {1} gives
        // 0xFFFFFFFF, then 1 - 1 = 0, which trim() drops.
        int64_t t = static_cast<int64_t>(m_words[i]) - borrow -
            (i < other.m_length ? static_cast<int64_t>(other.m_words[i]) : 0);
        borrow = t < 0 ? 1 : 0;
        m_words[i] = static_cast<uint32_t>(t);
    }
    trim();
}

uint32_t OdDtoaBigInt::divideSmallQuotient(const OdDtoaBigInt& divisor)
{
    uint32_t q = 0;
    if (compare(*this, divisor) < 0)
        return 0;
    // Estimate from the top bits, then correct by at most a few steps.
    int shift = std::max(0, divisor.bitLength() - 62);
    OdDtoaBigInt top(*this), divTop(divisor);
    top.shiftRight(shift);
    divTop.shiftRight(shift);
    // Rounding the dividend down and the divisor up keeps the estimate from exceeding the true
    // quotient, so the subtraction below cannot go negative. For 47 / 5 the estimate is 47 / 6 =
    // 7, leaving 12; two more subtractions of 5 give quotient 9 and remainder 2.
    uint64_t d = divTop.low64() + 1;
    if (top.length() <= 2 && d != 0) {
        uint64_t estimate = std::min<uint64_t>(top.low64() / d, 0xFFFFFFFFu);
        if (estimate) {
            OdDtoaBigInt m(divisor);
            m.multiplyAdd(static_cast<uint32_t>(estimate), 0);
            subtract(m);
            q = static_cast<uint32_t>(estimate);
        }
    }
    while (compare(*this, divisor) >= 0) {
        subtract(divisor);
        ++q;
    }
    return q;
}

int OdDtoaBigInt::compare(const OdDtoaBigInt& a, const OdDtoaBigInt& b)
{
    // Among trimmed numbers the one with more words is larger. The sign is not looked at.
    if (a.m_length != b.m_length)
        return a.m_length < b.m_length ? -1 : 1;
    for (int i = a.m_length - 1; i >= 0; --i) {
        if (a.m_words[i] != b.m_words[i])
            return a.m_words[i] < b.m_words[i] ? -1 : 1;
    }
    return 0;
}

OdDtoaBigInt OdDtoaBigInt::difference(const OdDtoaBigInt& a, const OdDtoaBigInt& b)
{
    // subtract() needs the larger operand on the left, so the operands change places here.
    if (compare(a, b) < 0) {
        OdDtoaBigInt r(b);
        r.subtract(a);
        r.m_sign = 1;
        return r;
    }
    OdDtoaBigInt r(a);
    r.subtract(b);
    r.m_sign = 0;
    return r;
}
