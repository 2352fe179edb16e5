/*
 * Keeps a text as code-page bytes together with a style for each byte. Three arrays carry it: the
 * characters, an equally long array of 16-bit indexes, and the table of styles those indexes point
 * into. Adding or replacing a character first finds its style in the table, or appends it, and
 * only then touches the other arrays, so that lengths stay equal and indexes stay valid. Scaling
 * and palette resolution change only the table. Stepping and case changes rely on one shared code
 * page to recognise double-byte characters.
 */
#include "shapes/StyledText.h"

#include "shapes/ShapeDocument.h"

#include <algorithm>
#include <cctype>
#include <cstring>

IMPLEMENT_SERIAL(CStyledText, CObject, 1)

namespace {

// Shared by all texts and not stored by Serialize, so changing it alters how existing bytes divide
// into characters.
UINT g_codePage = CP_ACP;

// Elements read per step while loading, so that a damaged count meets the end of the stream
// before it can claim a large allocation.
constexpr size_t kLoadStep = 4096;

// Elements are written as their memory image, so T must be plain data and its layout is part of
// the stored format. An empty array writes only its count.
template <class T>
void StoreArray(CArchive& ar, const std::vector<T>& items) {
    ar.WriteCount(static_cast<DWORD_PTR>(items.size()));
    if (!items.empty()) ar.Write(items.data(), static_cast<UINT>(items.size() * sizeof(T)));
}

// A count of 10000 is read as 4096, 4096 and 1808 elements. EnsureRead throws if the stream ends
// early, so a partly filled array is never returned.
template <class T>
std::vector<T> LoadArray(CArchive& ar) {
    const DWORD_PTR count = ar.ReadCount();
    std::vector<T> items;
    while (items.size() < count) {
        const size_t done = items.size();
        const size_t n = std::min<size_t>(kLoadStep, count - done);
        items.resize(done + n);
        ar.EnsureRead(items.data() + done, static_cast<UINT>(n * sizeof(T)));
    }
    return items;
}

}  // namespace

bool IsLeadByteInCodePage(UINT codePage, uint8_t b) {
    return ::IsDBCSLeadByteEx(codePage, b) != FALSE;
}

void CStyledText::SetCodePage(UINT codePage) {
    g_codePage = codePage;
}

UINT CStyledText::GetCodePage() {
    return g_codePage;
}

bool CStyledText::IsLeadByte(uint8_t b) {
    return IsLeadByteInCodePage(g_codePage, b);
}

void CStyledText::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        StoreArray(ar, m_styles);
        StoreArray(ar, m_indexes);
        StoreArray(ar, m_chars);
        return;
    }
    std::vector<CStyledTextStyle> styles = LoadArray<CStyledTextStyle>(ar);
    std::vector<int16_t> indexes = LoadArray<int16_t>(ar);
    std::vector<uint8_t> chars = LoadArray<uint8_t>(ar);
    if (indexes.size() != chars.size()) AfxThrowArchiveException(CArchiveException::badIndex);
    // Later lookups use these indexes unchecked, so a bad one must stop here: with three styles
    // only 0 to 2 pass.
    for (int16_t index : indexes) {
        if (index < 0 || static_cast<size_t>(index) >= styles.size()) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
    }
    // A carriage return is a line end, as the drawing files store one and read it back.
    std::replace(chars.begin(), chars.end(), uint8_t{0x0D}, kLineEnd);
    // Members change only after all checks have passed, so a failed load leaves the old text
    // intact.
    m_styles.swap(styles);
    m_indexes.swap(indexes);
    m_chars.swap(chars);
}

void CStyledText::CheckPosition(int pos, int limit) const {
    if (pos < 0 || pos >= limit) AfxThrowInvalidArgException();
}

int16_t CStyledText::StyleIndex(const CStyledTextStyle& style) {
    return static_cast<int16_t>(FindOrAddStyle(style));
}

// Compares whole styles byte by byte, so two that differ only in bytes after the face name's
// terminator get separate entries. The first match wins.
int CStyledText::FindOrAddStyle(const CStyledTextStyle& style) {
    for (size_t i = 0; i < m_styles.size(); ++i) {
        if (std::memcmp(&m_styles[i], &style, sizeof style) == 0) return static_cast<int>(i);
    }
    // Indexes are 16-bit: the table cannot address more.
    if (m_styles.size() > INT16_MAX) AfxThrowInvalidArgException();
    // With 32767 entries one more still fits, at index 32767; with 32768 the check above has
    // already thrown.
    m_styles.push_back(style);
    return static_cast<int>(m_styles.size() - 1);
}

