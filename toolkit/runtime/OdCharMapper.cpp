/*
 * Converts characters and whole texts between UTF-16 and the code pages known by drawing code page
 * ids. A conversion turns the id into a Windows code page and asks the operating system first; the
 * tables built here serve as a fallback for single bytes above 0x7F. What still cannot be
 * converted is written as a \U+XXXX or \M+nXXXX escape where the text functions allow it, and
 * these escapes are read back in multiByteToWide. The tables are built once, on first use or by
 * initCodePageTable, and are only read afterwards, so conversions may run on several threads.
 */
#include "runtime/OdCharMapper.h"

#include "runtime/OdOs.h"

#include <atomic>
#include <cstring>
#include <mutex>

namespace {

constexpr int kCodePageCount = 45;
constexpr OdCodePageId kThreadAnsiId = 1;  // id 1 converts with the thread's ANSI code page

// Where the 128 values for bytes 0x80 to 0xFF come from: nowhere, the byte value itself, the
// operating system corrected by kOverrides, or only the half-width katakana range.
enum class TableKind { None, Identity, Published, Katakana932 };

struct EntryDef {
    OdCodePageId id;
    const OdChar* name;
    unsigned windowsCodePage;
    TableKind table;
    // When false and there is no table, a failed conversion is reported as an error. When true, a
    // single byte without a mapping gives 0 and eOk.
    bool ready;
};

// The position in this array is the slot that an id selects, so the order must not change. Slot 43
// is the one whose stored id differs from its position.
const EntryDef kEntries[kCodePageCount] = {
    {0, u"undefined", 0, TableKind::Identity, true},
    {1, u"ascii", 20127, TableKind::None, true},
    {2, u"iso8859_1", 28591, TableKind::Identity, true},
    {3, u"iso8859_2", 28592, TableKind::Published, true},
    {4, u"iso8859_3", 28593, TableKind::Published, true},
    {5, u"iso8859_4", 28594, TableKind::Published, true},
    {6, u"iso8859_5", 28595, TableKind::Published, true},
    {7, u"iso8859_6", 28596, TableKind::Published, true},
    {8, u"iso8859_7", 28597, TableKind::Published, true},
    {9, u"iso8859_8", 28598, TableKind::Published, true},
    {10, u"iso8859_9", 28599, TableKind::Published, true},
    {11, u"dos437", 437, TableKind::Published, true},
    {12, u"dos850", 850, TableKind::Published, true},
    {13, u"dos852", 852, TableKind::Published, true},
    {14, u"dos855", 855, TableKind::Published, true},
    {15, u"dos857", 857, TableKind::Published, true},
    {16, u"dos860", 860, TableKind::Published, true},
    {17, u"dos861", 861, TableKind::Published, true},
    {18, u"dos863", 863, TableKind::Published, true},
    {19, u"dos864", 864, TableKind::Published, true},
    {20, u"dos865", 865, TableKind::Published, true},
    {21, u"dos869", 869, TableKind::Published, true},
    {22, u"dos932", 932, TableKind::None, true},
    {23, u"mac_roman", 10000, TableKind::Published, true},
    {24, u"big5", 10002, TableKind::None, true},
    {25, u"ksc5601", 949, TableKind::None, true},
    {26, u"johab", 1361, TableKind::None, true},
    {27, u"dos866", 866, TableKind::Published, true},
    {28, u"ansi_1250", 1250, TableKind::Published, true},
    {29, u"ansi_1251", 1251, TableKind::Published, true},
    {30, u"ansi_1252", 1252, TableKind::Published, true},
    {31, u"gb2312", 20936, TableKind::None, true},
    {32, u"ansi_1253", 1253, TableKind::Published, true},
    {33, u"ansi_1254", 1254, TableKind::Published, true},
    {34, u"ansi_1255", 1255, TableKind::Published, true},
    {35, u"ansi_1256", 1256, TableKind::Published, true},
    {36, u"ansi_1257", 1257, TableKind::Published, true},
    {37, u"ansi_874", 874, TableKind::Published, true},
    {38, u"ansi_932", 932, TableKind::Katakana932, false},
    {39, u"ansi_936", 936, TableKind::None, false},
    {40, u"ansi_949", 949, TableKind::None, false},
    {41, u"ansi_950", 950, TableKind::None, false},
    {42, u"ansi_1361", 1361, TableKind::None, true},
    {0, u"undefined", 0, TableKind::Identity, true},  // a second "undefined" entry, its own id 0
    {44, u"ansi_1258", 1258, TableKind::None, true},
};

// Where the mapper's tables differ from the published mappings.
struct TableOverride {
    OdCodePageId id;
    OdUInt8 byte;
    OdChar value;
};

// The bytes are all 0x80 or above, as they are stored at byte - 0x80. A value of 0 marks the byte
// as having no character.
const TableOverride kOverrides[] = {
    {8, 0xA1, 0x02BD}, {8, 0xA2, 0x02BC}, {8, 0xA4, 0x00A4}, {8, 0xA5, 0x00A5}, {8, 0xAA, 0x00AA},
    {9, 0xAF, 0x203E}, {9, 0xFD, 0x00FD}, {9, 0xFE, 0x00FE},
    {23, 0xBD, 0x2126}, {23, 0xDB, 0x00A4}, {23, 0xF0, 0},
    {28, 0x80, 0}, {28, 0xAC, 0},
    {29, 0x88, 0},
    {30, 0x80, 0}, {30, 0x9E, 0}, {30, 0x8D, 0x0164},
    {32, 0x80, 0}, {33, 0x80, 0}, {36, 0x80, 0}, {37, 0x80, 0},
    {34, 0x80, 0}, {34, 0xA1, 0}, {34, 0xAA, 0}, {34, 0xB8, 0}, {34, 0xBA, 0}, {34, 0xBF, 0},
    {34, 0xD7, 0}, {34, 0xD8, 0}, {34, 0xCA, 0x05BA},
    {35, 0x80, 0}, {35, 0x8A, 0}, {35, 0x8F, 0}, {35, 0x98, 0}, {35, 0x9A, 0}, {35, 0x9F, 0},
    {35, 0xAA, 0}, {35, 0xC0, 0}, {35, 0xFF, 0},
};

struct BigFont {
    const OdChar* fileName;
    int language;  // 1 Japanese, 2 traditional Chinese, 3 Korean, 4 Johab, 5 simplified Chinese
};

// File names are compared whole and without regard to case.
const BigFont kBigFonts[] = {
    {u"@extfont2.shx", 1}, {u"bigfont.shx", 1}, {u"chineset.shx", 2}, {u"extfont.shx", 1},
    {u"extfont2.shx", 1}, {u"gbcbig.shx", 5}, {u"whgdtxt.shx", 3}, {u"whgtxt.shx", 3},
    {u"whtgtxt.shx", 3}, {u"whtmtxt.shx", 3},
};

// The entry as built at run time. Entries of table that are never set stay 0, meaning no
// character.
struct CodePageEntry {
    OdCodePageId id = 0;
    OdString name;
    unsigned windowsCodePage = 0;
    bool hasTable = false;
    OdChar table[128] = {};
    OdArray<OdUInt16, OdMemoryAllocator<OdUInt16>> leadBytes;  // first lead byte low, last high
    bool ready = true;
};

class CodePageTable {
public:
    CodePageTable()
    {
        for (int i = 0; i < kCodePageCount; ++i)
            build(i, kEntries[i]);
        // Low byte first, high byte last: 0x9F81 covers lead bytes 0x81 to 0x9F, and 0xFCE0 covers
        // 0xE0 to 0xFC.
        m_entries[38].leadBytes.append(OdUInt16(0x9F81));
        m_entries[38].leadBytes.append(OdUInt16(0xFCE0));
        for (int i = 39; i <= 41; ++i)
            m_entries[i].leadBytes.append(OdUInt16(0xFE81));
    }
    const CodePageEntry& entry(int slot) const { return m_entries[slot]; }

private:
    void build(int slot, const EntryDef& def)
    {
        CodePageEntry& e = m_entries[slot];
        e.id = def.id;
        e.name = def.name;
        e.windowsCodePage = def.windowsCodePage;
        e.ready = def.ready;
        switch (def.table) {
        case TableKind::None:
            break;
        case TableKind::Identity:
            e.hasTable = true;
            for (int i = 0; i < 128; ++i)
                e.table[i] = OdChar(0x80 + i);
            break;
        case TableKind::Katakana932:
            e.hasTable = true;
            // 0xA1 gives U+FF61 and 0xDF gives U+FF9F.
            for (int b = 0xA1; b <= 0xDF; ++b)
                e.table[b - 0x80] = OdChar(0xFF61 + (b - 0xA1));
            break;
        case TableKind::Published: {
            e.hasTable = true;
            // Undefined bytes give 0, except in these four, where they give U+00NN.
            const bool undefinedAsLatin1 = slot == 4 || slot == 7 || slot == 8 || slot == 9;
            for (int i = 0; i < 128; ++i) {
                const unsigned char b = static_cast<unsigned char>(0x80 + i);
                OdChar ch = 0;
                if (!odOsMultiByteToWide(def.windowsCodePage, &b, 1, ch))
                    ch = undefinedAsLatin1 ? OdChar(b) : OdChar(0);
                e.table[i] = ch;
            }
            // Runs after the loop above so that the overrides win: slot 23 puts U+00A4 at index
            // 0x5B for byte 0xDB.
            for (const TableOverride& o : kOverrides) {
                if (o.id == slot)
                    e.table[o.byte - 0x80] = o.value;
            }
            break;
        }
        }
    }

