// The value records' readers fed mutated streams: pens, fills, texts, parallel lines, packed
// bitmaps, packed items and gradients are refused with the framework's exceptions, never with a
// crash, a hang or a memory blow-up, and hold no GDI object afterwards. What reads soundly is used
// as the program would: copied, turned into bitmaps, hashed.
#include "shapes/BitmapUtilities.h"
#include "shapes/FillModel.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/ParallelModel.h"
#include "shapes/PenModel.h"
#include "shapes/TextModel.h"
#include "shapes/VxBitmap.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxParallelLine.h"
#include "shapes/VxParallelPolygon.h"
#include "platform/mfc/GlobalBlock.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/DibTesting.h"
#include "platform/testing/GdiObjectCount.h"
#include "shapes/testing/TestShapeDocument.h"

#include "platform/testing/gtest_wine.h"

#include <afxcoll.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kQuickInputs = 2000;

// Stores one sound stream with write, then has read take damaged variants of it. The two must
// handle the same records in the same order, and read must free each GDI object it makes, even
// when it throws, because the process's object count is compared after the inputs.
template <typename Write, typename Read>
void ExpectSoundRefusals(const char* reader, Write&& write, Read&& read) {
    auto doc = std::make_unique<CTestShapeDocument>();
    const Bytes sound = StoreBytes(write, doc.get());
    // Once soundly first: what the system keeps from its first use of a kind of drawing is no leak.
    LoadBytes(sound, read, doc.get());
    // The caller's sample records already exist here, so their bitmaps belong to the baseline and
    // do not count as left over.
    const DWORD gdi = ProcessGdiObjectCount();
    const MutationRun run = RunMutatedInputs(reader, sound, read, MutationInputCount(kQuickInputs), MutationSeed(),
                                             doc.get(), [before = gdi]() mutable {
                                                 // The callback keeps its own running count, so a
                                                 // leak is reported once, against the input that
                                                 // caused it. From 40 objects, a rise to 42 reports 2
                                                 // left; if the next input also ends at 42, it
                                                 // reports nothing.
                                                 const DWORD now = ProcessGdiObjectCount();
                                                 const DWORD was = before;
                                                 before = now;
                                                 return now == was ? std::string()
                                                                   : std::to_string(now - was) + " GDI objects left";
                                             });
    for (const std::string& fault : run.faults) ADD_FAILURE() << fault;
    // A run in which nothing was refused would not show that the mutations reach the reader's
    // checks.
    EXPECT_GT(run.refused, 0);
    EXPECT_EQ(ProcessGdiObjectCount(), gdi);
}

// Uses a bitmap as the program does with a pattern, then lets it go.
void UseBitmap(HBITMAP bitmap) {
    // A damaged record can still read soundly and yet hold no bitmap, so null is not a failure
    // here.
    if (bitmap == nullptr) return;
    HashBitmapBits(bitmap);
    ::DeleteObject(bitmap);
}

TEST(MutatedRecords, Pens) {
    PenModel colour;
    colour.ends = 0x21;
    PenModel pattern;
    // Two 8-bit pixels fill two bytes, and the row is padded to four, as DIB rows must be. The
    // second pen puts a bitmap into the stream beside the first one's plain colour.
    pattern.AdoptBitmap(MakeSection(2, 1, 8, {1, 0, 0, 0}, {{0, 0, 0, 0}, {10, 20, 30, 0}}));
    ExpectSoundRefusals("pen", [&](CArchive& ar) { ar << colour << pattern; },
                        [](CArchive& ar) {
                            PenModel a, b;
                            ar >> a >> b;
                            const PenModel copy(b);
                            // UseBitmap deletes what it is given, so it gets a fresh duplicate.
                            // Passing the pen's own handle would free a bitmap the pen still owns.
                            UseBitmap(CopyBitmapToDIBSection(copy.GetBitmap()));
                        });
}

