// CStyledText: the body of free text in a drawing (text shapes, the in-place editor, the
// editor's clipboard payload, symbol-library entries). Characters are 8-bit bytes in the system
// code page: a double-byte character is its lead byte followed by its trail byte, and every step
// over characters keeps the two together. A line end is the single byte 0x0A.
//
// Every character has a style index into a table of distinct 64-byte styles (a colour and a
// whole font description). Styles are compared and copied as raw bytes, so two styles are equal
// only when all 64 bytes are, the face name's bytes after its NUL included. Invariants: the
// index and character arrays have the same length, and every index names a table entry.
//
// A position is a byte index from 0 to the length. Operations given a position outside the
// array they index raise the framework's invalid-argument exception and change nothing.
//
// Archive form (owners serialise it as a member, no class tag): the style table (count, then
// 64 bytes per style), the indexes (count, then little-endian int16 each), the characters (count,
// then the bytes); counts in the archive's count encoding. Loading refuses, with the archive
// exception and the text unchanged, unequal index and character counts or an index outside the
// table; a short stream raises the end-of-file exception, the text again unchanged.
#pragma once

#include "shapes/FixedGeometry.h"

#include <afx.h>

#include <cstdint>
#include <vector>

#pragma pack(push, 1)
struct CStyledTextStyle {
    // RGB (0x00BBGGRR), or 0x01000000 with a palette index in the low bits.
    int32_t color;
    LOGFONTA font;
};
#pragma pack(pop)
static_assert(sizeof(LOGFONTA) == 60, "a style holds the 60-byte font record");
static_assert(sizeof(CStyledTextStyle) == 64, "styles are archived and compared as 64 raw bytes");

// Whether b is a lead byte of a double-byte character in the code page.
bool IsLeadByteInCodePage(UINT codePage, uint8_t b);

class CStyledText : public CObject {
    DECLARE_SERIAL(CStyledText)

public:
    static constexpr uint8_t kLineEnd = 0x0A;

    CStyledText() = default;
    ~CStyledText() override = default;
    CStyledText(const CStyledText&) = delete;
    CStyledText& operator=(const CStyledText&) = delete;

    // The code page whose lead bytes every text steps over (the system's by default); tests
    // point it at another.
    static void SetCodePage(UINT codePage);
    static UINT GetCodePage();
    static bool IsLeadByte(uint8_t b);

    void Serialize(CArchive& ar) override;

    // The new character's position.
    int AppendChar(uint8_t c, const CStyledTextStyle& style);
    // Position from 0 to the length.
    void InsertChar(int pos, uint8_t c, const CStyledTextStyle& style);
    void SetCharAt(int pos, uint8_t c, const CStyledTextStyle& style);
    void SetStyleAt(int pos, const CStyledTextStyle& style);
    void GetCharAt(int pos, uint8_t& c, CStyledTextStyle& style) const;
    void GetStyleAt(int pos, CStyledTextStyle& style) const;
    void Delete(int pos, int count);
    void RemoveAll();
    // Rebuilds this text from the other's characters and styles (unused styles are dropped).
    void Copy(const CStyledText& other);
    // The index of the first byte-equal table entry, appended when there is none.
    int FindOrAddStyle(const CStyledTextStyle& style);

    bool IsEmpty() const { return m_chars.empty(); }
    int GetLength() const { return static_cast<int>(m_chars.size()); }
    int GetStyleCount() const { return static_cast<int>(m_styles.size()); }
    const CStyledTextStyle& GetStyle(int index) const;
    // The characters as a string (line ends included).
    CString GetString() const;

    // 0 when the text has characters, else -1.
    int GetFirstRun() const { return m_chars.empty() ? -1 : 0; }
    // The run at pos: the characters of one style up to a style change, a line end (stepped
    // over; lineEnd set) or the end of the text. A call at the end gives an empty run in the last
    // character's style, lineEnd set and pos -1. An empty text is an invalid argument.
    void GetRun(int& pos, CString& text, CStyledTextStyle& style, bool& lineEnd) const;
    // The position after the character at pos (the length is a valid result); -1 past the end.
    int NextCharPos(int pos) const;
    // The start of the character before pos; -1 when there is none.
    int PrevCharPos(int pos) const;

    // Every style's height becomes first x h / second (h first multiplied by factor unless it is
    // 0.0), truncated toward zero; 0 is stored as 1.
    void ScaleHeights(const ScaleRatio& ratio, double factor);
    // Palette-index colours become the RGB of that palette entry (entry in the low 16 bits,
    // black when the palette lacks it).
    void ResolvePaletteColors(HPALETTE palette);
    // Kind 0 upper, 1 lower, 2 title case over first..last inclusive (negative first: 0; last
    // negative or past the end: the last character). Double-byte characters are left alone.
    void ChangeCase(int kind, int first, int last);

private:
    int16_t StyleIndex(const CStyledTextStyle& style);
    void CheckPosition(int pos, int limit) const;

    std::vector<CStyledTextStyle> m_styles;
    std::vector<int16_t> m_indexes;
    std::vector<uint8_t> m_chars;
};
