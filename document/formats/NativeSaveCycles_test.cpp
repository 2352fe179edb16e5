// Open, then Save without a change, must give the file that was opened, however often: every
// shape class, turned by angles whose sines and cosines are not exact, saved and opened three
// times over.
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/QuietPromptsTest.h"
#include "document/testing/ShapeKindCases.h"
#include "shapes/VxShape.h"
#include "shapes/testing/RecordTesting.h"

#include "platform/testing/gtest_wine.h"

#include <algorithm>
#include <string>

namespace {

Bytes Save(CKestraneDoc& doc) {
    CMemFile file;
    WriteNativeFile(doc, file);
    return Contents(file);
}

bool Load(CKestraneDoc& doc, const Bytes& bytes) {
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return ReadNativeFile(doc, file).IsRead();
}

// Where two files first differ, or their common length when one is the other's beginning.
std::ptrdiff_t FirstDifference(const Bytes& a, const Bytes& b) {
    const size_t n = std::min(a.size(), b.size());
    return std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin()).first - a.begin();
}

}  // namespace

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using NativeSaveCycles = QuietPromptsTest;

TEST_F(NativeSaveCycles, EveryShapeTurnedOrNotSavesTheBytesItWasOpenedFrom) {
    for (const ShapeKindCase& shapeCase : ShapeKindCases()) {
        for (int32_t angle : kTurnAngles) {
            SCOPED_TRACE(std::string(shapeCase.name) + " turned by " + std::to_string(angle / 65536.0));
            CKestraneDoc source;
            source.FillNewDocument(true);
            CVxShape* shape = shapeCase.make();
            if (angle != 0) shape->Rotate(angle, 0, nullptr);
            source.GetLayer(0)->AddShape(shape);
            Bytes saved = Save(source);
            for (int cycle = 1; cycle <= 3; ++cycle) {
                SCOPED_TRACE("cycle " + std::to_string(cycle));
                CKestraneDoc opened;
                opened.FillNewDocument(true);
                ASSERT_TRUE(Load(opened, saved));
                ASSERT_EQ(opened.GetLayer(0)->GetShapes().GetCount(), 1);
                const Bytes again = Save(opened);
                EXPECT_EQ(again.size(), saved.size());
                EXPECT_EQ(FirstDifference(again, saved), static_cast<std::ptrdiff_t>(std::min(again.size(), saved.size())));
                if (again != saved) break;
                saved = again;
            }
        }
    }
}