TEST(MutatedRecords, FillsTextsAndParallelLines) {
    const FillModel colour(1, RGB(1, 2, 3), 128);
    // For kind 3 the value is the bitmap's handle as an integer. The fill owns it from here on, so
    // the test does not delete it.
    const FillModel pattern(3, reinterpret_cast<intptr_t>(MakeSolidDib(4, 2, 0x445566)));
    const TextModel text;
    const ParallelModel parallel(1);
    // Four records share one stream, so damage that changes how much one reader consumes also
    // makes the later readers start at the wrong place.
    ExpectSoundRefusals("fill-text-parallel", [&](CArchive& ar) { ar << colour << pattern << text << parallel; },
                        [](CArchive& ar) {
                            FillModel a, b;
                            TextModel t;
                            ParallelModel p;
                            ar >> a >> b >> t >> p;
                            const FillModel copy(b);
                            UseBitmap(CopyBitmapToDIBSection(copy.GetBitmap()));
                        });
}

TEST(MutatedRecords, PackedBitmapsAndItems) {
    CPackedDIB dib;
    // Three 4-bit pixels take 12 bits, so each row needs two bytes and is padded to four; two rows
    // make the eight bytes given.
    dib.SetBitmap(MakeSection(3, 2, 4, {0x12, 0x30, 0, 0, 0x45, 0x60, 0, 0}, {{0, 0, 0, 0}, {9, 9, 9, 0}}));
    CGradientPack gradient;
    // Positions and colours are parallel arrays: each position is added together with the colour
    // of the same index.
    gradient.m_positions.Add(0.25);
    gradient.m_colors.Add(0xFF8040);
    gradient.m_positions.Add(0.75);
    gradient.m_colors.Add(0x102030);
    CPackedItem patternItem;
    patternItem.m_kind = CPackedItem::kPattern;
    // The sample items point at locals of this test, so they are not cleared here, unlike the
    // items read back below.
    patternItem.m_target = &dib;
    CPackedItem gradientItem;
    gradientItem.m_kind = CPackedItem::kGradient;
    gradientItem.m_target = &gradient;
    ExpectSoundRefusals("packed", [&](CArchive& ar) { ar << dib << gradient << patternItem << gradientItem; },
                        [](CArchive& ar) {
                            CPackedDIB d;
                            CGradientPack g;
                            CPackedItem pattern, grad;
                            ar >> d >> g;
                            UseBitmap(d.CreateBitmap());
                            UseBitmap(d.CreateDeviceBitmap());
                            UseBitmap(g.MakeBitmap(200));
                            // If the second item is refused, the first may already hold a target
                            // that must be let go. Both are cleared before the exception goes on,
                            // and rethrowing it lets the runner still see the refusal.
                            try {
                                ar >> pattern >> grad;
                            } catch (...) {
                                pattern.Clear();
                                grad.Clear();
                                throw;
                            }
                            UseBitmap(pattern.GetBitmap(255));
                            UseBitmap(grad.GetBitmap(128));
                            pattern.Clear();
                            grad.Clear();
                        });
}

