// Damaged symbol library files and pasted symbol lists: a refused paste that kept the texts of
// the shapes read before it failed, symbols whose stored extents did not cover their vertices (a
// fill painted over them took seconds), and a pasted pattern the library could not read back once
// saved, and a radial gradient over a symbol 32,767 units tall whose circle, handed to the system
// whole, ended the program when the symbol was drawn. Each is refused and leaves nothing, or its
// symbol's extents are those of its vertices, it draws as the library window shows it, and the
// library saves and opens again equal.
#include "platform/mfc/GdiplusSession.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/CountedNew.h"
#include "platform/testing/GdiObjectCount.h"
#include "platform/testing/TestData.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolLibraryDoc.h"
#include "symbols/SymbolShapeList.h"
#include "symbols/testing/SymbolTesting.h"

#include "platform/testing/gtest_wine.h"

#include <memory>
#include <string>

namespace {

struct DamagedSymbols {
    const char* file;
    bool pasted;  // else a library file
    const char* damage;
    bool opens;
};

const DamagedSymbols kDamagedSymbols[] = {
    {"symbol-paste-refused-paste-leaks-area-text.bin", true, "a refused paste after shapes with area read-outs",
     false},
    {"symbol-library-slow-draw-pattern-fill-13s.bin", false, "a pattern-filled symbol's vertices far off its extent",
     true},
    {"symbol-paste-slow-draw-gradient-fill.bin", true, "a gradient-filled shape's vertices far off its extent", true},
    {"symbol-paste-pattern-2bpp-library-unreadable.bin", true, "a pattern item of 2 bits a pixel", false},
    {"symbol-library-radial-gradient-32767-tall-crash.bin", false, "a radial gradient over a symbol 30 x 32,767",
     true},
};

// The library c's bytes make (a new library holding the pasted symbol, or the file read), or
// null when they are refused.
std::unique_ptr<CSymbolLibraryDoc> OpenDamagedSymbols(const DamagedSymbols& c, const Bytes& bytes) {
    auto library = std::make_unique<CSymbolLibraryDoc>();
    if (!c.pasted) return ReadLibraryBytes(*library, bytes) ? std::move(library) : nullptr;
    const CGlobalBlock block = GlobalBlock(bytes);
    CSymLibEntry* entry = nullptr;
    try {
        entry = ReadSymbolShapeList(*library, block.Get());
    } catch (CException* e) {
        e->Delete();
    }
    if (entry == nullptr) return nullptr;
    library->AddEntry(entry);
    return library;
}

TEST(DamagedSymbols, EachIsRefusedOrItsExtentsAreItsVerticesAndTheLibrarySavesAndReopens) {
    TestWinApp app;
    GdiplusSession gdiplus;
    ASSERT_TRUE(gdiplus.Startup());
    for (const DamagedSymbols& c : kDamagedSymbols) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.damage);
        const Bytes bytes = ReadTestData("symbols", c.file);
        ASSERT_FALSE(bytes.empty());
        {
            std::unique_ptr<CSymbolLibraryDoc> library = OpenDamagedSymbols(c, bytes);
            ASSERT_EQ(library != nullptr, c.opens);
            if (library != nullptr) {
                EXPECT_EQ(ExtentsOffTheirVertices(*library), "");
                PaintSymbols(*library);
                EXPECT_EQ(LibraryRoundTripDifferences(*library), "");
            }
        }
        const size_t live = LiveNewBytes();
        const DWORD gdi = ProcessGdiObjectCount();
        OpenDamagedSymbols(c, bytes).reset();
        EXPECT_EQ(LiveNewBytes(), live);
        EXPECT_EQ(ProcessGdiObjectCount(), gdi);
    }
}

}  // namespace
