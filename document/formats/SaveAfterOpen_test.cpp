// Drawings that opened but could not be saved and opened again (made by changing what this
// program writes): archives whose values the native writer stored in a form its reader refused, an
// archive path whose members do not meet (the native file joins a path's parts end to start), and
// a native file holding a closed smoothed polygon of two points. Each is now refused, or opens,
// saves in both forms and opens again unchanged.
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/testing/DrawingRoundTrip.h"
#include "platform/testing/TestData.h"
#include "shapes/VxPolygonShape.h"

#include "platform/testing/gtest_wine.h"

namespace {

class CSaveAfterOpenDrawing : public CKestraneDoc {
public:
    int ShowMessage(UINT, UINT, LPCSTR) override { return IDOK; }
};

struct DamagedDrawing {
    const char* file;
    bool native;  // else the archive form
    const char* damage;
    bool opens;  // else refused
};

const DamagedDrawing kOpenedButNotReopened[] = {
    {"archive-dim-leader-minus1.bin", false, "a linear dimension's leader is -1", true},
    {"archive-dim-format-fields.bin", false, "leader -1, radius symbol -1, tolerance mode 255", true},
    {"archive-parallel-fill-colour.bin", false, "a parallel polygon's fill colour 0xFFFFFFFF", true},
    {"archive-path-splits-on-resave.bin", false, "a path's first edge ends a point away from the second", false},
    {"native-header-resave-refused.bin", true, "the 16-bit header word at offset 231", true},
};

TEST(SaveAfterOpen, DamagedDrawingsThatOpenSaveAndReopenEqual) {
    for (const DamagedDrawing& c : kOpenedButNotReopened) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        CSaveAfterOpenDrawing drawing;
        drawing.FillNewDocument(true);
        bool opened = false;
        try {
            if (c.native) {
                CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
                opened = drawing.ReadNativeFile(file);
            } else {
                LoadBytes(bytes, [&](CArchive& ar) { drawing.Serialize(ar); }, &drawing);
                opened = true;
            }
        } catch (CException* e) {
            e->Delete();
        }
        ASSERT_EQ(opened, c.opens);
        if (opened) {
            EXPECT_EQ(RoundTripDifferences(drawing), "");
        }
    }
}

// A smoothed polygon of too few points to curve has no outline, from which the files count its
// points: it is stored as the polygon it draws.
TEST(SaveAfterOpen, SmoothedPolygonsTooShortToCurveSaveAndReopen) {
    struct ShortPolygon {
        int32_t kind;
        int points;
        bool closed;
    };
    const ShortPolygon kShort[] = {
        {CVxPolygonShape::kSmoothedPolygon, 2, true},
        {CVxPolygonShape::kSmoothedPolygon, 2, false},
        {CVxPolygonShape::kSmoothedFreehand, 2, false},
        {CVxPolygonShape::kSmoothedFreehand, 2, true},
        {CVxPolygonShape::kSmoothedPolygon, 3, true},
    };
    for (const ShortPolygon& c : kShort) {
        SCOPED_TRACE(std::to_string(c.kind) + " kind, " + std::to_string(c.points) + " points" +
                     (c.closed ? ", closed" : ""));
        CSaveAfterOpenDrawing drawing;
        drawing.FillNewDocument(true);
        auto* polygon = new CVxPolygonShape(c.kind, c.points, c.closed);
        for (int i = 0; i < c.points; ++i) polygon->SetVertex(i, {i * 0x50000, (i % 2) * 0x30000});
        polygon->SetPen(drawing.m_pen);
        polygon->SetFill(drawing.m_fill);
        polygon->UpdateExtent();
        drawing.GetLayer(0)->m_shapes.AddHead(polygon);
        // Saved once, it must open again; what opened then survives saving in both forms.
        Bytes saved = DrawingNativeBytes(drawing);
        CMemFile file(saved.data(), static_cast<UINT>(saved.size()));
        CSaveAfterOpenDrawing opened;
        opened.FillNewDocument(true);
        ASSERT_TRUE(opened.ReadNativeFile(file));
        ASSERT_EQ(opened.GetLayer(0)->m_shapes.GetCount(), 1);
        EXPECT_EQ(RoundTripDifferences(opened), "");
    }
}

}  // namespace