    CodePageEntry m_entries[kCodePageCount];
};

std::mutex g_tableMutex;
// Null until the table is complete. Readers use only this pointer; the mutex is for building.
std::atomic<const CodePageTable*> g_pTable{nullptr};

const CodePageTable& table()
{
    // The acquire load pairs with the release store, so a thread that sees the pointer also sees
    // the finished table.
    const CodePageTable* p = g_pTable.load(std::memory_order_acquire);
    if (!p) {
        OdCharMapper::initCodePageTable();
        p = g_pTable.load(std::memory_order_acquire);
    }
    return *p;
}

int slotOf(OdCodePageId id)
{
    // Older double-byte ids share the slot of their newer counterpart, so 22 reads slot 38. In the
    // unsigned comparison a negative id becomes large and falls to slot 0, as does any id past the
    // end.
    id = odNormalizeCodePage(odNormalizeCodePage(id));
    return unsigned(id) < unsigned(kCodePageCount) ? id : 0;
}

const CodePageEntry& entryOf(OdCodePageId id)
{
    return table().entry(slotOf(id));
}

// The Windows code page an id converts with.
unsigned windowsCodePageFor(OdCodePageId id)
{
    const CodePageEntry& e = entryOf(id);
    // The undefined entries have no code page of their own and use the system's ANSI one. So does
    // id 1: the 20127 in its entry is not used for converting.
    if (e.windowsCodePage == 0 || id == kThreadAnsiId)
        return kOdOsAnsiCodePage;
    return e.windowsCodePage;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Four hexadecimal digits; false when any is not one.
bool parseHex4(const char* text, OdUInt16& value)
{
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
        const int d = hexValue(text[i]);
        if (d < 0)
            return false;
        // Each digit shifts the earlier ones up: "00E9" goes 0, 0, 0xE, 0xE9.
        v = (v << 4) | unsigned(d);
    }
    value = OdUInt16(v);
    return true;
}

bool escapePrefix(const char* text, char letter)
{
    // letter must be upper case; the text may have either case. The tests stop at the first
    // mismatch, so a shorter text is not read further than needed.
    return text[0] == '\\' && (text[1] == letter || text[1] == letter - 'A' + 'a') && text[2] == '+';
}

// The escape parsers, limited to nAvailable bytes of text.
bool parseUnicodeEscapeN(const char* text, unsigned nAvailable, OdChar& value)
{
    OdUInt16 v = 0;
    // Three prefix characters and four digits make 7; the length is checked first, before any byte
    // is read. "\U+00E9" gives 0x00E9.
    if (nAvailable < 7 || !escapePrefix(text, 'U') || !parseHex4(text + 3, v))
        return false;
    value = OdChar(v);
    return true;
}

bool parseMultiByteEscapeN(const char* text, unsigned nAvailable, OdUInt16& value, OdCodePageId& id)
{
    if (nAvailable < 8 || !escapePrefix(text, 'M'))
        return false;
    // The digit after the prefix selects the code page: "\M+182A0" is code 0x82A0 in code page id
    // 38.
    const OdCodePageId cp = odCodePageOfEscapeDigit(text[3]);
    OdUInt16 v = 0;
    if (cp == 0 || !parseHex4(text + 4, v))
        return false;
    // The outputs are written only once the whole escape has been accepted.
    value = v;
    id = cp;
    return true;
}

void writeHex4(char* out, OdUInt16 value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    // Filled from the right, as the lowest four bits are the last digit.
    for (int i = 3; i >= 0; --i) {
        out[i] = kDigits[value & 0xF];
        value = OdUInt16(value >> 4);
    }
}

// One to two bytes as a code (lead byte high).
OdUInt16 codeOf(const unsigned char bytes[2], int n)
{
    // Bytes 0x82 0xA0 give 0x82A0. A one-byte character stays below 256, which is how
    // wideToMultiByte later tells the two forms apart.
    return n == 2 ? OdUInt16((bytes[0] << 8) | bytes[1]) : OdUInt16(bytes[0]);
}

// Converts ch to the code page; true (and the bytes) when it converts back to ch.
bool convertsBack(unsigned cp, OdChar ch, const unsigned char bytes[2], int n)
{
    // The system may substitute a similar character that the code page does have; converting back
    // exposes that, since the result is then not ch.
    OdChar back = 0;
    return odOsMultiByteToWide(cp, bytes, n, back) && back == ch;
}

}  // namespace

