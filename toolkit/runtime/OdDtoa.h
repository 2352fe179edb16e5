#pragma once

// Correctly rounded conversions between doubles and decimal text. The common
// cases take the standard library's correctly rounded conversions; the rest,
// and every case whose digits the library does not give exactly, go through
// exact big-integer arithmetic (odDtoaExact, odStrtodExact). Both routes give
// the same digits and the same doubles.

// Holds the digit text of one odDtoa call: up to kInlineChars - 1 digits in
// the object itself, longer texts on the heap (std::bad_alloc on failure).
class OdDtoaDigits {
public:
    static constexpr int kInlineChars = 80;

    OdDtoaDigits();
    ~OdDtoaDigits();
    OdDtoaDigits(const OdDtoaDigits&) = delete;
    OdDtoaDigits& operator=(const OdDtoaDigits&) = delete;

    const char* text() const { return m_text; }
    int length() const { return m_length; }

    void clear();
    void append(char c);
    void assign(const char* text);
    void assign(const char* text, int length);
    // Removes the last n characters.
    void chop(int n);
    char& back() { return m_text[m_length - 1]; }

private:
    char* m_text;
    int m_length;
    int m_capacity;
    char m_inline[kInlineChars];
};

// Decimal digits of value, without sign, point or trailing zeros (zero gives
// "0"). Modes:
//   0  shortest digits that read back as value;
//   1  as 0, with the Steele and White stopping rule;
//   2  at most max(ndigits, 1) significant digits, correctly rounded;
//   3  digits up to ndigits places after the point, correctly rounded
//      (ndigits may be negative);
//   4, 5  as 2 and 3, but a shorter string is returned when it reads back as
//      value;
//   6 to 9  as 2 to 5; any other mode counts as 0.
// Ties round to even. decimalPosition is the position of the point relative
// to the first digit (value = 0.d1d2... x 10^decimalPosition); it is 9999 for
// an infinite or NaN value, whose text is "Infinity" or "NaN". negative is
// the sign bit. end (when not null) receives the end of the text.
// Returns digits.text().
const char* odDtoa(double value, int mode, int ndigits, int& decimalPosition, bool& negative,
    const char** end, OdDtoaDigits& digits);

// The double nearest to the decimal number at the start of text (ties to
// even): leading blanks and control characters from tab to carriage return
// are skipped, one sign is taken, then digits, an optional "." with digits and
// an optional exponent. Text without digits gives 0 with *end at text; out of
// range values give infinity or zero. end may be null.
double odStrtod(const char16_t* text, const char16_t** end);

// The same conversions, always through big-integer arithmetic.
const char* odDtoaExact(double value, int mode, int ndigits, int& decimalPosition, bool& negative,
    const char** end, OdDtoaDigits& digits);
double odStrtodExact(const char16_t* text, const char16_t** end);
