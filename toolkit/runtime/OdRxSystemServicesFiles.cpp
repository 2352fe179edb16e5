/*
 * Serves a request for a file by reading all of it into a memory stream, so the stream no longer
 * depends on the file afterwards. The path is first turned into UTF-8 for the standard file
 * stream. Refused requests and read failures alike end in eInvalidInput.
 */
#include "runtime/OdError.h"
#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/OdRxSystemServices.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

// The path as the file system takes it: UTF-8, surrogate pairs joined.
std::string utf8Path(const OdString& path)
{
    std::string out;
    const OdChar* p = path.c_str();
    for (int i = 0, n = path.getLength(); i < n; ++i) {
        char32_t c = char32_t(p[i]);
        // Joins a high and a low surrogate and steps over the second: D83D DE00 gives 0x10000 +
        // 0xF400 + 0x200 = 0x1F600, written below as F0 9F 98 80.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(p[++i]) - 0xDC00);
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            // Two bytes, for example E9 becomes C3 A9.
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

}  // namespace

OdStreamBufPtr OdRxSystemServices::createFile(const OdString& path, OdUInt32 access, OdUInt32,
                                              OdUInt32 creationDisposition)
{
    if (access != kFileRead || creationDisposition != kOpenExisting || path.isEmpty())
        throwOdError(eInvalidInput);
    std::ifstream file(utf8Path(path), std::ios::binary);
    if (!file)
        throwOdError(eInvalidInput);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A memory stream takes at most 32 bits of bytes at once.
    if (file.bad() || bytes.size() > 0xFFFFFFFFu)
        throwOdError(eInvalidInput);
    const OdStreamBufPtr pStream = OdMemoryStreamImpl<OdStreamBuf>::createObject();
    // An empty file writes nothing and still gives a stream, of length 0.
    if (!bytes.empty())
        pStream->putBytes(bytes.data(), OdUInt32(bytes.size()));
    // Writing leaves the position after the last byte, and the caller expects to read from the
    // start.
    pStream->rewind();
    return pStream;
}
