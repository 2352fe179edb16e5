// The first view's fillet and chamfer setup in the native and sibling headers: one range check
// takes it back in both readers, a setup stored all zero (a file written without a view) leaves
// the views' own, and what one form opens saves and opens again in the other.
#include "document/DrawingViewState.h"
#include "document/KestraneDoc.h"
#include "document/formats/DrawingFileDispatch.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/NativeHeader.h"
#include "document/formats/SiblingHeader.h"
#include "document/formats/StoredTrimSetups.h"
#include "document/testing/DrawingRoundTrip.h"
#include "platform/testing/TestData.h"
#include "shapes/TrimContext.h"

#include "platform/testing/gtest_wine.h"

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>

// Named, as the tests of a folder are built together.
namespace stored_trim_setups_test {

// A windowless first view that keeps a setup as the drawing view's contexts do.
class CTrimmingView : public CView, public CDrawingViewState {
public:
    void OnDraw(CDC*) override {}
    void GetScrollOffset(CPoint& out) const override { out = CPoint(0, 0); }
    bool GetTrimSetups(TrimSetups& out) const override {
        out = setups;
        return true;
    }
    void SetTrimSetups(const TrimSetups& in) override { setups = in; }
    TrimSetups setups{0x120000, CTrimContext::kAutomaticTrim, 1, 0x120000, 0x120000, CTrimContext::kAutomaticTrim};
};

// A drawing with a view, for as long as the test holds it.
struct ViewedDrawing {
    ViewedDrawing() {
        drawing.m_bAutoDelete = FALSE;
        drawing.FillNewDocument(true);
        drawing.AddView(&view);
    }
    ~ViewedDrawing() { drawing.RemoveView(&view); }
    CKestraneDoc drawing;
    CTrimmingView view;
};

bool operator==(const TrimSetups& a, const TrimSetups& b) {
    return a.filletRadius == b.filletRadius && a.filletMode == b.filletMode && a.filletShortArc == b.filletShortArc &&
           a.chamferDistance1 == b.chamferDistance1 && a.chamferDistance2 == b.chamferDistance2 &&
           a.chamferMode == b.chamferMode;
}

enum class Form { kNative, kSibling };

Bytes Save(CKestraneDoc& doc, Form form) {
    return form == Form::kNative ? DrawingNativeBytes(doc) : DrawingSiblingBytes(doc);
}

// Reads the file as a drawing opens, and hands what it held of its first view to the drawing's
// view as whoever shows the drawing does.
bool Open(CKestraneDoc& doc, Form form, Bytes bytes) {
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    const DrawingFileKind kind = form == Form::kNative ? DrawingFileKind::kNative : DrawingFileKind::kSibling;
    const DrawingFileRead read = ReadIdentifiedFile(doc, file, {kind, false});
    if (!read.outcome.IsRead()) return false;
    if (read.firstView) ApplyToDrawingViews(doc, *read.firstView);
    return true;
}

struct StoredCase {
    const char* name;
    StoredTrimSetups stored;
    bool taken;
};

const StoredCase kStored[] = {
    {"a new view's setup", {0x120000, 2, 1, 0x120000, 0x120000, 2}, true},
    {"manual fillet, no trim chamfer, larger arc", {0x73333, 1, 0, 0x73333, 0xE6666, 0}, true},
    {"chamfer distances of 0", {0x10000, 2, 1, 0, 0, 2}, true},
    {"the smallest radius", {1, 0, 1, 0x10000, 0x10000, 0}, true},
    {"the largest radius", {0x7FFFFFFF, 0, 1, 0x7FFFFFFF, 0x7FFFFFFF, 0}, true},
    {"all zero: written without a view", {0, 0, 0, 0, 0, 0}, true},
    {"fillet radius 0", {0, 2, 1, 0x73333, 0xE6666, 2}, false},
    {"fillet radius 0, all else zero but the flag", {0, 0, 1, 0, 0, 0}, false},
    {"negative fillet radius", {static_cast<int32_t>(0x80120000), 2, 1, 0x73333, 0xE6666, 2}, false},
    {"fillet radius -1", {-1, 2, 1, 0x10000, 0x10000, 2}, false},
    {"negative first chamfer distance", {0x10000, 2, 1, -1, 0x10000, 2}, false},
    {"negative second chamfer distance", {0x10000, 2, 1, 0x10000, -0x10000, 2}, false},
    {"fillet mode byte 3", {0x10000, 3, 1, 0x10000, 0x10000, 2}, false},
    {"fillet mode byte 5", {0x10000, 5, 1, 0x10000, 0x10000, 2}, false},
    {"fillet mode byte 255 (-1 with sign)", {0x10000, 255, 1, 0x10000, 0x10000, 2}, false},
    {"chamfer mode byte 255", {0x10000, 2, 1, 0x10000, 0x10000, 255}, false},
    {"chamfer mode byte 128", {0x10000, 2, 1, 0x10000, 0x10000, 128}, false},
};

TEST(StoredTrimSetups, OneRangeTakesThemBack) {
    for (const StoredCase& c : kStored) {
        SCOPED_TRACE(c.name);
        std::optional<TrimSetups> out;
        EXPECT_EQ(TakeStoredTrimSetups(c.stored, out), c.taken);
        if (!c.taken) {
            EXPECT_FALSE(out.has_value());
            continue;
        }
        const bool allZero = c.stored.filletRadius == 0;
        ASSERT_EQ(out.has_value(), !allZero);
        if (allZero) continue;
        // Stored again as taken, it comes back the same.
        std::optional<TrimSetups> again;
        ASSERT_TRUE(TakeStoredTrimSetups(StoreTrimSetups(*out), again));
        ASSERT_TRUE(again.has_value());
        EXPECT_TRUE(*again == *out);
        EXPECT_EQ(out->filletMode, 2 - c.stored.filletMode);
        EXPECT_EQ(out->chamferMode, 2 - c.stored.chamferMode);
    }
}

// Any arc-choice byte other than 0 is the smaller arc, and is stored back as 1 by both writers.
TEST(StoredTrimSetups, TheArcChoiceIsStoredAsOneOrZero) {
    for (const uint8_t flag : {uint8_t{1}, uint8_t{2}, uint8_t{0x80}, uint8_t{0xFF}}) {
        SCOPED_TRACE(int{flag});
        std::optional<TrimSetups> out;
        ASSERT_TRUE(TakeStoredTrimSetups({0x10000, 2, flag, 0, 0, 2}, out));
        ASSERT_TRUE(out.has_value());
        EXPECT_EQ(out->filletShortArc, 1);
        TrimSetups odd = *out;
        odd.filletShortArc = flag;
        EXPECT_EQ(StoreTrimSetups(odd).filletShortArc, 1);
    }
}

// Every one-byte change of the sibling header's setup bytes (490 to 505) is refused, or taken by
// the native header as well, and what is taken is stored back by both into what it came from.
TEST(StoredTrimSetups, EveryOneByteChangeOfTheSiblingSetupIsTakenAlikeByBothHeaders) {
    SiblingHeaderImage sound;
    sound.filletRadius = 0x120000;
    sound.filletMode = 2;
    sound.filletShortArc = 1;
    sound.chamferDistance1 = 0x73333;
    sound.chamferDistance2 = 0xE6666;
    sound.chamferMode = 0;
    constexpr size_t kFirst = offsetof(SiblingHeaderImage, filletRadius);
    int refused = 0;
    for (size_t at = kFirst; at < sizeof(SiblingHeaderImage); ++at) {
        for (int value = 0; value < 256; ++value) {
            SiblingHeaderImage image = sound;
            reinterpret_cast<uint8_t*>(&image)[at] = static_cast<uint8_t>(value);
            std::optional<TrimSetups> sibling;
            const bool siblingTaken = SiblingHeaderTrimSetups(image, sibling);
            uint8_t native[kNativeHeaderSize] = {};
            std::memcpy(native + 504, &image.filletRadius, 4);
            native[508] = image.filletMode;
            native[509] = image.filletShortArc;
            std::memcpy(native + 510, &image.chamferDistance1, 4);
            std::memcpy(native + 514, &image.chamferDistance2, 4);
            native[518] = image.chamferMode;
            std::optional<TrimSetups> fromNative;
            const bool nativeTaken = NativeHeaderTrimSetups(native, fromNative);
            ASSERT_EQ(siblingTaken, nativeTaken) << "byte " << at << " = " << value;
            if (!siblingTaken) {
                ++refused;
                continue;
            }
            ASSERT_TRUE(sibling.has_value());
            ASSERT_TRUE(*sibling == *fromNative);
            // What the view now holds is stored and taken back unchanged.
            std::optional<TrimSetups> back;
            ASSERT_TRUE(TakeStoredTrimSetups(StoreTrimSetups(*sibling), back));
            ASSERT_TRUE(back.has_value() && *back == *sibling) << "byte " << at << " = " << value;
        }
    }
    // The mode bytes take 3 values of 256, the sign bytes of the lengths 128.
    EXPECT_EQ(refused, 2 * 253 + 3 * 128 + 1);
}

// The same setup goes from each form to the other through a view, and comes back equal.
TEST(StoredTrimSetups, ASetupOpenedFromEitherFormSavesInBothAndComesBackEqual) {
    const TrimSetups set{0x73333, CTrimContext::kManualTrim, 0, 0, 0xE6666, CTrimContext::kLeaveLine};
    for (const Form first : {Form::kNative, Form::kSibling}) {
        for (const Form second : {Form::kNative, Form::kSibling}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(first)) + " then " + std::to_string(static_cast<int>(second)));
            ViewedDrawing source;
            source.view.setups = set;
            ViewedDrawing opened;
            ASSERT_TRUE(Open(opened.drawing, first, Save(source.drawing, first)));
            EXPECT_TRUE(opened.view.setups == set);
            const Bytes saved = Save(opened.drawing, second);
            ViewedDrawing reopened;
            ASSERT_TRUE(Open(reopened.drawing, second, saved));
            EXPECT_TRUE(reopened.view.setups == set);
            EXPECT_EQ(Save(reopened.drawing, second), saved);
        }
    }
}

