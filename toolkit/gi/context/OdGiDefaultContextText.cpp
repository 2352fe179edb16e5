// The text services of the default graphics context: drawing a text into a conveyor or
// through a draw object, and measuring it with the shared text-extents cache.

#include "gi/context/OdGiDefaultContext.h"

#include "ge/OdGeExtents3d.h"
#include "ge/OdGeScale3d.h"
#include "ge/OdGeTol.h"
#include "gi/context/AddExtrusion.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "gi/context/OdGiStubReaders.h"
#include "gi/context/OdGiTextExtentsCache.h"
#include "gi/context/OdGiTextPipeline.h"
#include "gi/conveyor/OdGiConveyorConnector.h"
#include "gi/conveyor/OdGiConveyorWorldGeometry.h"
#include "gi/conveyor/OdGiXformImpl.h"
#include "gi/vectorizer/OdGiExtCalc.h"
#include "gi/vectorizer/OdGiFastExtCalc.h"
#include "runtime/OdGiCommonDraw.h"
#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdGiGeometry.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdString.h"

#include <cmath>

namespace {

// Obliquing shears only up to 85 degrees either way; beyond it the style's angle is ignored.
constexpr double kMaxObliquing = 1.4835298641951802;
constexpr double kTwoPi = 6.283185307179586;

constexpr OdUInt16 kStyleMirrorY = 0x02;
constexpr OdUInt16 kStyleVertical = 0x04;
constexpr OdUInt16 kStyleStrokeFont = 0x20;
constexpr OdUInt16 kStyleMirrorX = 0x80;

// Caller flags of drawText through a draw object.
constexpr OdUInt32 kRawText = 0x04;
constexpr OdUInt32 kPenUpBoxes = 0x08;
constexpr OdUInt32 kSingleCharacter = 0x10;

constexpr OdInt32 kExtentsRegeneration = 7;

// Characters placed by the transform node of a conveyor built on the stack: entry point,
// transform node, extrusion node, destination.
class ConveyorPlacement : public OdGiTextPipeline::Placement {
public:
    // The nodes are linked from entry to destination, so a character drawn into m_entry is first
    // transformed, then given the extrusion, then handed to dest. The chain does not own dest,
    // which must outlive this object.
    ConveyorPlacement(OdGiConveyorGeometry& dest, const OdGeVector3d* pExtrusion)
    {
        m_extrusion.setExtrusion(pExtrusion);
        m_xform.input().addSourceNode(m_entry);
        m_extrusion.input().addSourceNode(m_xform.output());
        m_extrusion.output().setDestGeometry(dest);
    }

    // The transform is replaced as a whole for each placement and does not accumulate, which is
    // why unplace has nothing to undo.
    void place(const OdGeMatrix3d& textMatrix) override { m_xform.setTransform(textMatrix); }
    void unplace() override {}
    OdInt32 drawCharacter(OdGiTextFont& font, OdUInt16 code, OdGeVector2d& advance,
                          const OdGiTextRenderState& state) override
    {
        return font.drawCharacter(code, advance, m_entry.geometry(), state);
    }
    void drawSurrogatePair(OdGiTextFont& font, OdUInt16 high, OdUInt16 low, OdGeVector2d& advance,
                           const OdGiTextRenderState& state) override
    {
        font.drawSurrogatePair(high, low, advance, m_entry.geometry(), state);
    }
    OdInt32 drawGlyph(ShapeFont& font, OdUInt16 code, OdGeVector2d& advance, const OdGiTextRenderState& state,
                      SequenceHandle* pHandle) override
    {
        return font.drawGlyph(code, advance, m_entry.geometry(), state, pHandle);
    }

private:
    OdGiConveyorEntryPoint m_entry;
    OdStaticRxObject<OdGiXformImpl> m_xform;
    OdStaticRxObject<AddExtrusion> m_extrusion;
};

// Characters placed by model transforms of a draw object's geometry.
class DrawPlacement : public OdGiTextPipeline::Placement {
public:
    explicit DrawPlacement(OdGiWorldDraw& draw) : m_draw(draw) {}

