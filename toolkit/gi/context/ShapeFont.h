#pragma once
// ShapeFont: a stroke (shape) font. Each character is a small byte program of pen moves,
// lines and arcs; the glyph engine runs it once per character and variant and keeps the
// result in the font (ShapeGlyph), then replays it through a draw object or into a conveyor
// geometry with underline, overline and strike-through lines.
//
// Nothing reads a shape file here: whoever loads the font fills it through the loading
// operations (shape table, program bytes, kind flags, heights, scale bases, second font,
// default scale pair, lead-byte ranges) before it is shared. After that the font is used by
// any number of threads: every lookup and every run of a program takes the font's lock.
//
// Program bytes are untrusted: a program that reads past the byte array throws
// OdError_InvalidIndex and leaves its record invalid; a missing subshape, or subshapes nested
// deeper than four levels, end the program with kShapeNotFound.
//
// Coordinates are font units, y up; the pen starts each character at the origin.

#include "gi/context/OdGiTextFont.h"
#include "gi/context/OdGiTextRenderState.h"
#include "gi/context/ShapeGlyph.h"
#include "runtime/OdFontServices.h"
#include "runtime/OdMutex.h"

#include <map>
#include <vector>

class OdGeVector2d;
class OdGiConveyorGeometry;
class OdGiWorldDraw;
class ShapeFont;
typedef OdSmartPtr<ShapeFont> ShapeFontPtr;

// Results of the glyph engine.
enum ShapeResult : OdInt32 {
    kShapeOk = 0,
    kShapeNotFound = 26,  // a subshape missing here and in the second font, or nested too deep
    kGlyphMissing = 29    // neither the character nor "?" has a shape
};

// The per-call state of one text drawn with a stroke font: its scale pair, which programs
// may change for the characters after them, and a private record for the variants that are
// interpreted afresh each time, so that no thread re-interprets a record another one reads.
class SequenceHandle : public OdRxObject {
public:
    double scaleX = 1.0;
    double scaleY = 1.0;
    ShapeGlyph glyph;
};
typedef OdSmartPtr<SequenceHandle> SequenceHandlePtr;

class ShapeFont : public OdGiTextFont {
public:
    enum KindFlags : OdUInt32 {
        kExtendedSubshapes = 0x1,  // big fonts: subshape 0 is placed and scaled
        kTwoByteSubshapes = 0x2,   // subshape codes are two bytes, high first
        kGlyphEngineKinds = 0x1DF  // any of these: characters go through the glyph engine
    };
    static constexpr int kVariants = 5;  // plain, pen-up box, vertical, vertical pen-up box, scaled

    struct ShapeEntry {
        OdUInt32 offset = 0;  // start of the program (its name first) in the byte array
        ShapeGlyph records[kVariants];
    };
    typedef std::map<OdUInt16, ShapeEntry> ShapeTable;

    ShapeFont();
    ~ShapeFont() override;

    // A new font with one reference.
    static ShapeFontPtr createObject();

    // TextFont.
    bool isFileFont() const override { return true; }
    OdUInt16 flags() const override { return m_textFlags; }
    bool hasCharacter(OdUInt16 code) const override;
    bool isLeadByte(OdUInt16 code) const override;
    OdString fileName() const override { return m_fileName; }
    // The reported height: text is scaled by it.
    double height() const override { return m_reportedHeight; }

    // OdGiTextFont: the glyph engine without a sequence handle (the font's default scale
    // pair); the box is the glyph record's.
    OdInt32 drawCharacter(OdUInt16 code, OdGeVector2d& advance, OdGiConveyorGeometry& geometry,
                          const OdGiTextRenderState& state) override
    {
        return drawGlyph(code, advance, geometry, state, nullptr);
    }
    OdInt32 drawCharacter(OdUInt16 code, OdGeVector2d& advance, OdGiWorldDraw& draw,
                          const OdGiTextRenderState& state) override
    {
        return drawGlyph(code, advance, draw, state, nullptr);
    }
    void measureCharacter(OdUInt16 code, OdGePoint2d& boxMin, OdGePoint2d& boxMax,
                          const OdGiTextRenderState& state) override;

