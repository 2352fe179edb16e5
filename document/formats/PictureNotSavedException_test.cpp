// A drawing that holds a picture no drawing file holds (its rows past a pixel block's 16,383
// bytes) is not saved, and the save says which picture and why in both forms, never that an
// unknown error occurred; the file that was there stays as it was.
#include "document/formats/PictureNotSavedException.h"

#include "document/formats/DrawingFileForms.h"
#include "document/formats/SiblingDrawingWriter.h"
#include "document/testing/TestFiles.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/DibTesting.h"
#include "shapes/VxBitmap.h"

#include "platform/testing/gtest_wine.h"

#include <functional>
#include <string>
#include <vector>

namespace {

TEST(PictureNotSaved, ASaveOfAPictureTooWideForAFileNamesThePictureAndWhy) {
    TestWinApp app;
    TempFolder folder;
    CTestKestraneDoc doc;
    doc.MakeNewDrawing();
    // 16,384 pixels of 8 bits a row: one byte more than a pixel block's row holds.
    HBITMAP wide = MakeSection(16384, 2, 8, std::vector<uint8_t>(16384 * 2, 1), {{0, 0, 0, 0}, {40, 80, 160, 0}});
    ASSERT_NE(wide, nullptr);
    auto* shape = new CVxBitmap(RECT{0, 0, 16384, 2}, LongRect(0, 0, 16384 << 16, 2 << 16), wide);
    shape->UpdateExtent();
    doc.AddShape(shape, nullptr);
    const struct {
        const char* name;
        std::function<bool(CKestraneDoc&, const std::string&)> save;
    } forms[] = {
        {"native.k55", [](CKestraneDoc& d, const std::string& p) { return WriteNativeDrawing(d, p.c_str()); }},
        {"sibling.bvx", [](CKestraneDoc& d, const std::string& p) { return WriteSiblingDrawing(d, p.c_str()); }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        const std::string path = folder.Path(form.name);
        WriteBytes(path, "what was there");
        doc.messages.clear();
        EXPECT_FALSE(form.save(doc, path));
        EXPECT_EQ(doc.prompts.Texts(),
                  std::vector<std::string>{path +
                                           " cannot be saved: it holds a picture of 16384 x 2 pixels at 8 bits a "
                                           "pixel, larger than a drawing file holds."});
        EXPECT_EQ(ReadBytes(path), "what was there");
    }
    EXPECT_TRUE(app.m_messages.empty());
}

}  // namespace