    // The push here is undone by the pop in unplace, so the two calls must come in pairs; a lone
    // place would leave later geometry of the draw object under the text matrix.
    void place(const OdGeMatrix3d& textMatrix) override { m_draw.geometry().pushModelTransform(textMatrix); }
    void unplace() override { m_draw.geometry().popModelTransform(); }
    OdInt32 drawCharacter(OdGiTextFont& font, OdUInt16 code, OdGeVector2d& advance,
                          const OdGiTextRenderState& state) override
    {
        return font.drawCharacter(code, advance, m_draw, state);
    }
    void drawSurrogatePair(OdGiTextFont& font, OdUInt16 high, OdUInt16 low, OdGeVector2d& advance,
                           const OdGiTextRenderState& state) override
    {
        font.drawSurrogatePair(high, low, advance, m_draw, state);
    }
    OdInt32 drawGlyph(ShapeFont& font, OdUInt16 code, OdGeVector2d& advance, const OdGiTextRenderState& state,
                      SequenceHandle* pHandle) override
    {
        return font.drawGlyph(code, advance, m_draw, state, pHandle);
    }

private:
    OdGiWorldDraw& m_draw;
};

// Keeps the draw object's linetype and thickness while text is drawn, and puts them back.
class TraitsKeeper {
public:
    // Works through scope: the constructor saves both traits and changes them, and the destructor
    // writes the saved values back, also when drawing throws. The traits must outlive the keeper,
    // which holds a reference to them.
    TraitsKeeper(OdGiSubEntityTraits& traits, double yScale)
        : m_traits(traits)
        , m_lineType(traits.lineType())
        , m_thickness(traits.thickness())
    {
        m_traits.setLineType(nullptr);
        // Dividing by yScale turns the thickness into font units: thickness 3 with text size 2 and
        // font height 10 has a scale of 0.2 and is set to 15. A thickness within the tolerance of
        // zero is left as it is. yScale must not be zero, which the caller ensures by passing 1.0
        // instead.
        if (std::fabs(m_thickness) > kOdGeDefaultTol)
            m_traits.setThickness(m_thickness / yScale);
    }
    ~TraitsKeeper()
    {
        m_traits.setThickness(m_thickness);
        m_traits.setLineType(m_lineType);
    }
    TraitsKeeper(const TraitsKeeper&) = delete;
    TraitsKeeper& operator=(const TraitsKeeper&) = delete;

private:
    OdGiSubEntityTraits& m_traits;
    OdDbStub* m_lineType;
    double m_thickness;
};

// An angle just below a full turn counts as a slant the other way. 280 degrees is 80 short of the
// turn and shears, while 274 is 86 short and does not. Zero is excluded first, which spares a
// shear matrix that would change nothing.
bool shears(double angle)
{
    return angle != 0.0 && (kTwoPi - angle <= kMaxObliquing || angle <= kMaxObliquing);
}

// Style units to the style's own coordinates: size and width factor, obliquing, mirroring.
OdGeMatrix3d styleMatrix(const OdGiTextStyleData& style)
{
    // Each later matrix is multiplied on the left, so a point is scaled, then sheared, then
    // mirrored. With size 2, width factor 0.5 and 45 degrees, (0, 1) becomes (0, 2) and then (2,
    // 2): the slant follows the final height and is not narrowed by the width factor. Shearing
    // before scaling would give (1, 2).
    const double size = style.textSize();
    OdGeMatrix3d m = OdGeMatrix3d::scaling(OdGeScale3d(size * style.xScale(), size, size));
    if (shears(style.obliquingAngle())) {
        OdGeMatrix3d shear;
        shear[0][1] = std::tan(style.obliquingAngle());
        m = shear * m;
    }
    if (style.flags() & (kStyleMirrorX | kStyleMirrorY)) {
        const OdGeMatrix3d mirror = OdGeMatrix3d::scaling(
            OdGeScale3d((style.flags() & kStyleMirrorX) ? -1.0 : 1.0, (style.flags() & kStyleMirrorY) ? -1.0 : 1.0, 1.0));
        m = mirror * m;
    }
    return m;
}

// Two contexts contribute. own, the context doing the drawing, answers renderBit80Enabled, while
// pQualityContext answers renderBit100Enabled and the text quality; for a draw object that is the
// draw object's own context. pQualityContext may be null: its bit then stays clear and the quality
// is 50.
OdGiTextRenderState renderState(const OdGiTextStyleData& style, const OdGiContext& own,
                                const OdGiContext* pQualityContext)
{
    OdGiTextRenderState state;
    if (style.flags() & kStyleVertical)
        state.flags |= OdGiTextRenderState::kVertical;
    if (own.renderBit80Enabled())
        state.flags |= OdGiTextRenderState::kContextBit80;
    if (pQualityContext && pQualityContext->renderBit100Enabled())
        state.flags |= OdGiTextRenderState::kContextBit100;
    // Tracking is neutral at 1.0 while extra spacing is in use, so the two do not combine.
    state.tracking = style.isFlagSet(OdGiTextStyleData::kExtraSpacing) ? 1.0 : style.trackingPercent();
    state.quality = OdUInt16(pQualityContext ? pQualityContext->textQuality() : 50);
    return state;
}

}  // namespace