void OdCharMapper::initCodePageTable()
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    // Looked at again under the lock, because another thread may have finished building while this
    // one waited.
    if (g_pTable.load(std::memory_order_acquire))
        return;
    // Lives until exit: conversions may run from other static objects' destructors.
    static const CodePageTable* const pTable = new CodePageTable();
    g_pTable.store(pTable, std::memory_order_release);
}

OdCodePageId odNormalizeCodePage(OdCodePageId id)
{
    // Maps the older double-byte ids to the ansi ids for the same script. No result is itself
    // remapped.
    switch (id) {
    case 22: return 38;
    case 24: return 41;
    case 25: return 40;
    case 26: return 42;
    case 31: return 39;
    default: return id;
    }
}

bool odIsBigFontCodePage(OdCodePageId id)
{
    // The five double-byte code pages, each under its older and its newer id.
    switch (id) {
    case 22: case 24: case 25: case 26: case 31: case 38: case 39: case 40: case 41: case 42:
        return true;
    default:
        return false;
    }
}

OdCodePageId odCodePageOfEscapeDigit(char digit)
{
    switch (digit) {
    case '1': return 38;
    case '2': return 41;
    case '3': return 40;
    case '4': return 42;
    case '5': return 39;
    // 0 means no such code page; the escape parser then rejects the text.
    default: return 0;
    }
}

