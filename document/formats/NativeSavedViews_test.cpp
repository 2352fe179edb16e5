// The saved views of a native drawing ("VIEW" 1): written only when the drawing has some, read
// back equal, and refused when the resource's count or element size does not fit its data.
#include "document/KestraneDoc.h"
#include "document/Zoom.h"
#include "document/formats/DrawingFileForms.h"
#include "document/testing/QuietPromptsTest.h"

#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstring>
#include <string>

namespace native_saved_view_tests {

Bytes Save(CKestraneDoc& doc) {
    CMemFile file;
    WriteNativeFile(doc, file);
    Bytes out(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position at the end of the memory file. Without this rewind Read would
    // return nothing and the buffer would stay all zeros.
    file.SeekToBegin();
    file.Read(out.data(), static_cast<UINT>(out.size()));
    return out;
}

bool Load(CKestraneDoc& doc, const Bytes& bytes) {
    // The memory file works directly on the buffer it is given and takes no const one, so it gets
    // a copy. The copy is declared first and so outlives the file that points into it.
    Bytes copy(bytes);
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return ReadNativeFile(doc, file).IsRead();
}

uint32_t Big32(const Bytes& b, size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// The offset of the data of the first entry of that type and id, or 0.
size_t EntryData(const Bytes& b, const char* type, uint16_t id) {
    // The last 28 bytes are a trailer, whose first four give the distance from the end of the file
    // back to the first entry.
    size_t at = b.size() - Big32(b, b.size() - 28);
    const size_t end = b.size() - 28;
    while (at + 16 <= end) {
        // An entry's head is 16 bytes: its whole size at 0, the type at 8, the id at 12 and, at
        // 15, the number of bytes between the head and the data.
        if (std::memcmp(&b[at + 8], type, 4) == 0 && ((b[at + 12] << 8) | b[at + 13]) == id) {
            return at + 16 + b[at + 15];
        }
        at += Big32(b, at);
    }
    // A 16-byte head precedes every entry's data, so 0 cannot be a real offset and is free to mean
    // "not found".
    return 0;
}

// The view is handed to the document and not deleted here.
void AddView(CKestraneDoc& doc, const char* name, int32_t shortcut, int32_t x, int32_t y, int16_t zoom) {
    auto* view = new CSavedView;
    view->m_name = name;
    view->m_shortcut = shortcut;
    view->m_scrollX = x;
    view->m_scrollY = y;
    view->m_zoomCode = zoom;
    doc.AddSavedView(view);
}

// The drawings' messages are answered unseen: these tests are of what the drawings do.
using NativeSavedViews = QuietPromptsTest;

TEST_F(NativeSavedViews, TwoViewsComeBackEqual) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    AddView(source, "North elevation", 3, 144, 2048, EncodeZoom(2, 0.0));
    AddView(source, "Whole sheet", 0, 0, 17, EncodeZoom(-2, 0.3));
    const Bytes bytes = Save(source);

    const size_t data = EntryData(bytes, "VIEW", 1);
    ASSERT_NE(data, 0u);
    EXPECT_EQ(bytes[data + 7], 2);            // the count
    EXPECT_EQ(Big32(bytes, data + 8), 38u);   // the element size
    EXPECT_EQ(bytes[data + 23], 30);          // the list kind
    // The elements start 30 bytes into the data. Each holds a length byte and room for 29
    // characters, then the shortcut at 30 and the two scroll positions at 32 and 34.
    const size_t first = data + 30;
    EXPECT_EQ(bytes[first], 15);              // the name's length
    EXPECT_EQ(bytes[first + 30], '7');        // shortcut 3 is Ctrl+7
    EXPECT_EQ((bytes[first + 32] << 8) | bytes[first + 33], 2048);  // vertical first
    EXPECT_EQ((bytes[first + 34] << 8) | bytes[first + 35], 144);

    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, bytes));
    ASSERT_EQ(target.GetSavedViews().GetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CSavedView& want = *source.GetSavedViews().GetAt(i);
        const CSavedView& got = *target.GetSavedViews().GetAt(i);
        EXPECT_EQ(got.m_name, want.m_name);
        EXPECT_EQ(got.m_shortcut, want.m_shortcut);
        EXPECT_EQ(got.m_scrollX, want.m_scrollX);
        EXPECT_EQ(got.m_scrollY, want.m_scrollY);
        EXPECT_EQ(got.m_zoomCode, want.m_zoomCode);
    }
    // Saving what was read must give the same bytes, which also covers parts of the file that the
    // field checks above do not look at.
    EXPECT_EQ(Save(target), bytes);
}