int CStyledText::AppendChar(uint8_t c, const CStyledTextStyle& style) {
    // Looked up before either push, because a full table throws and the two arrays must not drift
    // apart.
    const int16_t index = StyleIndex(style);
    m_indexes.push_back(index);
    m_chars.push_back(c);
    return GetLength() - 1;
}

void CStyledText::InsertChar(int pos, uint8_t c, const CStyledTextStyle& style) {
    // The limit of length + 1 admits the position just past the last character, which appends.
    CheckPosition(pos, GetLength() + 1);
    const int16_t index = StyleIndex(style);
    m_indexes.insert(m_indexes.begin() + pos, index);
    m_chars.insert(m_chars.begin() + pos, c);
}

void CStyledText::SetCharAt(int pos, uint8_t c, const CStyledTextStyle& style) {
    CheckPosition(pos, GetLength());
    // The replaced style stays in the table even when no character uses it any more.
    m_indexes[static_cast<size_t>(pos)] = StyleIndex(style);
    m_chars[static_cast<size_t>(pos)] = c;
}

void CStyledText::SetStyleAt(int pos, const CStyledTextStyle& style) {
    CheckPosition(pos, GetLength());
    m_indexes[static_cast<size_t>(pos)] = StyleIndex(style);
}

void CStyledText::GetCharAt(int pos, uint8_t& c, CStyledTextStyle& style) const {
    CheckPosition(pos, GetLength());
    c = m_chars[static_cast<size_t>(pos)];
    style = m_styles[static_cast<size_t>(m_indexes[static_cast<size_t>(pos)])];
}

void CStyledText::GetStyleAt(int pos, CStyledTextStyle& style) const {
    CheckPosition(pos, GetLength());
    style = m_styles[static_cast<size_t>(m_indexes[static_cast<size_t>(pos)])];
}

// The reference points into the table, so adding a style or clearing the text can invalidate it.
const CStyledTextStyle& CStyledText::GetStyle(int index) const {
    CheckPosition(index, GetStyleCount());
    return m_styles[static_cast<size_t>(index)];
}

void CStyledText::Delete(int pos, int count) {
    // Comparing count with the remaining length avoids the overflow that pos + count could cause.
    if (count < 0 || pos < 0 || pos > GetLength() || count > GetLength() - pos) AfxThrowInvalidArgException();
    m_indexes.erase(m_indexes.begin() + pos, m_indexes.begin() + pos + count);
    m_chars.erase(m_chars.begin() + pos, m_chars.begin() + pos + count);
}

void CStyledText::RemoveAll() {
    // Swapping with empty vectors releases the memory, which clear would keep.
    std::vector<CStyledTextStyle>().swap(m_styles);
    std::vector<int16_t>().swap(m_indexes);
    std::vector<uint8_t>().swap(m_chars);
}

void CStyledText::Copy(const CStyledText& other) {
    // Without this check, RemoveAll would empty the source as well.
    if (&other == this) return;
    RemoveAll();
    // Re-adding each character carries over only the styles in use, numbered by first use: indexes
    // 4, 4, 1 become 0, 0, 1, provided those styles differ.
    for (size_t i = 0; i < other.m_chars.size(); ++i) {
        AppendChar(other.m_chars[i], other.m_styles[static_cast<size_t>(other.m_indexes[i])]);
    }
}

CString CStyledText::GetString() const {
    CString s;
    if (!m_chars.empty()) s = CString(reinterpret_cast<const char*>(m_chars.data()), GetLength());
    return s;
}

// Takes the longest stretch in one style up to a line end, which is consumed but not returned; its
// own style is ignored. For a, b, line end, c in one style, calls from 0 give "ab" with pos 3,
// then "c" with pos 4 and lineEnd false, then an empty text with pos -1 and lineEnd true. Callers
// must stop at -1, which throws if passed back.
void CStyledText::GetRun(int& pos, CString& text, CStyledTextStyle& style, bool& lineEnd) const {
    if (m_chars.empty() || pos < 0) AfxThrowInvalidArgException();
    text.Empty();
    const int length = GetLength();
    if (pos >= length) {
        style = m_styles[static_cast<size_t>(m_indexes.back())];
        pos = -1;
        lineEnd = true;
        return;
    }
    const int16_t index = m_indexes[static_cast<size_t>(pos)];
    style = m_styles[static_cast<size_t>(index)];
    const int start = pos;
    while (pos < length && m_chars[static_cast<size_t>(pos)] != kLineEnd && m_indexes[static_cast<size_t>(pos)] == index) {
        ++pos;
    }
    if (pos > start) text = CString(reinterpret_cast<const char*>(m_chars.data() + start), pos - start);
    lineEnd = pos < length && m_chars[static_cast<size_t>(pos)] == kLineEnd;
    if (lineEnd) ++pos;
}

