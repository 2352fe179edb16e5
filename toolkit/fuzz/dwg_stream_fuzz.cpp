// The DWG bit stream and the byte filer over arbitrary bytes. The first byte picks a mode:
//   0: a script of typed reads, seeks and bit chunks over the rest, read through the bit stream
//      and then through the byte filer. A read gives a value or fails with bad data (83), a seek
//      with a negative position (145) or a position out of range (5); the bytes never change.
//   1: a lightweight polyline read from the rest through both filers: it is read or refused
//      with 83, and a refused read leaves the polyline as it was.
//   2: values taken from the input are written at a bit offset taken from it, and read back equal
//      (a double as the stream stores it, points clamped); a long long that does not fit is
//      refused with 5 before anything is written.
#include "FuzzInput.h"

#include "db/core/OdDbHandle.h"
#include "db/filers/OdDwgByteFiler.h"
#include "db/filers/OdDwgStream.h"
#include "db/objects/OdDbPolyline.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace {

OdBinaryData dataOf(const std::string& bytes)
{
    OdBinaryData data;
    data.resize(OdBinaryData::size_type(bytes.size()));
    if (!bytes.empty())
        std::memcpy(data.asArrayPtr(), bytes.data(), bytes.size());
    return data;
}

void readStep(OdDbDwgFiler* pFiler, OdDwgStream* pStream, unsigned op, FuzzInput& in)
{
    switch (op) {
    case 0: pFiler->readBool(); break;
    case 1: pFiler->readString(); break;
    case 2: pFiler->readInt8(); break;
    case 3: pFiler->readUInt8(); break;
    case 4: pFiler->readInt16(); break;
    case 5: pFiler->readInt32(); break;
    case 6: pFiler->readInt64(); break;
    case 7: pFiler->readIntPtr(); break;
    case 8: pFiler->readDouble(); break;
    case 9: pFiler->readHandle(); break;
    case 10: pFiler->readPoint2d(); break;
    case 11: pFiler->readPoint3d(); break;
    case 12: pFiler->readVector3d(); break;
    case 13: pFiler->readScale3d(); break;
    case 14: pFiler->readHardOwnershipId(); break;
    case 15: {
        std::vector<OdUInt8> bytes(in.take<uint16_t>() + 1u);
        pFiler->readBytes(bytes.data(), OdUInt32(bytes.size() - 1));
        break;
    }
    case 16:
        if (pStream) {
            OdDwgBitChunk chunk;
            const OdInt32 count = pStream->readBitChunk(chunk);
            FUZZ_CHECK(count >= 0 && chunk.m_data.size() == OdUInt32((count + 7) / 8));
        }
        break;
    case 17:
        if (pStream)
            pStream->readBitDoubleWithDefault(in.take<double>());
        break;
    default: {
        const int shift = in.take<uint8_t>() % 64;
        pFiler->seek(in.take<int64_t>() >> shift, OdDb::FilerSeekType(in.takeBelow(3)));
        break;
    }
    }
}

void runScript(OdDbDwgFiler* pFiler, OdDwgStream* pStream, const std::string& script)
{
    FuzzInput steps(reinterpret_cast<const uint8_t*>(script.data()), script.size());
    while (!steps.empty()) {
        const unsigned op = steps.take<uint8_t>() % 19;
        try {
            readStep(pFiler, pStream, op, steps);
        } catch (const OdError& e) {
            FUZZ_CHECK(e.code() == eDwgObjectImproperlyRead ||
                       (op == 18 && (e.code() == eNegativeStreamPosition || e.code() == eInvalidInput)));
        }
    }
}

void readScripts(FuzzInput& in)
{
    const std::string script = in.takeBytes(size_t(in.take<uint8_t>()) * 4);
    const std::string bytes = in.takeBytes(in.remaining());
    OdBinaryData data = dataOf(bytes);
    OdStaticRxObject<OdDwgStream> stream;
    stream.openRead(&data);
    runScript(&stream, &stream, script);
    FUZZ_CHECK(data.size() == bytes.size() && std::memcmp(data.getPtr(), bytes.data(), bytes.size()) == 0);

    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&data);
    runScript(&filer, nullptr, script);
    FUZZ_CHECK(data.size() == bytes.size());
}

class FuzzPolyline : public OdDbPolyline {};

void readPolyline(OdDbDwgFiler* pFiler)
{
    OdSmartPtr<OdDbPolyline> pPolyline = OdRxObjectImpl<FuzzPolyline>::createObject();
    pPolyline->addVertexAt(0, OdGePoint2d(1, 2), 0.5);
    try {
        FUZZ_CHECK(pPolyline->dwgInFields(pFiler) == eOk);
        const auto* pImpl = static_cast<const OdDbPolylineImpl*>(pPolyline->impl());
        FUZZ_CHECK(pImpl->m_bulges.size() <= pImpl->m_points.size());
        FUZZ_CHECK(pImpl->m_widths.size() <= pImpl->m_points.size());
        // The database keeps a normal read within its unit tolerance (squared length within 2e-8
        // of 1) as it was read, and makes any other one unit long.
        const double squared = pImpl->m_normal.lengthSqrd();
        FUZZ_CHECK(std::fabs(squared - 1.0) <= 2e-8);
    } catch (const OdError& e) {
        FUZZ_CHECK(e.code() == eDwgObjectImproperlyRead);
        FUZZ_CHECK(pPolyline->numVerts() == 1 && pPolyline->getBulgeAt(0) == 0.5);
    }
}