void OdGiDefaultContext::drawText(OdGiWorldGeometry& dest, const OdGePoint3d& position, const OdGeVector3d& u,
                                  const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                                  const OdGiTextStyleData* pStyle, const OdGeVector3d* pExtrusion) const
{
    auto* pInto = dynamic_cast<OdGiConveyorWorldGeometry*>(&dest);
    if (!msg || length == 0 || !pStyle || !pInto)
        return;
    OdGiTextPipeline::Settings settings;
    // The lengths of u and v set the scale here, so base leaves out the style's size, width
    // factor, obliquing and mirroring. The third axis is u x v, which is zero when the two are
    // parallel.
    settings.base.setCoordSystem(position, u, v, u.crossProduct(v));
    settings.raw = raw;
    settings.decorationsFromStyle = raw;
    settings.verticalOutline = verticalLayoutForOutlineFonts();
    settings.state = renderState(*pStyle, *this, this);
    ConveyorPlacement placement(pInto->destination(), (pStyle->flags() & kStyleStrokeFont) ? pExtrusion : nullptr);
    OdGiTextPipeline(*pStyle, settings, placement).run(msg, length);
}

void OdGiDefaultContext::drawText(OdGiCommonDraw* pDraw, OdGePoint3d& endPos, const OdChar* msg, OdInt32 length,
                                  const OdGiTextStyleData* pStyle, OdUInt32 flags) const
{
    endPos = OdGePoint3d();
    auto* pWorld = dynamic_cast<OdGiWorldDraw*>(pDraw);
    if (!msg || length == 0 || !pStyle || !pWorld)
        return;
    const double size = pStyle->textSize();
    OdGiTextPipeline::Settings settings;
    settings.base = styleMatrix(*pStyle);
    settings.spacingSize = size;
    settings.baseScaleX = size * pStyle->xScale();
    settings.baseScaleY = size;
    settings.raw = (flags & kRawText) != 0;
    // Raw text is not decoded for decoration codes, so its decorations come from the style. An
    // extents regeneration sets the same option for text that is decoded.
    settings.decorationsFromStyle = settings.raw || pDraw->regenerationKind() == kExtentsRegeneration;
    settings.singleCharacter = (flags & kSingleCharacter) != 0;
    settings.verticalOutline = verticalLayoutForOutlineFonts();
    settings.state = renderState(*pStyle, *this, pDraw->giContext());
    if (flags & kPenUpBoxes)
        settings.state.flags |= OdGiTextRenderState::kPenUpBox;
    // The size of one font unit in the drawn text: size 2 over a font height of 10 gives 0.2. A
    // scale within the tolerance of zero is replaced by 1.0 for the keeper, which divides by it.
    const double yScale = size / OdGiTextPipeline::fontHeight(pStyle->font().get());
    const TraitsKeeper keeper(pDraw->subEntityTraits(), std::fabs(yScale) > kOdGeDefaultTol ? yScale : 1.0);
    DrawPlacement placement(*pWorld);
    endPos = OdGiTextPipeline(*pStyle, settings, placement).run(msg, length);
}