// Stepping from the last character gives the length; stepping from the length gives -1. A lead
// byte at the very end or before a zero byte counts as a single character.
int CStyledText::NextCharPos(int pos) const {
    if (m_chars.empty() || pos < 0) return -1;
    const int length = GetLength();
    int next = pos + 1;
    if (pos < length && IsLeadByte(m_chars[static_cast<size_t>(pos)]) && pos + 1 < length &&
        m_chars[static_cast<size_t>(pos) + 1] != 0) {
        next = pos + 2;
    }
    return next > length ? -1 : next;
}

int CStyledText::PrevCharPos(int pos) const {
    if (pos <= 0 || m_chars.empty()) return -1;
    pos = std::min(pos, GetLength());
    // Lead bytes are only recognisable from the start of the text.
    int start = 0;
    // For a, 0x82, 0xA0 in code page 932 and pos 3, p goes 0, 1, 3 and the answer is 1. A pos of
    // 2, inside the pair, also gives 1.
    for (int p = 0; p < pos;) {
        start = p;
        p = NextCharPos(p);
        if (p < 0) break;
    }
    return start;
}

// A factor of 0 means no factor. A ratio of 3 to 2 turns height -16 into -24; fractions are cut
// towards zero.
void CStyledText::ScaleHeights(const ScaleRatio& ratio, double factor) {
    if (ratio.second == 0) AfxThrowInvalidArgException();
    for (CStyledTextStyle& style : m_styles) {
        double h = style.font.lfHeight;
        if (factor != 0.0) h *= factor;
        const double scaled = static_cast<double>(ratio.first) * h / static_cast<double>(ratio.second);
        // Converting a double outside the integer's range is undefined, so it is limited first.
        const double clamped = std::clamp(scaled, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX));
        const int32_t height = static_cast<int32_t>(clamped);
        // Windows reads height 0 as a request for a default size, so 0 is never stored.
        style.font.lfHeight = height == 0 ? 1 : height;
    }
}

void CStyledText::ResolvePaletteColors(HPALETTE palette) {
    for (CStyledTextStyle& style : m_styles) {
        const auto color = static_cast<uint32_t>(style.color);
        if ((color & kPaletteIndexFlag) == 0) continue;
        PALETTEENTRY entry{};
        // Without a palette, or with an index beyond it, the colour becomes black.
        if (palette == nullptr || ::GetPaletteEntries(palette, color & 0xFFFF, 1, &entry) != 1) entry = {};
        style.color = static_cast<int32_t>(RGB(entry.peRed, entry.peGreen, entry.peBlue));
    }
}

// Kind 0 makes upper case, 1 lower case and 2 title case, where "hELLO wORLD" becomes "Hello
// World". The range includes last, and a negative last means the end of the text; first should not
// fall on a trail byte.
void CStyledText::ChangeCase(int kind, int first, int last) {
    if (kind < 0 || kind > 2 || m_chars.empty()) return;
    const int length = GetLength();
    if (first < 0) first = 0;
    if (last < 0 || last >= length) last = length - 1;
    bool capitalise = true;
    for (int p = first; p <= last; ++p) {
        uint8_t& c = m_chars[static_cast<size_t>(p)];
        if (IsLeadByte(c) && p + 1 < length && m_chars[static_cast<size_t>(p) + 1] != 0) {
            // A double-byte character: its trail byte may look like a letter; both stay.
            ++p;
            // The double-byte character counts as the word's beginning, so a letter right after it
            // becomes lower case.
            capitalise = false;
            continue;
        }
        switch (kind) {
        case 0:
            if (std::islower(c)) c = static_cast<uint8_t>(std::toupper(c));
            break;
        case 1:
            if (std::isupper(c)) c = static_cast<uint8_t>(std::tolower(c));
            break;
        default:
            if (std::isspace(c)) {
                capitalise = true;
            } else {
                c = static_cast<uint8_t>(capitalise ? std::toupper(c) : std::tolower(c));
                capitalise = false;
            }
            break;
        }
    }
}