void readPolylines(FuzzInput& in)
{
    OdBinaryData data = dataOf(in.takeBytes(in.remaining()));
    OdStaticRxObject<OdDwgStream> stream;
    stream.openRead(&data);
    readPolyline(&stream);
    OdStaticRxObject<OdDwgByteFiler> filer;
    filer.openRead(&data);
    readPolyline(&filer);
}

double asStored(double value)
{
    return std::isfinite(value) && std::fpclassify(value) != FP_SUBNORMAL ? value : 0.0;
}

double clamped(double value)
{
    return value > 1e100 ? 1e100 : (value < -1e100 ? -1e100 : value);
}

void writeAndReadBack(FuzzInput& in)
{
    const int offset = int(in.takeBelow(8));
    std::vector<unsigned> ops;
    OdBinaryData data;
    OdStaticRxObject<OdDwgStream> writer;
    writer.openWrite(&data);
    for (int i = 0; i < offset; ++i)
        writer.writeBool(true);
    // The values, kept to compare.
    std::vector<OdInt64> ints;
    std::vector<double> doubles;
    std::vector<std::string> texts;
    while (!in.empty() && ops.size() < 256) {
        const unsigned op = in.take<uint8_t>() % 8;
        switch (op) {
        case 0: ints.push_back(in.take<int16_t>()); writer.writeInt16(OdInt16(ints.back())); break;
        case 1: ints.push_back(in.take<int32_t>()); writer.writeInt32(OdInt32(ints.back())); break;
        case 2: {
            const OdInt64 value = in.take<int64_t>();
            const OdInt64 before = writer.bitLength();
            try {
                writer.writeInt64(value);
                ints.push_back(value < 0 ? 0 : value);
            } catch (const OdError& e) {
                FUZZ_CHECK(e.code() == eInvalidInput && value >= (OdInt64(1) << 56));
                FUZZ_CHECK(writer.bitLength() == before);
                continue;
            }
            break;
        }
        case 3: doubles.push_back(in.take<double>()); writer.writeDouble(doubles.back()); break;
        case 4: ints.push_back(OdInt64(in.take<uint64_t>())); writer.writeHandle(OdDbHandle(OdUInt64(ints.back()))); break;
        case 5: {
            std::string text = in.takeBytes(in.take<uint8_t>() % 40);
            for (char& c : text)
                c = char((c & 0x3F) + 0x20);  // printable ASCII: the narrow form is the text
            texts.push_back(text);
            writer.writeString(OdString(text.c_str()));
            break;
        }
        case 6: doubles.push_back(in.take<double>()); writer.writePoint3d(OdGePoint3d(doubles.back(), 0, 0)); break;
        default: {
            const double def = in.take<double>();
            doubles.push_back(in.take<double>());
            doubles.push_back(def);
            writer.writeBitDoubleWithDefault(doubles[doubles.size() - 2], def);
            break;
        }
        }
        ops.push_back(op);
    }
    writer.close();

    OdStaticRxObject<OdDwgStream> reader;
    reader.openRead(&data);
    for (int i = 0; i < offset; ++i)
        FUZZ_CHECK(reader.readBool());
    size_t ni = 0, nd = 0, nt = 0;
    for (unsigned op : ops) {
        switch (op) {
        case 0: FUZZ_CHECK(reader.readInt16() == ints[ni++]); break;
        case 1: FUZZ_CHECK(reader.readInt32() == ints[ni++]); break;
        case 2: FUZZ_CHECK(reader.readInt64() == ints[ni++]); break;
        case 3: {
            const double value = reader.readDouble(), want = asStored(doubles[nd++]);
            FUZZ_CHECK(std::memcmp(&value, &want, 8) == 0 || (value == 0.0 && want == 0.0));
            break;
        }
        case 4: FUZZ_CHECK(OdUInt64(reader.readHandle()) == OdUInt64(ints[ni++])); break;
        case 5: FUZZ_CHECK(reader.readString() == OdString(texts[nt++].c_str())); break;
        case 6: {
            const double x = reader.readPoint3d().x, want = clamped(asStored(doubles[nd++]));
            FUZZ_CHECK(x == want || (std::isnan(x) && std::isnan(want)));
            break;
        }
        default: {
            const double value = doubles[nd++], def = doubles[nd++];
            const double back = reader.readBitDoubleWithDefault(def);
            FUZZ_CHECK(std::memcmp(&back, &value, 8) == 0 || back == asStored(value));
            break;
        }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    switch (in.take<uint8_t>() % 3) {
    case 0: readScripts(in); break;
    case 1: readPolylines(in); break;
    default: writeAndReadBack(in); break;
    }
    return 0;
}
