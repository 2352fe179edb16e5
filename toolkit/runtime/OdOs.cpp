/*
 * Converts single characters between code pages and UTF-16, maps and compares case, and numbers
 * threads, on top of iconv and the C library's locale functions. A conversion turns the code-page
 * number into an iconv name, runs a cached descriptor under one lock and accepts the result only
 * if it has the expected size. Comparison builds on the lower-case mapping, and the font-link
 * search on trial conversions. The descriptors and the locale are created on first use and kept
 * until the process ends.
 */
#include "runtime/OdOs.h"

#include <atomic>
#include <cerrno>
#include <clocale>
#include <cwctype>
#include <iconv.h>
#include <locale.h>
#include <map>
#include <mutex>
#include <utility>

namespace {

// The iconv name of a Windows code-page number, or null when there is none.
const char* iconvName(unsigned cp)
{
    switch (cp) {
    case 20127: return "ASCII";
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28593: return "ISO-8859-3";
    case 28594: return "ISO-8859-4";
    case 28595: return "ISO-8859-5";
    case 28596: return "ISO-8859-6";
    case 28597: return "ISO-8859-7";
    case 28598: return "ISO-8859-8";
    case 28599: return "ISO-8859-9";
    case 437: return "CP437";
    case 850: return "CP850";
    case 852: return "CP852";
    case 855: return "CP855";
    case 857: return "CP857";
    case 860: return "CP860";
    case 861: return "CP861";
    case 863: return "CP863";
    case 864: return "CP864";
    case 865: return "CP865";
    case 866: return "CP866";
    case 869: return "CP869";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "JOHAB";
    case 10000: return "MACINTOSH";
    case 10002: return "BIG5";
    case 20936: return "GB2312";
    // A null name leaves the descriptor invalid, so every conversion for such a code page returns
    // false.
    default: return nullptr;
    }
}

// Converter descriptors are opened once per code page and direction and used under
// one lock (an iconv descriptor keeps state and is not safe for concurrent use).
class IconvCache {
public:
    // Converts in through the code page's descriptor; false on any failure.
    bool convert(unsigned cp, bool toWide, const char* in, std::size_t nIn, char* out, std::size_t& nOut)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        iconv_t cd = descriptor(cp, toWide);
        if (cd == reinterpret_cast<iconv_t>(-1))
            return false;
        // Returns the descriptor to its initial state, since an earlier conversion that failed may
        // have left it in the middle of a sequence.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* pIn = const_cast<char*>(in);
        char* pOut = out;
        std::size_t inLeft = nIn;
        std::size_t outLeft = nOut;
        const std::size_t r = iconv(cd, &pIn, &inLeft, &pOut, &outLeft);
        if (r == static_cast<std::size_t>(-1) || inLeft != 0)
            return false;
        // Flush any pending shift state.
        if (iconv(cd, nullptr, nullptr, &pOut, &outLeft) == static_cast<std::size_t>(-1))
            return false;
        // nOut arrives as the size of out and leaves as the bytes written: 8 on entry with 6 left
        // over gives 2. Failures leave it unchanged.
        nOut = nOut - outLeft;
        return true;
    }

private:
    // The caller holds m_mutex. Failed opens are stored too, so an unsupported code page costs one
    // attempt per direction.
    iconv_t descriptor(unsigned cp, bool toWide)
    {
        const auto key = std::make_pair(cp, toWide);
        auto it = m_map.find(key);
        if (it != m_map.end())
            return it->second;
        iconv_t cd = reinterpret_cast<iconv_t>(-1);
        // Naming the byte order keeps iconv from writing a byte-order mark, and the callers below
        // rely on the low byte coming first.
        if (const char* name = iconvName(cp))
            cd = toWide ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE");
        m_map.emplace(key, cd);
        return cd;
    }

    std::mutex m_mutex;
    std::map<std::pair<unsigned, bool>, iconv_t> m_map;
};

IconvCache& iconvCache()
{
    // Never destroyed: conversions may run from other static objects' destructors.
    static IconvCache* const cache = new IconvCache;
    return *cache;
}

// The C library's full Unicode case tables live in the UTF-8 locale; without it
// only ASCII letters change case.
locale_t unicodeLocale()
{
    static const locale_t loc = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
        return l;
    }();
    return loc;
}

// Half of a surrogate pair is no character by itself, so it is neither converted nor changed in
// case.
bool isSurrogate(OdChar ch)
{
    return ch >= 0xD800 && ch <= 0xDFFF;
}

}  // namespace

