// One drawing context draws a whole layer, shape after shape: nothing one shape selects (a dash,
// a thick or patterned pen, a fill) may change how the next one looks. Every pen and fill kind is
// drawn after every other, and the second shape is compared with itself drawn alone.
#include "shapes/DrawingContext.h"

#include "shapes/Mapper.h"
#include "shapes/VxRectangle.h"
#include "shapes/testing/TestShapeDocument.h"

#include "platform/mfc/GdiplusSession.h"
#include "platform/testing/DibSurface.h"
#include "platform/testing/gtest_wine.h"

#include <memory>
#include <string>
#include <vector>

// Named, not anonymous: batched with other pixel tests, its helpers hide theirs instead of clashing.
namespace drawing_sequence {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kGreen = RGB(0, 160, 0);

constexpr LongPoint P(int x, int y) { return {x << 16, y << 16}; }

struct PenCase {
    const char* name;
    uint8_t kind;  // 2 takes the pattern or the gradient given by value (0 or 1)
    intptr_t value;
    uint8_t width;
    uint8_t dash;
    int opacity;
};
struct FillCase {
    const char* name;
    uint8_t kind;
    intptr_t value;
    int opacity;
};

const PenCase kPens[] = {
    {"no pen", kKindNone, 0, 1, 0, 255},
    {"thin solid", kKindColor, kBlue, 0, 0, 255},
    {"thin dash 3", kKindColor, kBlue, 0, 3, 255},
    {"thick solid", kKindColor, kBlue, 4, 0, 255},
    {"thick dash 3", kKindColor, kBlue, 4, 3, 255},
    {"thick dash 1", kKindColor, kGreen, 3, 1, 255},
    {"translucent thick", kKindColor, kBlue, 3, 0, 128},
    {"translucent dashed", kKindColor, kGreen, 3, 3, 128},
    {"pattern", kKindPacked, 0, 3, 0, 255},
    {"pattern dashed", kKindPacked, 0, 3, 3, 255},
    {"gradient", kKindPacked, 1, 3, 0, 255},
};
const FillCase kFills[] = {
    {"no fill", kKindNone, 0, 255},
    {"red", kKindColor, kRed, 255},
    {"translucent green", kKindColor, kGreen, 100},
    {"pattern", kKindPacked, 0, 255},
    {"gradient", kKindPacked, 1, 255},
};

class DrawingContextSequenceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_gdiplus.Startup(); }

    void SetUp() override {
        m_items[0] = document.AddPattern(2, 2, {kBlue, kWhite, kWhite, kRed});
        m_items[1] = document.AddGradient(kRed, kBlue, 45.0);
    }

    // A 16-point rectangle with its top-left corner at (x, y), turned a little so that every
    // side is a slanted segment.
    std::unique_ptr<CVxRectangle> Rect(int x, int y, const PenCase& pen, const FillCase& fill) {
        auto rect = std::make_unique<CVxRectangle>(CVxRectangle::kCornerKind);
        const int32_t angle = 10 << 16;
        const LongPoint origin = P(x, y);
        const LongPoint frame[4] = {P(x, y), P(x + 16, y), P(x + 16, y + 16), P(x, y + 16)};
        for (int i = 0; i < 4; ++i) rect->SetVertex(i, RotatePoint(frame[i], angle, origin));
        rect->SetAngle(angle);
        PenModel* p = rect->GetPen();
        p->kind = pen.kind;
        p->value = pen.kind == kKindPacked ? m_items[pen.value] : pen.value;
        p->width = pen.width;
        p->style = static_cast<uint8_t>(0x10 | pen.dash);
        p->opacity = pen.opacity;
        rect->SetFill(FillModel(fill.kind, fill.kind == kKindPacked ? m_items[fill.value] : fill.value, fill.opacity));
        rect->UpdateExtent();
        return rect;
    }

    static GdiplusSession s_gdiplus;
    CMapper mapper;
    CTestShapeDocument document;
    intptr_t m_items[2]{};
};
GdiplusSession DrawingContextSequenceTest::s_gdiplus;

TEST_F(DrawingContextSequenceTest, EveryShapeLooksTheSameAfterAnyOther) {
    struct Style {
        const PenCase* pen;
        const FillCase* fill;
        std::string Name() const { return std::string(pen->name) + " / " + fill->name; }
    };
    std::vector<Style> styles;
    for (const PenCase& pen : kPens)
        for (const FillCase& fill : kFills) styles.push_back({&pen, &fill});

    // Each style drawn alone on the right half, once.
    std::vector<std::unique_ptr<DibSurface>> alone;
    for (const Style& s : styles) {
        alone.push_back(std::make_unique<DibSurface>(64, 32));
        auto shape = Rect(38, 4, *s.pen, *s.fill);
        CDrawingContext dc(&alone.back()->Dc(), &mapper, &document);
        shape->Draw(dc);
    }
    ASSERT_GT(alone[1 * 5 + 1]->CountPixels(kRed), 100);  // a thin pen over a red fill: a filled shape

    DibSurface surface(64, 32);
    DibSurface firstOnly(64, 32);
    int failures = 0;
    for (const Style& before : styles) {
        auto first = Rect(4, 4, *before.pen, *before.fill);
        firstOnly.Clear(kWhite);
        {
            CDrawingContext dc(&firstOnly.Dc(), &mapper, &document);
            first->Draw(dc);
        }
        for (size_t i = 0; i < styles.size() && failures < 5; ++i) {
            auto second = Rect(38, 4, *styles[i].pen, *styles[i].fill);
            surface.Clear(kWhite);
            {
                CDrawingContext dc(&surface.Dc(), &mapper, &document);
                first->Draw(dc);
                second->Draw(dc);
            }
            int differences = 0;
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 64; ++x) {
                    const COLORREF want = x < 32 ? firstOnly.Pixel(x, y) : alone[i]->Pixel(x, y);
                    if (surface.Pixel(x, y) != want) ++differences;
                }
            if (differences != 0) {
                ++failures;
                ADD_FAILURE() << styles[i].Name() << " after " << before.Name() << ": " << differences
                              << " pixels differ";
            }
        }
    }
}

}  // namespace drawing_sequence