char odEscapeDigitOfCodePage(OdCodePageId id)
{
    switch (id) {
    case 38: case 22: return '1';
    case 41: case 24: return '2';
    case 40: case 25: return '3';
    case 42: case 26: return '4';
    case 39: case 31: return '5';
    // Not an accepted escape digit: text written with it is not read back as an escape.
    default: return '0';
    }
}

OdCodePageId odCodePageOfCharset(int charset)
{
    switch (charset) {
    case 0: case 2: return 30;
    case 128: return 38;
    case 129: return 40;
    case 134: return 39;
    case 136: return 41;
    case 161: return 32;
    case 162: return 33;
    case 177: return 34;
    case 178: return 35;
    case 186: return 36;
    case 204: return 29;
    case 222: return 37;
    case 238: return 28;
    // Unlisted charsets give 0, the undefined code page.
    default: return 0;
    }
}

OdCodePageId odCodePageOfBigFont(const OdString& fileName)
{
    OdString name = fileName;
    const int backslash = name.reverseFind(u'\\');
    const int slash = name.reverseFind(u'/');
    // Either separator may come last, so the later one decides. A path ending in "fonts/BIGFONT"
    // is reduced to "BIGFONT", completed to "BIGFONT.shx" and found as Japanese, id 38.
    const int last = backslash > slash ? backslash : slash;
    if (last >= 0)
        name = name.mid(last + 1);
    if (name.find(u'.') < 0)
        name += u".shx";
    // Indexed by BigFont::language; 0 is not used as a language in the list.
    static const OdCodePageId kByLanguage[] = {0, 38, 41, 40, 42, 39};
    for (const BigFont& font : kBigFonts) {
        if (name.iCompare(font.fileName) == 0)
            return kByLanguage[font.language];
    }
    return 0;
}

