// The paged memory stream driven by a byte script of writes, reads, seeks, truncations and
// rewinds, against a plain byte vector that does the same. Every position, length, byte read
// and refusal must agree with the model, for page sizes from 1 byte to 4096.
#include "FuzzInput.h"

#include "runtime/OdMemoryStreamImpl.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <algorithm>
#include <vector>

namespace {

const OdUInt32 kPageSizes[] = {1, 3, 16, 1024, 4096};
constexpr OdUInt64 kMaxLength = 1 << 16;

// What the stream must do: its bytes, the position, and how many pages its chain covers
// (the chain grows with writes and is cut behind the current page by truncate).
struct Model {
    std::vector<OdUInt8> bytes;
    OdUInt64 position = 0;
    OdUInt64 chainPages = 0;
    OdUInt32 pageSize;

    bool behindLastPage() const { return position == chainPages * pageSize; }
    void wrote() { chainPages = std::max(chainPages, (position + pageSize - 1) / pageSize); }
};

void write(OdMemoryStreamImpl<>& s, Model& m, const std::vector<OdUInt8>& data, bool oneByte)
{
    if (m.position + data.size() > kMaxLength)
        return;
    if (oneByte && !data.empty())
        s.putByte(data[0]);
    else
        s.putBytes(data.data(), OdUInt32(data.size()));
    const size_t n = oneByte ? std::min<size_t>(data.size(), 1) : data.size();
    if (m.bytes.size() < m.position + n)
        m.bytes.resize(size_t(m.position + n));
    std::copy(data.begin(), data.begin() + long(n), m.bytes.begin() + long(m.position));
    m.position += n;
    m.wrote();
}

void read(OdMemoryStreamImpl<>& s, Model& m, OdUInt32 n, bool oneByte)
{
    const bool fits = oneByte ? m.position < m.bytes.size() : m.position + n <= m.bytes.size();
    std::vector<OdUInt8> out(n + 1, 0xA5);
    const OdResult res = odErrorCodeOf([&] {
        if (oneByte)
            out[0] = s.getByte();
        else
            s.getBytes(out.data(), n);
    });
    if (!fits) {
        FUZZ_CHECK(res == eEndOfFile || (!oneByte && n == 0 && res == eOk));
        FUZZ_CHECK(out[0] == 0xA5 || n == 0);
        return;
    }
    FUZZ_CHECK(res == eOk);
    const OdUInt32 got = oneByte ? 1 : n;
    FUZZ_CHECK(std::equal(out.begin(), out.begin() + got, m.bytes.begin() + long(m.position)));
    m.position += got;
}

void seek(OdMemoryStreamImpl<>& s, Model& m, OdInt64 offset, int origin)
{
    OdUInt64 result = 0;
    const OdResult res = odErrorCodeOf([&] { result = s.seek(offset, OdDb::FilerSeekType(origin)); });
    if (origin < 0 || origin > 2) {
        FUZZ_CHECK(res == eInvalidInput);
        return;
    }
    const OdUInt64 base = origin == 0 ? 0 : origin == 1 ? m.position : m.bytes.size();
    const OdUInt64 target = base + OdUInt64(offset);
    if (origin == 0 && offset == 0)
        m.position = 0;
    else if (target != m.position) {
        if (target > m.bytes.size()) {
            FUZZ_CHECK(res == eEndOfFile);
            return;
        }
        m.position = target;
    }
    FUZZ_CHECK(res == eOk && result == m.position);
}

void truncate(OdMemoryStreamImpl<>& s, Model& m)
{
    s.truncate();
    if (m.behindLastPage())
        return;
    m.bytes.resize(size_t(m.position));
    m.chainPages = m.position / m.pageSize + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    Model m;
    m.pageSize = kPageSizes[in.takeBelow(std::size(kPageSizes))];
    OdMemoryStreamImpl<> s(m.pageSize);
    while (!in.empty()) {
        const unsigned op = in.take<uint8_t>() % 8;
        // Lengths around the page size reach every boundary case.
        const OdUInt32 pages = in.take<uint8_t>() % 4;
        const OdUInt32 n = pages * m.pageSize + in.take<uint8_t>() % 8 - 4;  // may wrap: a huge count
        switch (op) {
        case 0:
        case 1: {
            const std::string bytes = in.takeBytes(std::min<OdUInt32>(n, 1 << 14));
            write(s, m, std::vector<OdUInt8>(bytes.begin(), bytes.end()), op == 1);
            break;
        }
        case 2:
        case 3:
            read(s, m, std::min<OdUInt32>(n, 1 << 14), op == 3);
            break;
        case 4:
        case 5: {
            // Offsets near the stream, or anywhere in the 64-bit range.
            const OdInt64 offset = in.take<int64_t>();
            const int origin = int(in.takeBelow(4));
            seek(s, m, op == 4 ? offset % OdInt64(kMaxLength + 8) : offset, origin);
            break;
        }
        case 6:
            truncate(s, m);
            break;
        default:
            s.rewind();
            m.position = 0;
            break;
        }
        FUZZ_CHECK(s.tell() == m.position);
        FUZZ_CHECK(s.length() == m.bytes.size());
        FUZZ_CHECK(s.isEof() == (m.position >= m.bytes.size()));
        FUZZ_CHECK(s.atPageBoundaryBehindLastPage() == m.behindLastPage());
    }
    return 0;
}