void OdGiDefaultContext::drawPlainText(OdGiCommonDraw* pDraw, const OdGePoint3d& position, double height, double,
                                       double, const OdString& text) const
{
    auto* pWorld = dynamic_cast<OdGiWorldDraw*>(pDraw);
    if (!pWorld)
        return;
    OdGiTextStyleData style;
    style.setFontLoaded(true);
    style.setTextSize(height);
    pWorld->geometry().text(position, OdGeVector3d(0.0, 0.0, 1.0), OdGeVector3d(1.0, 0.0, 0.0), text.c_str(), -1,
                            true, &style);
}

void OdGiDefaultContext::textExtentsBox(const OdGiTextStyleData* pStyle, const OdChar* msg, OdInt32 length,
                                        OdUInt32 flags, OdGePoint3d& min, OdGePoint3d& max,
                                        OdGePoint3d* pEndPos) const
{
    min = max = OdGePoint3d();
    if (pEndPos)
        *pEndPos = OdGePoint3d();
    if (!pStyle || !msg || length == 0)
        return;
    const OdGiTextExtentsKey key(*pStyle, msg, length, flags);
    OdGiTextExtents value;
    // A hit skips the drawing altogether. On a miss the text is drawn into a calculator on the
    // stack, and the box and pen position are stored for a later call with an equal key.
    if (!odgiTextExtentsCacheLookup(key, value)) {
        OdStaticRxObject<OdGiExtCalc> calc;
        calc.setContext(const_cast<OdGiDefaultContext*>(this));
        // Mirroring moves the box, not its size: text is measured unmirrored.
        OdGiTextStyleData style(*pStyle);
        style.setStyleFlag0x02(false);
        style.setVertical(false);  // flag 0x80, mirroring in x here
        OdGiWorldDraw* pCalcDraw = &calc;
        drawText(pCalcDraw, value.endPos, msg, length, &style, flags);
        OdGeExtents3d box;
        // A text without ink yields no box, and value keeps the min and max it started with. It is
        // still stored together with its end position, so a later lookup can find it without
        // drawing again.
        if (calc.getExtents(box)) {
            value.min = box.minPoint();
            value.max = box.maxPoint();
        }
        odgiTextExtentsCacheStore(key, value);
    }
    min = value.min;
    max = value.max;
    if (pEndPos)
        *pEndPos = value.endPos;
}

// Follows the same steps as textExtentsBox for one character, but goes through drawCharacter, so
// the single-character flag applies, and drops the pen position.
void OdGiDefaultContext::characterExtentsBox(const OdGiTextStyleData* pStyle, OdChar character, OdGePoint3d& min,
                                             OdGePoint3d& max) const
{
    min = max = OdGePoint3d();
    if (!pStyle)
        return;
    OdStaticRxObject<OdGiFastExtCalc> calc;
    calc.setContext(const_cast<OdGiDefaultContext*>(this));
    OdGiTextStyleData style(*pStyle);
    style.setStyleFlag0x02(false);
    style.setVertical(false);
    OdGePoint3d end;
    drawCharacter(&calc, end, character, &style);
    OdGeExtents3d box;
    calc.getExtents(box);
    if (box.isValidExtents()) {
        min = box.minPoint();
        max = box.maxPoint();
    }
}

OdDbStub* OdGiDefaultContext::idFromHandle(OdUInt64 handle) const
{
    // The lookup goes from the database to its object and on to that object's extension, and a
    // null at either step ends in the null id. pDb is tested first because the query is made on
    // that object.
    OdRxObject* pDb = odgiDatabaseObject(database());
    const OdDbBaseDatabasePEPtr pExtension = pDb ? OdDbBaseDatabasePE::query(pDb) : OdDbBaseDatabasePEPtr();
    return pExtension ? pExtension->getObjectId(pDb, handle) : nullptr;
}
