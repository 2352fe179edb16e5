// The bytes one fuzzing run gives a harness, taken from the front as values. Running out of bytes
// gives zeros, so that every input, however short, drives the harness the same way each time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

class FuzzInput {
public:
    FuzzInput(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}

    bool empty() const { return m_size == 0; }
    size_t remaining() const { return m_size; }

    template <typename T>
    T take()
    {
        T value{};
        const size_t n = sizeof(T) < m_size ? sizeof(T) : m_size;
        if (n > 0)
            std::memcpy(&value, m_data, n);
        m_data += n;
        m_size -= n;
        return value;
    }

    bool takeBool() { return (take<uint8_t>() & 1) != 0; }
    // A value in [0, count).
    unsigned takeBelow(unsigned count) { return count == 0 ? 0 : take<uint32_t>() % count; }

    // Up to maxBytes of the remaining bytes.
    std::string takeBytes(size_t maxBytes)
    {
        const size_t n = maxBytes < m_size ? maxBytes : m_size;
        std::string bytes(reinterpret_cast<const char*>(m_data), n);
        m_data += n;
        m_size -= n;
        return bytes;
    }
    // Up to maxChars UTF-16 units (unpaired surrogates and zeros included).
    std::u16string takeText(size_t maxChars)
    {
        std::u16string text;
        while (text.size() < maxChars && m_size >= 2)
            text.push_back(take<char16_t>());
        return text;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
};

// Stops the run as a finding: a property the harness checks does not hold.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            __builtin_trap();                                                                      \
    } while (false)
