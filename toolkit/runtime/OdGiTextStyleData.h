#pragma once
// OdGiTextStyleData: the value record that says how text is drawn: the font (a font file
// or a typeface), the big font, text size, width factor, obliquing angle (radians),
// tracking and style flags, and the font objects once loaded. Copies share the font
// objects.
//
// Fonts are loaded through the OdDbFontServices registered in the system registry. Every
// setter that changes which font is meant clears kFontLoaded, so that the next
// loadStyleFont loads again; until then loadStyleFont does nothing.

#include "runtime/OdFontServices.h"
#include "runtime/OdString.h"

class OdGiTextStyleData {
public:
    enum Flags : OdUInt16 {
        kStyleFlag0x01 = 0x01,
        kStyleFlag0x02 = 0x02,
        kStyleFlag0x04 = 0x04,
        kStyleFlag0x08 = 0x08,
        kStyleFlag0x10 = 0x10,
        kFileFont = 0x20,    // the font is named by a file
        kFontLoaded = 0x40,  // the font objects are loaded
        kVertical = 0x80,
        kStyleFlag0x200 = 0x200,
        kExtraSpacing = 0x400,           // extraSpacing() is in use (tracking then counts as 1.0)
        kSpacingReplacesAdvance = 0x800  // the extra spacing is the whole advance of a character
    };
    // The typeface descriptor: bold and italic bits and two 8-bit font attributes (the
    // character set in bits 8-15, pitch and family in bits 0-7); 0 for a file font.
    static constexpr OdUInt32 kBold = 0x2000000;
    static constexpr OdUInt32 kItalic = 0x1000000;

    // Text size 0.2, width factor 1, tracking 1, no flags; the font object is the font
    // services' default font, or null when none are registered. Without system services
    // throws eNotInitializedYet; an entry that is not font services throws
    // OdError_NotThatKindOfClass.
    OdGiTextStyleData();

    OdUInt32 typefaceDescriptor() const { return m_typefaceDescriptor; }
    const OdString& fontFileName() const { return m_fontFileName; }
    const OdString& typeface() const { return m_typeface; }
    const OdString& bigFontFileName() const { return m_bigFontFileName; }
    const TextFontPtr& font() const { return m_pFont; }
    const TextFontPtr& bigFont() const { return m_pBigFont; }
    double textSize() const { return m_textSize; }
    double xScale() const { return m_xScale; }
    double obliquingAngle() const { return m_obliquingAngle; }
    double trackingPercent() const { return m_trackingPercent; }
    OdUInt16 flags() const { return m_flags; }
    bool isFlagSet(Flags flag) const { return (m_flags & flag) != 0; }

    // A font file: the typeface and its descriptor are cleared.
    void setFontName(const OdString& fileName);
    void setBigFontName(const OdString& fileName);
    // A typeface: both font file names are cleared.
    void setFont(const OdString& typeface, bool bold, bool italic, OdUInt8 charset, OdUInt8 pitchAndFamily);
    // Both names as given, neither clearing the other (a stored style may name a
    // typeface and its file); the descriptor stays.
    void setTypefaceAndFontFile(const OdString& typeface, const OdString& fontFileName)
    {
        m_typeface = typeface;
        m_fontFileName = fontFileName;
        setFontLoaded(false);
    }
    // Everything at once, by the rules of the single setters, for a file font.
    void set(const OdString& fontFileName, const OdString& bigFontFileName, double textSize, double xScale,
        double obliquingAngle, double trackingPercent, bool vertical, bool flag0x02, bool flag0x04, bool flag0x10,
        bool flag0x08);

    void setTextSize(double size) { m_textSize = size; }
    // The typeface descriptor as a whole (the layout of kBold, kItalic and the two bytes).
    void setTypefaceDescriptor(OdUInt32 descriptor) { m_typefaceDescriptor = descriptor; }

    // A factor of 0 or below gives 1.
    void setXScale(double factor);
    // Brought into [0, 2 pi); an angle between 85 and 275 degrees (exclusive) becomes 0.
    void setObliquingAngle(double angle);
    // Held within [0.75, 4].
    void setTrackingPercent(double factor);

    void setVertical(bool on) { setFlag(kVertical, on); }
    void setStyleFlag0x01(bool on) { setFlag(kStyleFlag0x01, on); }
    void setStyleFlag0x02(bool on) { setFlag(kStyleFlag0x02, on); }
    void setStyleFlag0x04(bool on) { setFlag(kStyleFlag0x04, on); }
    void setStyleFlag0x08(bool on) { setFlag(kStyleFlag0x08, on); }
    void setStyleFlag0x10(bool on) { setFlag(kStyleFlag0x10, on); }
    void setStyleFlag0x200(bool on) { setFlag(kStyleFlag0x200, on); }
    void setFontLoaded(bool on) { setFlag(kFontLoaded, on); }
    void setExtraSpacingInUse(bool on) { setFlag(kExtraSpacing, on); }
    void setSpacingReplacesAdvance(bool on) { setFlag(kSpacingReplacesAdvance, on); }

    // The extra character spacing, in text sizes; acts only with kExtraSpacing.
    double extraSpacing() const { return m_extraSpacing; }
    void setExtraSpacing(double spacing) { m_extraSpacing = spacing; }

    // For the font services: the loaded font objects.
    void setFontObjects(const TextFontPtr& pFont, const TextFontPtr& pBigFont);
    // Replaces the big-font object alone (nothing when it is the one held).
    void setBigFont(const TextFontPtr& pBigFont)
    {
        if (m_pBigFont.get() != pBigFont.get())
            m_pBigFont = pBigFont;
    }

    // The code page of the style's narrow text (0 when the style names none).
    OdCodePageId codePage() const { return m_codePage; }
    void setCodePage(OdCodePageId codePage) { m_codePage = codePage; }
    // A description of the font that drawing code may cache with the style; code that
    // changes the font empties it (the MText font code does).
    const OdString& cachedFontString() const { return m_cachedFontString; }
    void setCachedFontString(const OdString& text) { m_cachedFontString = text; }

    // Loads the fonts through the font services unless they are loaded, then sets
    // kFileFont by the font object's kind and kFontLoaded. Without system services, or
    // without font services in the registry, throws eNotInitializedYet and changes nothing;
    // an entry that is not font services throws OdError_NotThatKindOfClass.
    void loadStyleFont(OdDbDatabase* pDb);

private:
    void setFlag(Flags flag, bool on);

    OdUInt32 m_typefaceDescriptor = 0;
    OdString m_fontFileName;
    OdString m_typeface;
    TextFontPtr m_pFont;
    TextFontPtr m_pBigFont;
    OdString m_bigFontFileName;
    double m_textSize = 0.2;
    double m_xScale = 1.0;
    double m_obliquingAngle = 0.0;
    double m_trackingPercent = 1.0;
    double m_extraSpacing = 0.0;
    OdUInt16 m_flags = 0;
    OdCodePageId m_codePage = 0;
    OdString m_cachedFontString;
};
