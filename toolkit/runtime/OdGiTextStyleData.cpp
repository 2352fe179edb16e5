/*
 * Implements the setters that keep a text style within its limits and the loading of its fonts on
 * demand. Changing a font name clears kFontLoaded; loadStyleFont then has the registered font
 * services fill in the font objects and sets the flag again. Until that happens the record still
 * holds the previous font objects.
 */
#include "runtime/OdGiTextStyleData.h"

#include "runtime/OdError.h"
#include "runtime/OdRxSystemServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Obliquing beyond these (85 and 275 degrees) would lay the text nearly flat.
constexpr double kMaxObliquing = 1.4835298641951802;
// Equals 2 pi less kMaxObliquing, so the slant may reach 85 degrees either way.
constexpr double kMinNegativeObliquing = 4.799655442984406;

// The registered font services; null when the registry has no entry.
OdDbFontServicesPtr registeredFontServices()
{
    OdRxDictionary* pRegistry = odrxSysRegistry();
    if (!pRegistry)
        return OdDbFontServicesPtr();
    return OdDbFontServicesPtr(pRegistry->getAt(odFontServicesName));
}

}  // namespace

OdGiTextStyleData::OdGiTextStyleData()
{
    // kFontLoaded stays clear, so the first loadStyleFont still loads in spite of this default.
    if (OdDbFontServicesPtr pServices = registeredFontServices())
        m_pFont = pServices->defaultFont();
}

void OdGiTextStyleData::setFontName(const OdString& fileName)
{
    m_fontFileName = fileName;
    m_typeface = OdString();
    m_typefaceDescriptor = 0;
    // Other flags survive: 0xC0 (vertical, loaded) becomes 0xA0 (vertical, file font).
    m_flags = OdUInt16((m_flags | kFileFont) & ~kFontLoaded);
}

void OdGiTextStyleData::setBigFontName(const OdString& fileName)
{
    m_bigFontFileName = fileName;
    m_flags = OdUInt16((m_flags | kFileFont) & ~kFontLoaded);
}

void OdGiTextStyleData::setFont(const OdString& typeface, bool bold, bool italic, OdUInt8 charset,
    OdUInt8 pitchAndFamily)
{
    m_typeface = typeface;
    m_bigFontFileName = OdString();
    m_fontFileName = OdString();
    // Bold with charset 1 and pitchAndFamily 0x22 gives 0x2000122.
    m_typefaceDescriptor = (bold ? kBold : 0) | (italic ? kItalic : 0) | OdUInt32(charset) << 8 | pitchAndFamily;
    m_flags = OdUInt16(m_flags & ~(kFileFont | kFontLoaded));
}

void OdGiTextStyleData::set(const OdString& fontFileName, const OdString& bigFontFileName, double textSize,
    double xScale, double obliquingAngle, double trackingPercent, bool vertical, bool flag0x02, bool flag0x04,
    bool flag0x10, bool flag0x08)
{
    // Flags without a parameter here, such as kStyleFlag0x01 and kExtraSpacing, keep their state.
    setFontName(fontFileName);
    setBigFontName(bigFontFileName);
    m_textSize = textSize;
    setXScale(xScale);
    setObliquingAngle(obliquingAngle);
    setTrackingPercent(trackingPercent);
    setVertical(vertical);
    setStyleFlag0x02(flag0x02);
    setStyleFlag0x04(flag0x04);
    setStyleFlag0x10(flag0x10);
    setStyleFlag0x08(flag0x08);
}

void OdGiTextStyleData::setXScale(double factor)
{
    // A NaN fails the comparison and also gives 1.
    m_xScale = factor > 0.0 ? factor : 1.0;
}

void OdGiTextStyleData::setObliquingAngle(double angle)
{
    // fmod keeps the sign of the angle, hence the correction: -0.2 becomes about 6.083 and is
    // kept, while 2.0 falls in the excluded range and gives 0.
    double a = std::fmod(angle, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    m_obliquingAngle = (a <= kMaxObliquing || a >= kMinNegativeObliquing) ? a : 0.0;
}

void OdGiTextStyleData::setTrackingPercent(double factor)
{
    // Written so that a NaN lands on the lower bound rather than in the record.
    m_trackingPercent = factor >= 0.75 ? std::min(factor, 4.0) : 0.75;
}

void OdGiTextStyleData::setFontObjects(const TextFontPtr& pFont, const TextFontPtr& pBigFont)
{
    m_pFont = pFont;
    m_pBigFont = pBigFont;
}

void OdGiTextStyleData::loadStyleFont(OdDbDatabase* pDb)
{
    if (isFlagSet(kFontLoaded))
        return;
    OdDbFontServicesPtr pServices = registeredFontServices();
    if (!pServices)
        throwOdError(eNotInitializedYet);
    // The flag is set only after this returns, so a load that throws is tried again next time.
    pServices->loadStyleFont(*this, pDb);
    // The loaded object overrides what the setters assumed; a null font clears kFileFont.
    setFlag(kFileFont, m_pFont && m_pFont->isFileFont());
    setFlag(kFontLoaded, true);
}

void OdGiTextStyleData::setFlag(Flags flag, bool on)
{
    m_flags = OdUInt16(on ? (m_flags | flag) : (m_flags & ~flag));
}
