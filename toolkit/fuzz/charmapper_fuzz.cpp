// The character mapper: 8-bit text of every code page to UTF-16 and back, single characters,
// and the escape forms, read and written.
#include "FuzzInput.h"

#include "runtime/OdCharMapper.h"

namespace {

constexpr unsigned kCodePages = 48;  // the 45 ids and a few beyond, which count as id 0

}

// A fixed set of values is taken first and drives the single-character and escape calls; the bytes
// left over become the text, converted in the direction asWide picks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    OdCharMapper::initCodePageTable();
    FuzzInput in(data, size);
    // The draw is 0 to 49, so the id runs from one below 0 up to 48, which covers both sides of
    // the valid range.
    const OdCodePageId id = OdCodePageId(in.takeBelow(kCodePages + 2)) - 1;
    // At most 11, so an allowed write always fits the 16-element buffers below; 0 tests a buffer
    // with no room.
    const int room = int(in.takeBelow(12));
    const OdUInt16 code = in.take<OdUInt16>();
    const OdChar ch = in.take<OdChar>();
    const bool fallback = in.takeBool();
    const bool asWide = in.takeBool();

    OdChar wide = 0;
    OdCharMapper::multiByteCharToWide(code, id, wide);
    OdUInt16 narrow = 0;
    OdCharMapper::wideToMultiByteChar(ch, id, narrow, fallback);
    OdCharMapper::wideCharToMultiByteCp(ch, id, narrow);
    // The results of these lookups are dropped: the calls only have to return for any id and code.
    odIsLeadByte(OdUInt8(code), id);
    odNormalizeCodePage(id);
    odCodePageName(id);
    odCodePageOfEscapeDigit(char(code));
    odEscapeDigitOfCodePage(id);
    // Shifts the range to -256 to 65279, so negative charsets are tried too.
    odCodePageOfCharset(int(code) - 0x100);

    char escape[16] = {};
    FUZZ_CHECK(odWriteUnicodeEscape(escape, room, ch) <= room);
    OdChar wideEscape[16] = {};
    FUZZ_CHECK(odWriteMultiByteEscape(wideEscape, room, code, id) <= room);

    if (asWide) {
        const std::u16string text = in.takeText(2048);
        OdAnsiCharArray out;
        OdCharMapper::wideToMultiByte(id, text.c_str(), int(text.size()), out);
        // The output ends in a zero that its length counts, so even empty text must give one
        // element.
        FUZZ_CHECK(out.length() > 0 && out[out.length() - 1] == 0);
        OdCharArray back;
        // The length passed includes that zero. The result is not compared with text, since a code
        // page need not hold every character.
        OdCharMapper::multiByteToWide(id, out.getPtr(), out.length(), back);
        FUZZ_CHECK(back.length() > 0 && back[back.length() - 1] == 0);
    } else {
        const std::string text = in.takeBytes(4096);
        OdCharArray out;
        OdCharMapper::multiByteToWide(id, text.c_str(), unsigned(text.size()), out);
        FUZZ_CHECK(out.length() > 0 && out[out.length() - 1] == 0);
        // The escapes are read wherever the text has a backslash.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\\')
                continue;
            // A backslash near the end leaves little more than the string's terminating zero to
            // read, so both tests have to cope with a cut-off escape.
            const char* at = text.c_str() + i;
            OdChar value = 0;
            OdUInt16 multiByte = 0;
            OdCodePageId escapeId = 0;
            if (odIsUnicodeEscape(at))
                odParseUnicodeEscape(at, value);
            if (odIsMultiByteEscape(at))
                odParseMultiByteEscape(at, multiByte, escapeId);
        }
        OdAnsiCharArray back;
        OdCharMapper::wideToMultiByte(id, out.getPtr(), int(out.length()), back);
    }
    return 0;
}
