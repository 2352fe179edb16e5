/*
 * Interprets and files a colour kept as one word, with the method in the top byte and an index or
 * red, green and blue below it, plus optional names. Queries look at the method first, because one
 * meaning can be stored in several ways: by layer is a method of its own and also index 256.
 * Writing and reading split at the same version, 23, and have to change together. A stored value
 * that is refused does not stop the reading; repair puts by layer in its place.
 */
#include "db/core/OdCmColor.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHostAppServices.h"
#include "runtime/OdError.h"

namespace {

constexpr OdUInt32 kBadColorMessage = 524;

// In index order from 1, so index 1 is entry 0. Entry 6 also names kIndexSeven.
const OdChar* const kPaletteNames[] = {u"red", u"yellow", u"green", u"cyan", u"blue", u"magenta", u"white"};

OdString number(unsigned value)
{
    OdString text;
    text.format(u"%u", value);
    return text;
}

bool isKnownMethod(OdUInt8 method)
{
    // Takes kByLayer and kNone as the ends of the method range, so a method added outside them
    // would be repaired on reading.
    return method >= OdCmEntityColor::kByLayer && method <= OdCmEntityColor::kNone &&
           method != OdCmEntityColor::kInvalidMethod;
}

OdUInt16 storedIndex(OdUInt32 word)
{
    return OdUInt16(word & 0xFFFF);
}

}  // namespace

OdCmColor::OdCmColor(OdUInt8 method)
{
    // The entity colour starts with zero low bits, which the method keeps or clears.
    m_color.setColorMethod(method);
}

OdCmColor& OdCmColor::operator=(const OdCmColor& other)
{
    // The word goes first: setColor can throw, and the names are then still the old ones.
    m_color.setColor(other.m_color.color());
    m_colorName = other.m_colorName;
    m_bookName = other.m_bookName;
    return *this;
}

bool OdCmColor::isByLayer() const
{
    return colorMethod() == OdCmEntityColor::kByLayer ||
           (isByColorIndex() && storedIndex(color()) == 256);
}

bool OdCmColor::isByBlock() const
{
    return colorMethod() == OdCmEntityColor::kByBlock || (isByColorIndex() && storedIndex(color()) == 0);
}

bool OdCmColor::isForeground() const
{
    return colorMethod() == OdCmEntityColor::kIndexSeven || (isByColorIndex() && storedIndex(color()) == 7);
}

void OdCmColor::setByte(int shift, OdUInt8 value)
{
    if (!isByColor())
        throw OdError(eNotApplicable);
    // Clears one byte and fills it, keeping the method and the other two. Setting green (shift 8)
    // to 0x10 turns the low bytes 112233 into 111033.
    const OdUInt32 word = (color() & ~(OdUInt32(0xFF) << shift)) | OdUInt32(value) << shift;
    m_color.setColor(word);
}

OdUInt8 OdCmColor::component(int shift) const
{
    if (isByColor())
        return OdUInt8(color() >> shift);
    if (isByColorIndex()) {
        const OdUInt16 index = storedIndex(color());
        if (index > 255)
            return 0;  // by layer and none have no palette entry
        // The palette value is taken to have the same byte layout as a true colour, so the same
        // shift serves both.
        return OdUInt8(OdCmEntityColor::lookupRGB(index) >> shift);
    }
    return 0;
}

bool OdCmColor::setNames(const OdString& colorName, const OdString& bookName)
{
    m_colorName = colorName;
    if (!colorName.isEmpty()) {
        m_bookName = bookName;
        return true;
    }
    m_bookName = OdString();
    return bookName.isEmpty();
}

OdString OdCmColor::description() const
{
    if (!m_colorName.isEmpty())
        return m_colorName;
    switch (colorMethod()) {
    case OdCmEntityColor::kByLayer:
        return u"BYLAYER";
    case OdCmEntityColor::kByBlock:
        return u"BYBLOCK";
    case OdCmEntityColor::kTrueColor: {
        OdString text;
        text.format(u"%d,%d,%d", int(red()), int(green()), int(blue()));
        return text;
    }
    case OdCmEntityColor::kByIndex: {
        // Indices 0 and 256 come out as numbers here, although isByBlock and isByLayer accept
        // them.
        const OdUInt16 index = storedIndex(color());
        if (index >= 1 && index <= 7)
            return kPaletteNames[index - 1];
        return number(index);
    }
    case OdCmEntityColor::kByValue:
    case OdCmEntityColor::kByIndexBased:
        return number(colorIndex());
    case OdCmEntityColor::kIndexSeven:
        return kPaletteNames[6];
    case OdCmEntityColor::kNone:
        return u"None";
    default:
        return OdString();
    }
}

OdCmEntityColor OdCmColor::entityColor() const
{
    OdCmEntityColor result;
    result.setColorMethod(OdCmEntityColor::kTrueColor);
    result.setColor(color());
    return result;
}

void OdCmColor::dwgOutFields(OdDbDwgFiler* pFiler) const
{
    if (pFiler->dwgVersion() <= 23) {
        pFiler->writeInt16(OdInt16(colorIndex()));
        return;
    }
    // Stands where older versions have the index; dwgInFields reads it and ignores it.
    pFiler->writeInt16(0);
    pFiler->writeInt32(OdInt32(color()));
    OdUInt8 flags = 0;
    // Names are filed for a true colour only; with another method the flags stay 0 and the names
    // are left out.
    if (isByColor()) {
        if (!m_colorName.isEmpty())
            flags |= 1;
        if (!m_bookName.isEmpty())
            flags |= 2;
    }
    pFiler->writeUInt8(flags);
    if (flags & 1)
        pFiler->writeString(m_colorName);
    if (flags & 2)
        pFiler->writeString(m_bookName);
}

void OdCmColor::dwgInFields(OdDbDwgFiler* pFiler)
{
    // Cleared first, so that names held before the read do not survive when the file brings none.
    m_colorName = OdString();
    m_bookName = OdString();
    if (pFiler->dwgVersion() <= 23) {
        const OdInt16 index = pFiler->readInt16();
        // A negative index is reported as its unsigned 16-bit value: -1 appears in the warning as
        // 65535.
        if (index < 0 || index > 257)
            repair(pFiler, OdUInt16(index));
        else
            m_color.setColorIndex(index);
        return;
    }
    pFiler->readInt16();
    const OdUInt32 word = OdUInt32(pFiler->readInt32());
    // Through the word operations, which refuse an unknown method or an index
    // above 257: such a word is repaired.
    bool bStored = isKnownMethod(OdUInt8(word >> 24));
    if (bStored) {
        try {
            m_color.setColor(word);
        } catch (const OdError&) {
            bStored = false;
        }
    }
    if (!bStored)
        repair(pFiler, word);
    // Read after a repair too, since the flags and names still follow in the stream and the next
    // reader would otherwise start in the wrong place.
    const OdUInt8 flags = pFiler->readUInt8();
    if (flags & 1)
        m_colorName = pFiler->readString();
    if (flags & 2)
        m_bookName = pFiler->readString();
}

void OdCmColor::repair(OdDbDwgFiler* pFiler, OdUInt32 badValue)
{
    // Done before looking for a host, so the colour is by layer even when there is nobody to warn.
    m_color.setColorMethod(OdCmEntityColor::kByLayer);
    OdDbDatabase* pDb = pFiler->database();
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    if (!pHost)
        return;
    OdString text = pHost->formatMessage(kBadColorMessage);
    text += u" ";
    text += number(badValue);
    pHost->warning(text);
}