// A file written without a view stores the setup all zero: opening it leaves the view's own.
TEST(StoredTrimSetups, AFileWrittenWithoutAViewLeavesTheViewsSetup) {
    for (const Form form : {Form::kNative, Form::kSibling}) {
        SCOPED_TRACE(static_cast<int>(form));
        CKestraneDoc viewless;
        viewless.m_bAutoDelete = FALSE;
        viewless.FillNewDocument(true);
        const Bytes saved = Save(viewless, form);
        ViewedDrawing opened;
        const TrimSetups own{0x50000, CTrimContext::kManualTrim, 0, 0x30000, 0x40000, CTrimContext::kLeaveLine};
        opened.view.setups = own;
        ASSERT_TRUE(Open(opened.drawing, form, saved));
        EXPECT_TRUE(opened.view.setups == own);
    }
}

struct DamagedSetup {
    const char* file;
    Form form;
    const char* damage;
    bool opens;
};

const DamagedSetup kDamagedSetups[] = {
    {"sibling-fillet-mode-byte-5.bin", Form::kSibling, "fillet mode byte 5", false},
    {"sibling-fillet-radius-negative.bin", Form::kSibling, "a negative fillet radius", false},
    {"sibling-chamfer-mode-byte-255.bin", Form::kSibling, "chamfer mode byte 255", false},
    {"sibling-fillet-radius-zero.bin", Form::kSibling, "the sound setup the three above change", true},
    {"native-fillet-radius-zero.bin", Form::kNative, "a fillet radius of 0", false},
};

// Each is refused before the document or its view changes, or opens into a view whose setup
// saves in both forms and comes back.
TEST(StoredTrimSetups, DamagedSetupsAreRefusedWithTheirDrawing) {
    for (const DamagedSetup& c : kDamagedSetups) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        const Bytes bytes = ReadTestData("document/formats", c.file);
        ASSERT_FALSE(bytes.empty());
        ViewedDrawing opened;
        const TrimSetups own{0x50000, CTrimContext::kManualTrim, 0, 0x30000, 0x40000, CTrimContext::kLeaveLine};
        opened.view.setups = own;
        ASSERT_EQ(Open(opened.drawing, c.form, bytes), c.opens);
        if (!c.opens) {
            EXPECT_TRUE(opened.view.setups == own);
            continue;
        }
        const TrimSetups taken = opened.view.setups;
        for (const Form form : {Form::kNative, Form::kSibling}) {
            ViewedDrawing reopened;
            ASSERT_TRUE(Open(reopened.drawing, form, Save(opened.drawing, form)));
            EXPECT_TRUE(reopened.view.setups == taken);
            EXPECT_EQ(Save(reopened.drawing, form), Save(opened.drawing, form));
        }
    }
}

}  // namespace stored_trim_setups_test