bool odOsMultiByteToWide(unsigned codePage, const unsigned char* bytes, int nBytes, OdChar& result)
{
    if (nBytes <= 0 || nBytes > 2)
        return false;
    char out[8];
    std::size_t nOut = sizeof(out);
    if (!iconvCache().convert(codePage, true, reinterpret_cast<const char*>(bytes), std::size_t(nBytes), out,
                              nOut))
        return false;
    // Exactly one UTF-16 unit is accepted; bytes that decode to two characters give 4 bytes and
    // fail.
    if (nOut != 2)
        return false;
    // Low byte first: byte 0x80 of code page 1252 yields 0xAC, 0x20, which combine to 0x20AC.
    result = OdChar(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
    return true;
}

bool odOsWideToMultiByte(unsigned codePage, OdChar ch, unsigned char bytes[2], int& nBytes)
{
    if (isSurrogate(ch))
        return false;
    const char in[2] = {static_cast<char>(ch & 0xFF), static_cast<char>(ch >> 8)};
    // Larger than the two bytes allowed, so that a longer result is seen and rejected by its
    // length below.
    char out[8];
    std::size_t nOut = sizeof(out);
    if (!iconvCache().convert(codePage, false, in, 2, out, nOut))
        return false;
    if (nOut == 0 || nOut > 2)
        return false;
    bytes[0] = static_cast<unsigned char>(out[0]);
    bytes[1] = nOut == 2 ? static_cast<unsigned char>(out[1]) : 0;
    nBytes = int(nOut);
    return true;
}

// Tells whether b opens a two-byte character; code pages not listed are treated as single-byte.
bool odOsIsLeadByte(unsigned codePage, unsigned char b)
{
    switch (codePage) {
    case 932:
        // The gap from 0xA0 to 0xDF holds the single-byte half-width katakana, such as 0xB1.
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936:
    case 949:
    case 950:
    case 10002:
    case 20936:
        return b >= 0x81 && b <= 0xFE;
    case 1361:
        return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
    default:
        return false;
    }
}

OdChar odOsToUpper(OdChar ch)
{
    if (isSurrogate(ch))
        return ch;
    if (locale_t loc = unicodeLocale()) {
        const wint_t r = towupper_l(wint_t(ch), loc);
        // A mapping that does not fit in 16 bits leaves the character as it was.
        return r <= 0xFFFF ? OdChar(r) : ch;
    }
    return (ch >= u'a' && ch <= u'z') ? OdChar(ch - 32) : ch;
}

OdChar odOsToLower(OdChar ch)
{
    if (isSurrogate(ch))
        return ch;
    if (locale_t loc = unicodeLocale()) {
        const wint_t r = towlower_l(wint_t(ch), loc);
        return r <= 0xFFFF ? OdChar(r) : ch;
    }
    return (ch >= u'A' && ch <= u'Z') ? OdChar(ch + 32) : ch;
}

// Orders by lower-cased unit values, not by language rules. When the common part matches, the
// shorter string comes first: "ab" against "ABC" gives -1.
int odOsCompareNoCase(const OdChar* a, int nA, const OdChar* b, int nB)
{
    const int n = nA < nB ? nA : nB;
    for (int i = 0; i < n; ++i) {
        const OdChar ca = odOsToLower(a[i]);
        const OdChar cb = odOsToLower(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return nA == nB ? 0 : (nA < nB ? -1 : 1);
}

OdUInt32 odOsCurrentThreadId()
{
    // Ids are handed out in the order threads first ask, starting at 1.
    static std::atomic<OdUInt32> next{1};
    // Each thread runs this initialiser once, on its first call. Relaxed order is enough because
    // only uniqueness matters, and starting at 1 leaves 0 free for the allocators to mean no
    // owner.
    thread_local const OdUInt32 id = next.fetch_add(1, std::memory_order_relaxed);
    return id;
}

bool odOsFontLinkCodePage(OdChar ch, unsigned& codePage)
{
    static const unsigned kOrder[] = {1252, 1250, 1251, 1253, 1254, 1255, 1256, 1257, 874, 1258, 932, 936, 949, 950};
    // The first code page that can encode ch wins, so the order decides for characters found in
    // several: 'A' gives 1252, while Cyrillic U+0416 is in neither 1252 nor 1250 and gives 1251.
    // codePage is left alone when none fits.
    for (unsigned cp : kOrder) {
        unsigned char bytes[2];
        int n = 0;
        if (odOsWideToMultiByte(cp, ch, bytes, n)) {
            codePage = cp;
            return true;
        }
    }
    return false;
}