// A picture pasted from another program: the clipboard's packed DIB is copied, then made into the
// bitmap of a new shape; a block that makes no bitmap is refused.
TEST(MutatedRecords, PastedBitmaps) {
    // One picture has a colour table and the other holds its colours directly in 32-bit pixels, so
    // both layouts of a packed DIB are mutated. In the first, five bytes a row are padded to
    // eight, giving 24 for three rows.
    const HBITMAP sections[] = {
        MakeSection(5, 3, 8, {0, 1, 1, 0, 1, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 1, 0, 0, 0},
                    {{0, 0, 0, 0}, {200, 100, 50, 0}}),
        MakeSection32(3, 2, {RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), 0, 0xFFFFFF, 0x808080})};
    CPackedDIB paletted;
    paletted.SetBitmap(sections[0]);
    CPackedDIB direct;
    direct.SetBitmap(sections[1]);
    // The packed copies hold the pictures in their own memory by now, so the sections can go
    // before the loop.
    for (HBITMAP section : sections) ::DeleteObject(section);
    for (CPackedDIB* source : {&paletted, &direct}) {
        ASSERT_NE(source->m_memory, nullptr);
        Bytes block;
        {
            // The lock ends with this scope; block keeps its own copy of the bytes for the whole
            // run.
            const CGlobalLock<const uint8_t> bytes(source->m_memory);
            block.assign(bytes.Get(), bytes.Get() + bytes.Size());
        }
        // The bytes are written raw, without a count or tag, because the reader takes the
        // archive's underlying file as one clipboard block. That works only while nothing has been
        // read through the archive itself, whose buffering would move the file position.
        ExpectSoundRefusals("pasted-bitmap", [&](CArchive& ar) { ar.Write(block.data(), static_cast<UINT>(block.size())); },
                            [](CArchive& ar) {
                                const CGlobalBlock clipboard = GlobalBlockFromFile(*ar.GetFile());
                                CPackedDIB packed;
                                packed.CopyFrom(clipboard.Get());
                                packed.GetPictureSize();
                                HBITMAP bitmap = packed.CreateBitmap();
                                // No bitmap is a proper refusal here, so it is raised as the
                                // archive exception.
                                if (bitmap == nullptr) AfxThrowArchiveException(CArchiveException::badIndex);
                                BITMAP info{};
                                ::GetObject(bitmap, sizeof info, &info);
                                // The size is shifted into 16.16 below, and 32767 is the largest
                                // whole number that fits a signed 32-bit value that way: 32768 <<
                                // 16 would overflow. The height's sign is dropped first.
                                const LONG cx = std::min<LONG>(info.bmWidth, 32767);
                                const LONG cy = std::min<LONG>(std::abs(info.bmHeight), 32767);
                                // The shape takes the bitmap over, so it is not deleted here.
                                CVxBitmap shape(RECT{0, 0, cx, cy}, LongRect{0, 0, cx << 16, cy << 16}, bitmap);
                                shape.UpdateExtent();
                                UseBitmap(packed.CreateDeviceBitmap());
                            });
    }
}

TEST(MutatedRecords, GroupsBitmapsAndParallelShapes) {
    // Turns whole units into 16.16 coordinates, so 1 becomes 65536.
    const auto P = [](int x, int y) { return LongPoint{x << 16, y << 16}; };
    ParallelModel parallel(1);
    parallel.joints = 1;
    auto* line = new CVxParallelLine(P(1, 2), P(30, 4), parallel);
    auto* polygon = new CVxParallelPolygon(3, true, parallel);
    polygon->SetVertex(1, P(20, 0));
    polygon->SetVertex(2, P(20, 20));
    auto* bitmap = new CVxBitmap(RECT{0, 0, 2, 1}, LongRect{0, 0, 2 << 16, 1 << 16},
                                 MakeSection(2, 1, 8, {0, 1, 0, 0}, {{0, 0, 0, 0}, {10, 20, 30, 0}}));
    CObList members;
    members.AddTail(bitmap);
    members.AddTail(line);
    // A group inside the group makes the reader recurse, so damage also falls on nested members.
    // The members are allocated with new and handed over to their groups.
    members.AddTail(new CVxGroupShape(polygon));
    CVxGroupShape group(members);
    ExpectSoundRefusals("group-bitmap-parallel", [&](CArchive& ar) { ar.WriteObject(&group); },
                        [](CArchive& ar) {
                            // Naming the class makes ReadObject refuse objects that are not
                            // shapes, which the cast below relies on. A damaged tag can also read
                            // as a null object, which is accepted. The unique_ptr frees the shape
                            // if a later call throws.
                            std::unique_ptr<CObject> shape(ar.ReadObject(RUNTIME_CLASS(CVxShape)));
                            if (shape == nullptr) return;
                            auto* copy = static_cast<CVxShape*>(shape.get());
                            copy->UpdateExtent();
                            copy->GetFill();
                        });
}

}  // namespace