    // Loading.
    void setFileName(const OdString& name) { m_fileName = name; }
    // The flag word the text iterator reads (symbol codes, Unicode or code-page characters).
    void setTextFlags(OdUInt16 flags) { m_textFlags = flags; }
    void setKindFlags(OdUInt32 flags) { m_kindFlags = flags; }
    OdUInt32 kindFlags() const { return m_kindFlags; }
    bool usesGlyphEngine() const { return (m_kindFlags & kGlyphEngineKinds) != 0; }
    void setProgramBytes(const OdUInt8* pBytes, OdUInt32 count);
    // Adds or replaces the shape of code; its cached records are dropped.
    void setShape(OdUInt16 code, OdUInt32 offset);
    void setDecorationHeight(double height) { m_decorationHeight = height; }
    double decorationHeight() const { return m_decorationHeight; }
    void setReportedHeight(double height) { m_reportedHeight = height; }
    void setScaleBases(OdUInt8 xBase, OdUInt8 yBase);
    // Searched for subshapes this font lacks. The font must not be its own second font.
    void setSecondFont(const ShapeFontPtr& pFont) { m_pSecondFont = pFont; }
    void setDefaultScale(double x, double y);
    void addLeadByteRange(OdUInt16 low, OdUInt16 high);

    SequenceHandlePtr createSequenceHandle() const;

    // The record to draw code with ("?" for a missing code, the variant by the vertical and
    // pen-up-box flags); null when neither code nor "?" has a shape. A valid cached record
    // of the font is given as it is; any program run goes into the handle's private record,
    // or without a handle into own, and a run that may be reused is then cached. So the
    // record given stays as it is while other threads draw with the font. Code 0 resets the
    // scale pair (the handle's, or the font's default) and gives null. pResult, when given,
    // receives the result of a run (kShapeOk when none was needed). Throws
    // OdError_InvalidIndex for a program that reads past the bytes.
    const ShapeGlyph* glyph(OdUInt16 code, const OdGiTextRenderState& state, bool extentsPass,
                            SequenceHandle* pHandle, ShapeGlyph& own, OdInt32* pResult = nullptr);

    // Draws code (0 or kGlyphMissing, the advance then (0, 0)). Through a draw object, an
    // extents regeneration (kind 7) draws only the record's box diagonal.
    OdInt32 drawGlyph(OdUInt16 code, OdGeVector2d& advance, OdGiWorldDraw& draw, const OdGiTextRenderState& state,
                      SequenceHandle* pHandle);
    OdInt32 drawGlyph(OdUInt16 code, OdGeVector2d& advance, OdGiConveyorGeometry& geometry,
                      const OdGiTextRenderState& state, SequenceHandle* pHandle);

    // For the interpreter, under the font's lock.
    OdMutex& lock() const { return m_lock; }
    ShapeTable::const_iterator findShape(OdUInt16 code) const;
    ShapeTable::const_iterator shapeEnd() const { return m_shapes.end(); }
    const std::vector<OdUInt8>& programBytes() const { return m_bytes; }
    OdUInt8 xScaleBase() const { return m_xScaleBase; }
    OdUInt8 yScaleBase() const { return m_yScaleBase; }
    ShapeFont* secondFont() const { return m_pSecondFont.get(); }

    // The cached record of a shape's variant (null when the font has no such shape).
    const ShapeGlyph* cachedRecord(OdUInt16 code, int variant) const;

private:
    // Runs code's program into record with the scale pair (updated to the pair the program
    // left). The record is marked valid unless it is the scaled variant or the program
    // failed or left the scale changed.
    OdInt32 interpret(OdUInt16 code, ShapeGlyph& record, int variant, const OdGiTextRenderState& state,
                      double& scaleX, double& scaleY);

    OdUInt32 m_kindFlags = 0;
    mutable OdMutex m_lock;
    std::vector<OdUInt8> m_bytes;
    ShapeTable m_shapes;
    double m_decorationHeight = 0.0;
    double m_reportedHeight = 0.0;
    OdUInt8 m_xScaleBase = 0;
    OdUInt8 m_yScaleBase = 0;
    ShapeFontPtr m_pSecondFont;
    double m_defaultScaleX = 1.0;
    double m_defaultScaleY = 1.0;
    OdArray<OdUInt16, OdMemoryAllocator<OdUInt16>> m_leadBytes;  // low, high pairs
    OdUInt16 m_textFlags = 0;
    OdString m_fileName;
};