TEST_F(NativeSavedViews, NamesAndScrollPositionsAreCutToTheirFields) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    const std::string longName(40, 'n');
    // One value is past the 16-bit field and one exactly at its limit. 70000 must stop at 65535
    // and not wrap to 4464, and 65535 must come back unsigned, not as -1.
    AddView(source, longName.c_str(), 1, 70000, 65535, 0);
    CKestraneDoc target;
    target.FillNewDocument(true);
    ASSERT_TRUE(Load(target, Save(source)));
    ASSERT_EQ(target.GetSavedViews().GetCount(), 1);
    EXPECT_EQ(target.GetSavedViews().GetAt(0)->m_name, CString(longName.substr(0, 29).c_str()));
    EXPECT_EQ(target.GetSavedViews().GetAt(0)->m_scrollX, 65535);
    EXPECT_EQ(target.GetSavedViews().GetAt(0)->m_scrollY, 65535);
}

// A file without the resource says nothing about views, so reading it must leave the target's own
// list alone instead of emptying it.
TEST_F(NativeSavedViews, ADrawingWithoutViewsWritesNoneAndReadingItKeepsTheDocuments) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    const Bytes bytes = Save(source);
    EXPECT_EQ(EntryData(bytes, "VIEW", 1), 0u);
    CKestraneDoc target;
    target.FillNewDocument(true);
    AddView(target, "kept", 2, 1, 2, 3);
    ASSERT_TRUE(Load(target, bytes));
    ASSERT_EQ(target.GetSavedViews().GetCount(), 1);
    EXPECT_EQ(target.GetSavedViews().GetAt(0)->m_name, CString("kept"));
}

TEST_F(NativeSavedViews, AnyShortcutByteButADigitFiveToNineIsNone) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    AddView(source, "v", 1, 0, 0, 0);
    const Bytes good = Save(source);
    // The first 30 skips to the first element, the second skips its name field.
    const size_t shortcutAt = EntryData(good, "VIEW", 1) + 30 + 30;
    // '4' and ':' are the characters just outside '5' to '9'. A digit stands for its value less 4,
    // so '9' reads as shortcut 5.
    for (const uint8_t stored : {uint8_t{'4'}, uint8_t{':'}, uint8_t{1}, uint8_t{0xFF}, uint8_t{'9'}}) {
        SCOPED_TRACE(stored);
        Bytes bytes = good;
        bytes[shortcutAt] = stored;
        CKestraneDoc target;
        target.FillNewDocument(true);
        ASSERT_TRUE(Load(target, bytes));
        ASSERT_EQ(target.GetSavedViews().GetCount(), 1);
        EXPECT_EQ(target.GetSavedViews().GetAt(0)->m_shortcut, stored == '9' ? 5 : 0);
    }
}

TEST_F(NativeSavedViews, ACountOrElementSizeThatDoesNotFitIsRefused) {
    CKestraneDoc source;
    source.FillNewDocument(true);
    AddView(source, "a", 1, 0, 0, 0);
    AddView(source, "b", 2, 0, 0, 0);
    const Bytes good = Save(source);
    const size_t data = EntryData(good, "VIEW", 1);
    // Each case overwrites bytes in place, so the file's length and its other offsets stay right.
    // Sizes 12 and 0 would pass a plain check of count times size against the data (24 and 0 of 76
    // bytes), so the size itself has to be judged; 39 needs 78 bytes and overruns.
    const struct {
        const char* name;
        size_t at;
        Bytes bytes;
    } cases[] = {
        {"count 5000 with two elements", data + 6, {0x13, 0x88}},
        {"element size 12", data + 8, {0, 0, 0, 12}},
        {"element size 0", data + 8, {0, 0, 0, 0}},
        {"element size 39 for two of 38", data + 8, {0, 0, 0, 39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bad = good;
        std::copy(c.bytes.begin(), c.bytes.end(), bad.begin() + static_cast<std::ptrdiff_t>(c.at));
        CKestraneDoc target;
        target.FillNewDocument(true);
        // A refused file must leave the document's views as they were, which this one shows.
        AddView(target, "kept", 0, 0, 0, 0);
        EXPECT_FALSE(Load(target, bad));
        ASSERT_EQ(target.GetSavedViews().GetCount(), 1);
        EXPECT_EQ(target.GetSavedViews().GetAt(0)->m_name, CString("kept"));
    }
}

}  // namespace native_saved_view_tests