OdString odCodePageName(OdCodePageId id)
{
    // The id is not normalized here, so 22 keeps its own name, "dos932". Ids out of range give
    // "undefined".
    return unsigned(id) < unsigned(kCodePageCount) ? table().entry(id).name : table().entry(0).name;
}

unsigned odWindowsCodePageOf(OdCodePageId id)
{
    return windowsCodePageFor(id);
}

bool odIsLeadByte(OdUInt8 byte, OdCodePageId id)
{
    // The system's answer comes first; the stored ranges add lead bytes that it does not report
    // for this code page.
    if (odOsIsLeadByte(windowsCodePageFor(id), byte))
        return true;
    const CodePageEntry& e = entryOf(id);
    for (OdUInt16 range : e.leadBytes) {
        if (byte >= (range & 0xFF) && byte <= (range >> 8))
            return true;
    }
    return false;
}

OdResult OdCharMapper::multiByteCharToWide(OdUInt16 code, OdCodePageId id, OdChar& result)
{
    // Codes below 128 pass unchanged whatever the code page.
    if (code < 128) {
        result = OdChar(code);
        return eOk;
    }
    unsigned char bytes[2];
    int n;
    // The high byte counts only if it is a lead byte: 0x82A0 under id 38 is sent as 0x82 0xA0.
    // Otherwise the low byte alone is converted.
    if (odIsLeadByte(OdUInt8(code >> 8), id)) {
        bytes[0] = OdUInt8(code >> 8);
        bytes[1] = OdUInt8(code & 0xFF);
        n = 2;
    } else {
        bytes[0] = OdUInt8(code & 0xFF);
        n = 1;
    }
    OdChar ch = 0;
    if (odOsMultiByteToWide(windowsCodePageFor(id), bytes, n, ch)) {
        result = ch;
        return eOk;
    }
    const CodePageEntry& e = entryOf(id);
    if (!e.ready && !e.hasTable)
        return eCharacterNotConvertible;
    if (code < 256) {
        // Success with a result of 0 means that the byte has no character, so callers need to test
        // the value as well as the return code.
        result = e.hasTable ? e.table[code - 0x80] : OdChar(0);
        return eOk;
    }
    return eCharacterNotConvertible;
}

