// The undo filer reading every kind of value but ids from arbitrary bytes. The input is a
// script of reads and seeks followed by the bytes of the undo stream. A read either gives a
// value or fails with end of stream (46), a seek with 46 or invalid input (5); the position
// never passes the length and the stream never changes. Every value read is filed into a
// snapshot filer and must read back from it unchanged, bit for bit. A colour read from the
// bytes is either refused with end of stream or a valid colour (a bad one becomes by layer).
#include "FuzzInput.h"

#include "db/core/OdCmColor.h"
#include "db/core/OdDbUndoFiler.h"
#include "db/core/OdDbUndoObjFiler.h"

#include <cstring>
#include <type_traits>
#include <vector>

namespace {

template <class T>
bool same(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, OdString>)
        return a.compare(b) == 0;
    else if constexpr (std::is_same_v<T, OdDbHandle>)
        return OdUInt64(a) == OdUInt64(b);
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;  // exact copies, NaNs included
}

// Files the value into the snapshot alone and reads it back.
template <class T, class A>
void roundTrip(OdDbUndoObjFiler* pSnapshot, const T& value, void (OdDbDwgFiler::*write)(A),
               T (OdDbDwgFiler::*read)())
{
    pSnapshot->clear();
    (pSnapshot->*write)(value);
    pSnapshot->rewind();
    FUZZ_CHECK(same((pSnapshot->*read)(), value));
    FUZZ_CHECK(pSnapshot->itemCount() == 1);
}

template <class T, class A>
void readAndKeep(OdDbUndoFiler* pFiler, OdDbUndoObjFiler* pSnapshot, void (OdDbDwgFiler::*write)(A),
                 T (OdDbDwgFiler::*read)())
{
    const T value = (pFiler->*read)();
    roundTrip(pSnapshot, value, write, read);
}

void step(OdDbUndoFiler* pFiler, OdDbUndoObjFiler* pSnapshot, unsigned op, FuzzInput& in)
{
    using F = OdDbDwgFiler;
    switch (op) {
    case 0: readAndKeep(pFiler, pSnapshot, &F::writeBool, &F::readBool); break;
    case 1: readAndKeep(pFiler, pSnapshot, &F::writeString, &F::readString); break;
    case 2: readAndKeep(pFiler, pSnapshot, &F::writeInt8, &F::readInt8); break;
    case 3: readAndKeep(pFiler, pSnapshot, &F::writeUInt8, &F::readUInt8); break;
    case 4: readAndKeep(pFiler, pSnapshot, &F::writeInt16, &F::readInt16); break;
    case 5: readAndKeep(pFiler, pSnapshot, &F::writeInt32, &F::readInt32); break;
    case 6: readAndKeep(pFiler, pSnapshot, &F::writeInt64, &F::readInt64); break;
    case 7: readAndKeep(pFiler, pSnapshot, &F::writeIntPtr, &F::readIntPtr); break;
    case 8: readAndKeep(pFiler, pSnapshot, &F::writeDouble, &F::readDouble); break;
    case 9: readAndKeep(pFiler, pSnapshot, &F::writeHandle, &F::readHandle); break;
    case 10: readAndKeep(pFiler, pSnapshot, &F::writePoint2d, &F::readPoint2d); break;
    case 11: readAndKeep(pFiler, pSnapshot, &F::writePoint3d, &F::readPoint3d); break;
    case 12: readAndKeep(pFiler, pSnapshot, &F::writeVector2d, &F::readVector2d); break;
    case 13: readAndKeep(pFiler, pSnapshot, &F::writeVector3d, &F::readVector3d); break;
    case 14: readAndKeep(pFiler, pSnapshot, &F::writeScale3d, &F::readScale3d); break;
    case 15: {
        // A count up to 64 KiB: within what the stream holds, or past it.
        const OdUInt32 n = in.take<uint16_t>();
        std::vector<OdUInt8> bytes(n + 1u), back(n + 1u);
        pFiler->readBytes(bytes.data(), n);
        pSnapshot->clear();
        pSnapshot->writeBytes(bytes.data(), n);
        pSnapshot->rewind();
        pSnapshot->readBytes(back.data(), n);
        FUZZ_CHECK(std::memcmp(bytes.data(), back.data(), n) == 0);
        break;
    }
    case 17: {
        OdCmColor color;
        color.dwgInFields(pFiler);
        FUZZ_CHECK(color.colorIndex() <= 257);
        OdCmColor copy;
        copy.setColor(color.color());  // a stored word is one the word operations accept
        color.description();
        break;
    }
    default: {
        const int shift = in.take<uint8_t>() % 64;
        const OdInt64 offset = in.take<int64_t>() >> shift;
        pFiler->seek(offset, OdDb::FilerSeekType(in.takeBelow(4)));
        break;
    }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    const size_t scriptLength = in.take<uint8_t>();
    const std::string script = in.takeBytes(scriptLength * 4);
    const std::string streamBytes = in.takeBytes(in.remaining());

    OdDbUndoFilerPtr pFiler = OdDbUndoFiler::create(nullptr);
    OdStreamBuf* pStream = pFiler->stream();
    pStream->truncate();
    pStream->putBytes(streamBytes.data(), OdUInt32(streamBytes.size()));
    pStream->rewind();
    const OdUInt64 length = pStream->length();

    OdDbUndoObjFilerPtr pSnapshot = OdDbUndoObjFiler::create(nullptr);
    FuzzInput steps(reinterpret_cast<const uint8_t*>(script.data()), script.size());
    while (!steps.empty()) {
        const unsigned op = steps.take<uint8_t>() % 18;
        const OdUInt64 before = pFiler->tell();
        try {
            step(pFiler, pSnapshot, op, steps);
        } catch (const OdError& e) {
            FUZZ_CHECK(e.code() == eEndOfFile || (op == 16 && e.code() == eInvalidInput));
            // A refused single value moves nothing (strings and points are read part by part).
            FUZZ_CHECK(op == 1 || (op >= 10 && op <= 14) || op == 17 || pFiler->tell() == before);
        }
        FUZZ_CHECK(pFiler->tell() <= length);
        FUZZ_CHECK(pStream->length() == length);
    }
    return 0;
}
