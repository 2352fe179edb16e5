// The stroke-font glyph engine over arbitrary fonts: the bytes give a shape table, the program
// bytes, kind flags, a scale-base pair and a second font, then several codes are drawn with
// every variant of the rendering flags, through a sequence handle with a scale pair, into a
// conveyor geometry and through draw objects of both regeneration kinds. A program may fail
// only by reading past its bytes (eInvalidIndex); every record handed out is whole.
#include "FuzzInput.h"

#include "ge/OdGeVector2d.h"
#include "gi/context/ShapeFont.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "gi/testing/RecordingWorldDraw.h"
#include "runtime/OdError.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Nesting runs up to four levels of programs inside one another, so the work grows with the
// cube of the program bytes: a few hundred bytes keep every run short.
constexpr size_t kMaxProgramBytes = 160;
constexpr unsigned kMaxShapes = 16;

const double kScales[] = {1.0, 0.5, 2.0, 0.0, -1.0, 1e300, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};

// Codes near the ones programs name, so that subshapes and "?" are often found.
OdUInt16 takeCode(FuzzInput& in)
{
    const uint8_t low = in.take<uint8_t>();
    return (low & 0x80) ? OdUInt16(0x8100 | (low & 0x7F)) : OdUInt16(low);
}

ShapeFontPtr takeFont(FuzzInput& in)
{
    ShapeFontPtr font = ShapeFont::createObject();
    font->setKindFlags(in.take<uint32_t>());
    font->setReportedHeight(kScales[in.takeBelow(8)] * 10.0);
    font->setDecorationHeight(in.take<uint8_t>());
    const uint8_t xBase = in.take<uint8_t>();
    font->setScaleBases(xBase, in.take<uint8_t>());
    const unsigned shapes = in.takeBelow(kMaxShapes + 1);
    OdUInt16 codes[kMaxShapes];
    for (unsigned i = 0; i < shapes; ++i)
        codes[i] = takeCode(in);
    const std::string bytes = in.takeBytes(in.take<uint8_t>() % (kMaxProgramBytes + 1));
    font->setProgramBytes(reinterpret_cast<const OdUInt8*>(bytes.data()), OdUInt32(bytes.size()));
    for (unsigned i = 0; i < shapes; ++i)
        font->setShape(codes[i], OdUInt32(in.take<uint8_t>() % (bytes.size() + 1)));
    return font;
}

void checkWhole(const ShapeGlyph& glyph)
{
    OdUInt32 total = 0;
    for (OdInt32 count : glyph.strokes.counts()) {
        FUZZ_CHECK(count >= 2);
        total += OdUInt32(count);
    }
    FUZZ_CHECK(total == glyph.strokes.points().size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzInput in(data, size);
    ShapeFontPtr font = takeFont(in);
    if (in.takeBool()) {
        ShapeFontPtr second = takeFont(in);
        font->setSecondFont(second);
    }
    SequenceHandlePtr handle = font->createSequenceHandle();
    const double scaleX = kScales[in.takeBelow(8)];
    const double scaleY = kScales[in.takeBelow(8)];
    const unsigned codes = 1 + in.takeBelow(6);
    const OdUInt16 variants[] = {0, 0x02, 0x40, 0x42, 0x04 | 0x08 | 0x200};
    RecordingWorldDraw draw;
    for (unsigned c = 0; c < codes; ++c) {
        const OdUInt16 code = takeCode(in);
        for (OdUInt16 flags : variants) {
            OdGiTextRenderState state;
            state.flags = flags;
            state.tracking = kScales[in.takeBelow(8)];
            for (int pass = 0; pass < 4; ++pass) {
                handle->scaleX = scaleX;
                handle->scaleY = scaleY;
                SequenceHandle* pHandle = (pass & 1) ? handle.get() : nullptr;
                try {
                    OdGeVector2d advance;
                    if (pass < 2) {
                        font->drawGlyph(code, advance, odgiEmptyGeometry(), state, pHandle);
                    } else {
                        draw.kind = pass == 2 ? 2 : 7;
                        draw.recorder.primitives.clear();
                        font->drawGlyph(code, advance, draw, state, pHandle);
                    }
                    OdInt32 result = 0;
                    ShapeGlyph own;
                    if (const ShapeGlyph* glyph = font->glyph(code, state, pass == 3, pHandle, own, &result))
                        checkWhole(*glyph);
                    FUZZ_CHECK(result == kShapeOk || result == kShapeNotFound);
                } catch (const OdError& e) {
                    FUZZ_CHECK(e.code() == eInvalidIndex);
                }
            }
        }
    }
    return 0;
}
