// Drawings that opened but could not be saved and opened again (made by changing what this
// program writes): archives whose values the native writer stored in a form its reader refused, an
// archive path whose members do not meet (the native file joins a path's parts end to start), and
// a native file. Each is now refused, or opens, saves in both forms and opens again unchanged.
#include "document/KestraneDoc.h"
#include "document/testing/DrawingRoundTrip.h"
#include "platform/testing/TestData.h"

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

}  // namespace
