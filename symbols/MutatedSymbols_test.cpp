// Symbol library files and pasted symbol lists fed mutated bytes: every input is read or refused,
// never a crash, a hang, a memory blow-up, a leak or a GDI object left, and every library that
// opens (a file, or a new one holding the pasted symbol) has its symbols' extents from their
// vertices, draws at several zooms under the same guards, and saves and opens again equal.
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveFuzzer.h"
#include "platform/testing/OpenedInputWatch.h"
#include "shapes/FillModel.h"
#include "shapes/GradientPack.h"
#include "shapes/VxFillShape.h"
#include "shapes/VxGroupShape.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolLibraryDoc.h"
#include "symbols/SymbolShapeList.h"
#include "symbols/testing/SymbolTesting.h"

#include "platform/testing/gtest_wine.h"

#include <memory>
#include <string>

namespace {

constexpr int kQuickSymbolInputs = 400;

// A library of a named rectangle, a gradient-filled one and a group of two.
void FillMutatedLibrary(CSymbolLibraryDoc& library) {
    library.AddEntry(new CSymLibEntry(MakeSymbolRect(0, 0, 20, 10, "Door"), 72, 4));
    library.AddEntry(new CSymLibEntry(MakeSymbolRect(0, 0, 30, 15, "Shaded"), 28, 6));
    const int item = AddLibraryGradient(library, MakeSymbolGradient(RGB(255, 0, 0), RGB(0, 0, 255)));
    static_cast<CVxFillShape*>(library.GetEntry(1)->m_shape)->SetFill(FillModel(kKindPacked, item));
    CObList members;
    members.AddTail(MakeSymbolRect(0, 0, 5, 5, "A"));
    members.AddTail(MakeSymbolRect(10, 0, 5, 5));
    auto* group = new CVxGroupShape(members);
    group->UpdateExtent();
    library.AddEntry(new CSymLibEntry(group, 72, 4));
}

// Faults of a library that opened, for the run's report.
std::string OpenedLibraryFaults(CSymbolLibraryDoc& library) {
    PaintSymbols(library);
    std::string found = ExtentsOffTheirVertices(library);
    if (!found.empty()) found = "extents off the vertices: " + found;
    return found + LibraryRoundTripDifferences(library);
}

MutationGuards SymbolLeakGuards() {
    MutationGuards guards;
    guards.leaksByRepeat = true;
    return guards;
}

TEST(MutatedSymbols, LibraryFilesReadOrRefusedAndWhatOpensReopensEqual) {
    TestWinApp app;
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    CSymbolLibraryDoc source;
    FillMutatedLibrary(source);
    const Bytes sound = LibraryBytes(source);
    ASSERT_EQ(LibraryRoundTripDifferences(source), "");
    OpenedInputWatch watch;
    const auto read = [&](CArchive& ar) {
        CSymbolLibraryDoc target;
        ar.m_pDocument = &target;
        target.Serialize(ar);
        watch.Note(OpenedLibraryFaults(target));
    };
    LoadBytes(sound, read);
    watch.Start();
    ExpectReadsAndRefusals(RunMutatedInputs("symbol library", sound, read, MutationInputCount(kQuickSymbolInputs),
                                            MutationSeed(), nullptr, watch.Report(), SymbolLeakGuards()));
}

TEST(MutatedSymbols, PastedListsReadOrRefusedAndWhatOpensReopensEqual) {
    TestWinApp app;
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    CSymbolLibraryDoc source;
    FillMutatedLibrary(source);
    std::unique_ptr<CVxShape> plain(MakeSymbolRect(0, 0, 10, 10, "Plain"));
    std::unique_ptr<CVxShape> shaded(MakeSymbolRect(20, 0, 10, 10));
    static_cast<CVxFillShape*>(shaded.get())->SetFill(FillModel(kKindPacked, 3));
    const Bytes sound =
        ShapeListBytes(72, 4, {{3, GradientItemBytes(MakeSymbolGradient(RGB(0, 255, 0), RGB(0, 0, 0)))}},
                       {plain.get(), shaded.get(), source.GetEntry(2)->m_shape});
    OpenedInputWatch watch;
    const auto read = [&](CArchive& ar) {
        CFile* in = ar.GetFile();
        Bytes bytes(static_cast<size_t>(in->GetLength()));
        in->SeekToBegin();
        if (!bytes.empty()) in->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        CSymbolLibraryDoc target;
        const CGlobalBlock block = GlobalBlock(bytes);
        CSymLibEntry* entry = ReadSymbolShapeList(target, block.Get());
        if (entry == nullptr) AfxThrowArchiveException(CArchiveException::badIndex);
        target.AddEntry(entry);
        watch.Note(OpenedLibraryFaults(target));
    };
    LoadBytes(sound, read);
    watch.Start();
    ExpectReadsAndRefusals(RunMutatedInputs("pasted symbol list", sound, read, MutationInputCount(kQuickSymbolInputs),
                                            MutationSeed(), nullptr, watch.Report(), SymbolLeakGuards()));
}

}  // namespace
