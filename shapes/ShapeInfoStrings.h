// ShapeInfoStrings: a shape's five object-information strings. Most shapes have none, so the
// strings live in a block of their own only while one of them is not empty; an empty set is one
// null pointer. Copies copy the strings.
#pragma once

#include <afx.h>

#include <array>
#include <memory>

class ShapeInfoStrings {
public:
    static constexpr int kCount = 5;

    ShapeInfoStrings() = default;
    ShapeInfoStrings(const ShapeInfoStrings& other) { *this = other; }
    ShapeInfoStrings& operator=(const ShapeInfoStrings& other) {
        if (this != &other) m_strings = other.m_strings ? std::make_unique<Strings>(*other.m_strings) : nullptr;
        return *this;
    }

    // String i (0-4); an empty string for a set without strings.
    const CString& operator[](int i) const;
    // Sets string i (0-4); the block goes when the last string empties.
    void Set(int i, const CString& value);
    // Sets all five from an array of kCount.
    void Assign(const CString strings[kCount]);
    bool IsEmpty() const { return m_strings == nullptr; }

private:
    using Strings = std::array<CString, kCount>;
    void DropIfEmpty();

    std::unique_ptr<Strings> m_strings;
};
