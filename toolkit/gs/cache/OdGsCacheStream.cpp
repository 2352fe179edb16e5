/*
 * Writes and reads material traits, textures and variants through a cache filer. The fields carry
 * no tags, so each reader must take them in the order and width in which its writer put them, and
 * a change to one side needs the same change to the other. The calls nest: traits hold colour
 * records and maps, a map ends with its texture, a parametric texture may carry a variant, and a
 * variant table holds further variants. The helpers at the top measure what is left of the stream,
 * to refuse impossible counts and to probe for the end marker.
 */
#include "gs/cache/OdGsCacheStream.h"

#include "gi/material/OdGiParametricTextureSource.h"
#include "runtime/OdError.h"

namespace OdGsCacheStream {

OdUInt64 bytesLeft(OdGsFiler& filer)
{
    OdStreamBufPtr pStream = filer.getStream();
    if (pStream.isNull())
        return 0;
    const OdUInt64 position = pStream->tell();
    const OdUInt64 length = pStream->length();
    // Both values are unsigned: without the comparison a position past the end would wrap to a
    // huge remainder instead of 0.
    return position < length ? length - position : 0;
}

// Refuses a count whose elements cannot fit in the rest of the stream, before the caller loops
// over them. At 5 bytes an element with 12 bytes left, a count of 2 passes (10) and a count of 3
// throws (15).
void checkCount(OdGsFiler& filer, OdUInt64 count, OdUInt32 elementBytes)
{
    // The count is bounded first so that the product cannot overflow: 0x7FFFFFFF times a 32-bit
    // size stays below 2 to the power 63.
    if (count > 0x7FFFFFFF || count * elementBytes > bytesLeft(filer))
        throw OdError(eEndOfFile);
}

// Probes for the marker. A match is consumed; another word is given back by seeking four bytes
// back, so that the caller can read it as the start of what follows. With fewer than four bytes
// left the answer is false and the position does not move.
bool readEndMarker(OdGsFiler& filer)
{
    if (bytesLeft(filer) < 4)
        return false;
    if (filer.readInt32D() == OdGsFiler::kEndMarker)
        return true;
    filer.getStream()->seek(-4, OdDb::kSeekFromCurrent);
    return false;
}

void writeColorRecord(OdGsFiler& filer, const OdGiMaterialColorRecord& color)
{
    // The signed method travels as its 32-bit pattern and the reader casts it back, so -1 goes out
    // as 0xFFFFFFFF and returns as -1. The other signed fields written this way follow the same
    // rule.
    filer.writeInt32D(OdUInt32(color.method));
    filer.writeDouble(color.factor);
    filer.writeInt32D(color.color.color());
}

void readColorRecord(OdGsFiler& filer, OdGiMaterialColorRecord& color)
{
    color.method = OdInt32(filer.readInt32D());
    color.factor = filer.readDouble();
    const OdUInt32 word = filer.readInt32D();
    color.color.setColorMethod(OdCmEntityColor::kTrueColor);
    color.color.setColor(word);
}

namespace {

void writeMap(OdGsFiler& filer, const OdGiMaterialMapRecord& map)
{
    filer.writeInt32D(OdUInt32(map.source));
    filer.writeString(map.fileName);
    filer.writeDouble(map.blendFactor);
    filer.writeInt32D(OdUInt32(map.mapper.projection));
    filer.writeInt32D(OdUInt32(map.mapper.uTiling));
    filer.writeInt32D(OdUInt32(map.mapper.vTiling));
    filer.writeInt32D(OdUInt32(map.mapper.autoTransform));
    filer.writeBlock128(&map.mapper.transform);
    writeTexture(filer, map.texture.get());
}

void readMap(OdGsFiler& filer, OdGiMaterialMapRecord& map)
{
    map.source = OdInt32(filer.readInt32D());
    filer.readString(map.fileName);
    map.blendFactor = filer.readDouble();
    map.mapper.projection = OdInt32(filer.readInt32D());
    map.mapper.uTiling = OdInt32(filer.readInt32D());
    map.mapper.vTiling = OdInt32(filer.readInt32D());
    map.mapper.autoTransform = OdInt32(filer.readInt32D());
    filer.readBlock128(&map.mapper.transform);
    // The texture may come back null, when none was written or its kind is not known; the map then
    // keeps its other fields and has no texture.
    map.texture = readTexture(filer);
}

}  // namespace

void writeMaterialTraits(OdGsFiler& filer, const OdGiMaterialTraitsData& t)
{
    writeColorRecord(filer, t.color1);
    writeColorRecord(filer, t.color2);
    writeMap(filer, t.map2);
    writeColorRecord(filer, t.color3);
    writeMap(filer, t.map3);
    filer.writeDouble(t.value3);
    writeMap(filer, t.map4);
    filer.writeDouble(t.value5);
    writeMap(filer, t.map5);
    writeMap(filer, t.map6);
    filer.writeDouble(t.value7);
    writeMap(filer, t.map7);
    // The list fixes the order of the three values in the stream; the pointer list in
    // readMaterialTraits must name the same fields in the same order.
    for (double value : {t.real1, t.real2, t.real3})
        filer.writeDouble(value);
    for (OdInt32 value : {t.integer1, t.integer2, t.integer3})
        filer.writeInt32D(OdUInt32(value));
    for (double value : {t.real4, t.real5, t.real6, t.real7})
        filer.writeDouble(value);
    // Reduced to 0 or 1 on the way out and again on the way in, so a switch value of 5 comes back
    // as 1.
    filer.writeByteA(t.switchValue != 0 ? 1 : 0);
    filer.writeInt32D(OdUInt32(t.integer4));
    filer.writeDouble(t.real8);
    writeMap(filer, t.map8);
    filer.writeInt32D(OdUInt32(t.integer5));
    filer.writeDouble(t.real9);
    filer.writeInt32D(OdUInt32(t.integer6));
    filer.writeInt32D(OdUInt32(t.integer7));
}

void readMaterialTraits(OdGsFiler& filer, OdGiMaterialTraitsData& t)
{
    readColorRecord(filer, t.color1);
    readColorRecord(filer, t.color2);
    readMap(filer, t.map2);
    readColorRecord(filer, t.color3);
    readMap(filer, t.map3);
    t.value3 = filer.readDouble();
    readMap(filer, t.map4);
    t.value5 = filer.readDouble();
    readMap(filer, t.map5);
    readMap(filer, t.map6);
    t.value7 = filer.readDouble();
    readMap(filer, t.map7);
    // Pointers, so that the loop stores into the record's own fields and not into copies.
    for (double* pValue : {&t.real1, &t.real2, &t.real3})
        *pValue = filer.readDouble();
    for (OdInt32* pValue : {&t.integer1, &t.integer2, &t.integer3})
        *pValue = OdInt32(filer.readInt32D());
    for (double* pValue : {&t.real4, &t.real5, &t.real6, &t.real7})
        *pValue = filer.readDouble();
    t.switchValue = filer.readByteA() != 0 ? 1 : 0;
    t.integer4 = OdInt32(filer.readInt32D());
    t.real8 = filer.readDouble();
    readMap(filer, t.map8);
    t.integer5 = OdInt32(filer.readInt32D());
    t.real9 = filer.readDouble();
    t.integer6 = OdInt32(filer.readInt32D());
    t.integer7 = OdInt32(filer.readInt32D());
    // The channel flags are not in the stream. They are worked out again here, once the fields
    // read above are all in place.
    t.recomputeChannelFlags();
}

// A kind word goes first and decides what follows: a file name for a named texture, a sub-kind
// with its parameters for a parametric one, nothing for kNoTexture. The named form is tried first,
// so a texture that answers both queries goes out under its name.
void writeTexture(OdGsFiler& filer, const OdGiTextureSource* pTexture)
{
    OdGiFileTextureSourcePtr pNamed = OdGiFileTextureSource::query(pTexture);
    if (!pNamed.isNull()) {
        filer.writeInt32D(kNamedTexture);
        filer.writeString(pNamed->fileName());
        return;
    }
    OdGiParametricTextureSourcePtr pParametric = OdGiParametricTextureSource::query(pTexture);
    if (pParametric.isNull()) {
        // Textures the stream has no form for are left out.
        filer.writeInt32D(kNoTexture);
        return;
    }
    const OdInt32 kind = pParametric->parametricKind();
    filer.writeInt32D(kParametricTexture);
    filer.writeInt32D(OdUInt32(kind));
    // Shared by the cases below: each colour and its value are written out before the next call
    // fills the pair again.
    OdGiMaterialColorRecord color;
    double value = 0.0;
    switch (kind) {
    case OdGiParametricTextureSource::kTwoColors:
        pParametric->firstColor(color, value);
        writeColorRecord(filer, color);
        filer.writeDouble(value);
        pParametric->secondColor(color, value);
        writeColorRecord(filer, color);
        filer.writeDouble(value);
        break;
    case OdGiParametricTextureSource::kOneColor:
        pParametric->firstColor(color, value);
        writeColorRecord(filer, color);
        filer.writeDouble(value);
        break;
    default: writeVariant(filer, pParametric->parameters()); break;
    }
}

OdGiTextureSourcePtr readTexture(OdGsFiler& filer)
{
    const OdUInt32 kind = filer.readInt32D();
    if (kind == kNamedTexture) {
        OdString name;
        filer.readString(name);
        return OdGiFileTextureSource::createNamed(name);
    }
    // kNoTexture and an unknown kind word both end here with a null texture, and only the kind
    // word has been consumed.
    if (kind != kParametricTexture)
        return OdGiTextureSourcePtr();
    const OdInt32 subKind = OdInt32(filer.readInt32D());
    OdGiParametricTextureSourcePtr pTexture = OdGiParametricTextureSource::createOfKind(subKind);
    if (pTexture.isNull())
        return OdGiTextureSourcePtr();
    OdGiMaterialColorRecord color;
    double value = 0.0;
    // The parameters follow the kind the made object reports.
    switch (pTexture->parametricKind()) {
    case OdGiParametricTextureSource::kTwoColors:
        readColorRecord(filer, color);
        value = filer.readDouble();
        pTexture->setFirstColor(color, value);
        readColorRecord(filer, color);
        value = filer.readDouble();
        pTexture->setSecondColor(color, value);
        break;
    case OdGiParametricTextureSource::kOneColor:
        readColorRecord(filer, color);
        value = filer.readDouble();
        pTexture->setFirstColor(color, value);
        break;
    case OdGiParametricTextureSource::kVariant: {
        // An absent or undefined value was written as a single 0 byte and reads back as null, so
        // setParameters may be given a null pointer here.
        OdGiVariantPtr pValue = readVariant(filer);
        pTexture->setParameters(pValue.get());
        break;
    }
    default: break;
    }
    return OdGiTextureSourcePtr(pTexture.get());
}

// A presence byte leads. For a null or undefined value it is 0 and nothing follows; otherwise it
// is 1, then come the type word and the value in the form that type needs. A table calls this
// method again for each of its elements.
void writeVariant(OdGsFiler& filer, const OdGiVariant* pValue)
{
    if (!pValue || pValue->type() == OdGiVariant::kUndefined) {
        filer.writeByteA(0);
        return;
    }
    filer.writeByteA(1);
    filer.writeInt32D(pValue->type());
    switch (pValue->type()) {
    case OdGiVariant::kBoolean: filer.writeByteA(pValue->asBoolean() ? 1 : 0); break;
    case OdGiVariant::kInt: filer.writeInt32C(pValue->asInt()); break;
    case OdGiVariant::kDouble: filer.writeDouble(pValue->asDouble()); break;
    case OdGiVariant::kColor: filer.writeInt32D(pValue->asColor().color()); break;
    case OdGiVariant::kString: filer.writeString(pValue->asString()); break;
    case OdGiVariant::kTable: {
        const OdInt32 count = pValue->getElemCount();
        filer.writeInt32C(count);
        // Each element goes out as its name and then its value. A null or undefined element still
        // writes its name and a 0 byte, so the count written above stays true for the reader.
        for (OdInt32 i = 0; i < count; ++i) {
            OdString name;
            const OdGiVariant* pElem = pValue->getElem(i, name);
            filer.writeString(name);
            writeVariant(filer, pElem);
        }
        break;
    }
    default: break;
    }
}

// The depth grows by one with each table inside a table; the outermost call uses the default. Past
// kMaxVariantDepth the read throws, which keeps a damaged stream from driving the recursion until
// the stack runs out.
OdGiVariantPtr readVariant(OdGsFiler& filer, int depth)
{
    if (depth > kMaxVariantDepth)
        throw OdError(eInvalidInput);
    if (filer.readByteA() == 0)
        return OdGiVariantPtr();
    const OdUInt32 type = filer.readInt32D();
    OdGiVariantPtr pValue;
    switch (type) {
    case OdGiVariant::kBoolean: pValue = OdGiVariant::createObject(filer.readByteA() != 0); break;
    case OdGiVariant::kInt: pValue = OdGiVariant::createObject(OdInt32(filer.readInt32C())); break;
    case OdGiVariant::kDouble: pValue = OdGiVariant::createObject(filer.readDouble()); break;
    case OdGiVariant::kColor: {
        OdCmEntityColor color;
        color.setColor(filer.readInt32D());
        pValue = OdGiVariant::createObject(color);
        break;
    }
    case OdGiVariant::kString: {
        OdString text;
        filer.readString(text);
        pValue = OdGiVariant::createObject(text);
        break;
    }
    case OdGiVariant::kTable: {
        const OdInt32 count = filer.readInt32C();
        // Tested while the count is still signed: cast to OdUInt64, -1 would become a huge number
        // and checkCount would report the end of the file instead of invalid input.
        if (count < 0)
            throw OdError(eInvalidInput);
        // An element is at least a name's length and a presence byte.
        checkCount(filer, OdUInt64(count), 5);
        pValue = OdGiVariant::createObject();
        for (OdInt32 i = 0; i < count; ++i) {
            OdString name;
            filer.readString(name);
            OdGiVariantPtr pElem = readVariant(filer, depth + 1);
            // An element written as absent reads back as null, but setElem is given a reference;
            // an empty variant takes its place, so the name stays in the table.
            if (pElem.isNull())
                pElem = OdGiVariant::createObject();
            pValue->setElem(name, *pElem);
        }
        break;
    }
    // An unknown type leaves pValue null, the same answer as for an absent value.
    default: break;
    }
    return pValue;
}

}  // namespace OdGsCacheStream