OdResult OdCharMapper::wideToMultiByteChar(OdChar ch, OdCodePageId id, OdUInt16& result, bool allowAnsiFallback)
{
    if (ch < 128) {
        result = ch;
        return eOk;
    }
    unsigned cp = windowsCodePageFor(id);
    unsigned char bytes[2] = {0, 0};
    int n = 0;
    bool converted = odOsWideToMultiByte(cp, ch, bytes, n);
    // With the fallback allowed, the ANSI code page is tried next and the OEM one last. cp follows
    // the page in use, because the check below must convert back with the same one.
    if (!converted && allowAnsiFallback) {
        converted = odOsWideToMultiByte(kOdOsAnsiCodePage, ch, bytes, n);
        cp = converted ? kOdOsAnsiCodePage : kOdOsOemCodePage;
    }
    if (!converted)
        converted = odOsWideToMultiByte(cp, ch, bytes, n);
    if (converted && convertsBack(cp, ch, bytes, n)) {
        result = codeOf(bytes, n);
        return eOk;
    }
    const CodePageEntry& e = entryOf(id);
    if (e.hasTable) {
        // The table is searched backwards from character to byte, and the lowest matching byte
        // wins. Zero entries cannot match, as ch is at least 128 here.
        for (int i = 0; i < 128; ++i) {
            if (e.table[i] == ch) {
                result = OdUInt16(0x80 + i);
                return eOk;
            }
        }
    }
    return eCharacterNotConvertible;
}

OdResult OdCharMapper::wideCharToMultiByteCp(OdChar ch, OdCodePageId id, OdUInt16& result)
{
    unsigned cp = 0;
    // Prefers the code page that font linking names for the character, whatever id says; only if
    // that gives nothing is the id used, with the fallback allowed.
    if (ch >= 128 && odOsFontLinkCodePage(ch, cp)) {
        unsigned char bytes[2] = {0, 0};
        int n = 0;
        if (odOsWideToMultiByte(cp, ch, bytes, n)) {
            result = codeOf(bytes, n);
            return eOk;
        }
    }
    return wideToMultiByteChar(ch, id, result, true);
}

void OdCharMapper::multiByteToWide(OdCodePageId id, const char* text, unsigned length, OdCharArray& result)
{
    result.clear();
    // A null text counts as empty, so the result is just the terminator.
    if (!text)
        length = 0;
    // An estimate: a two-byte character that has to be written as an eight-character escape takes
    // more, and append then grows the array.
    result.reserve(length + 1);
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    unsigned i = 0;
    while (i < length && p[i] != 0) {
        const unsigned left = length - i;
        OdChar value = 0;
        OdUInt16 code = 0;
        OdCodePageId escapeId = 0;
        // Escapes are tried before plain bytes, since a backslash is ASCII and would otherwise be
        // copied as it stands.
        if (parseUnicodeEscapeN(text + i, left, value)) {
            result.append(value);
            i += 7;
            continue;
        }
        if (parseMultiByteEscapeN(text + i, left, code, escapeId)) {
            // The escape carries its own code page, so id plays no part. If the code cannot be
            // converted, the eight characters are kept as text.
            if (multiByteCharToWide(code, escapeId, value) == eOk) {
                result.append(value);
            } else {
                for (int k = 0; k < 8; ++k)
                    result.append(OdChar(p[i + k]));
            }
            i += 8;
            continue;
        }
        const unsigned char b = p[i];
        if (b < 128) {
            result.append(OdChar(b));
            ++i;
            continue;
        }
        unsigned consumed = 1;
        code = b;
        if (odIsLeadByte(b, id)) {
            // A lead byte takes the next byte with it, but never the terminator or a byte past
            // length.
            if (left > 1 && p[i + 1] != 0) {
                code = OdUInt16((b << 8) | p[i + 1]);
                consumed = 2;
            } else if (multiByteCharToWide(b, kThreadAnsiId, value) == eOk && value != 0 && value != u'?') {
                // A lead byte at the end of the text: try it as a byte of the ANSI code page.
                result.append(value);
                ++i;
                continue;
            }
        }
        // A question mark is what a failed conversion yields, so it is refused like 0. A real one
        // is ASCII and was copied above.
        if (multiByteCharToWide(code, id, value) == eOk && value != 0 && value != u'?') {
            result.append(value);
        } else if (odIsBigFontCodePage(id) && consumed == 2) {
            // Keeps the code recoverable: 0x82A0 under id 38 becomes \M+182A0.
            OdChar escape[8];
            odWriteMultiByteEscape(escape, 8, code, id);
            for (OdChar c : escape)
                result.append(c);
        } else {
            // As a last resort the code itself is stored as the character, so no input is dropped.
            result.append(OdChar(code));
        }
        i += consumed;
    }
    // The terminator is an element, so the size of the result is one more than the text length.
    result.append(OdChar(0));
}

void OdCharMapper::wideToMultiByte(OdCodePageId id, const OdChar* text, int length, OdAnsiCharArray& result)
{
    result.clear();
    // A negative length means an empty text, not one to be measured up to its terminator.
    if (!text || length < 0)
        length = 0;
    result.reserve(unsigned(length) + 1);
    for (int i = 0; i < length && text[i] != 0; ++i) {
        const OdChar ch = text[i];
        if (ch < 128) {
            result.append(char(ch));
            continue;
        }
        OdUInt16 code = 0;
        // No fallback here: bytes from another code page would be misread by whoever decodes the
        // result with id.
        if (wideToMultiByteChar(ch, id, code, false) == eOk) {
            // The lead byte goes first: 0x82A0 is stored as 0x82, 0xA0.
            if (code > 0xFF)
                result.append(char(code >> 8));
            result.append(char(code & 0xFF));
        } else {
            // A character the code page lacks survives as ASCII: U+3042 becomes \U+3042.
            char escape[7];
            odWriteUnicodeEscape(escape, 7, ch);
            for (char c : escape)
                result.append(c);
        }
    }
    result.append('\0');
}

bool odIsUnicodeEscape(const char* text)
{
    OdChar value;
    // strnlen limits the parser to the bytes before the terminator, so a short string is never
    // read past its end.
    return text && parseUnicodeEscapeN(text, unsigned(strnlen(text, 7)), value);
}

bool odIsMultiByteEscape(const char* text)
{
    OdUInt16 value;
    OdCodePageId id;
    return text && parseMultiByteEscapeN(text, unsigned(strnlen(text, 8)), value, id);
}

bool odParseUnicodeEscape(const char* text, OdChar& value)
{
    return text && parseUnicodeEscapeN(text, unsigned(strnlen(text, 7)), value);
}

bool odParseMultiByteEscape(const char* text, OdUInt16& value, OdCodePageId& id)
{
    // On failure value and id keep what they held.
    return text && parseMultiByteEscapeN(text, unsigned(strnlen(text, 8)), value, id);
}

int odWriteUnicodeEscape(char* out, int room, OdChar value)
{
    // With too little room nothing is written and 0 is returned. Otherwise the result is the
    // number of characters written, with no terminator added.
    if (!out || room < 7)
        return 0;
    out[0] = '\\';
    out[1] = 'U';
    out[2] = '+';
    writeHex4(out + 3, OdUInt16(value));
    return 7;
}

int odWriteMultiByteEscape(OdChar* out, int room, OdUInt16 value, OdCodePageId id)
{
    if (!out || room < 8)
        return 0;
    // The digit is '0' for an id that is not double-byte; multiByteToWide checks for that before
    // calling.
    char text[8] = {'\\', 'M', '+', odEscapeDigitOfCodePage(id)};
    writeHex4(text + 4, value);
    for (int i = 0; i < 8; ++i)
        out[i] = OdChar(text[i]);
    return 8;
}
