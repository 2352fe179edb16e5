/*
 * Supplies the symbol tests with shapes, gradients, clipboard blocks and checks on whole
 * libraries. Test data is written through archives into plain byte vectors, which a test can cut
 * or alter before GlobalBlock turns them into global memory. The library checks save and reopen a
 * document, draw its symbols, or compare stored extents with fresh ones, and the comparing ones
 * return a text that is empty when all is well.
 */
#include "symbols/testing/SymbolTesting.h"

#include "platform/testing/DibSurface.h"
#include "shapes/DrawingContext.h"
#include "shapes/GradientPack.h"
#include "shapes/Mapper.h"
#include "shapes/PackedItem.h"
#include "shapes/VxGroupShape.h"
#include "shapes/VxRectangle.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolLibraryDoc.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// Coordinates are whole points scaled to 16.16 fixed point: x 20 with w 10 puts the sides at 20 *
// 0x10000 and 30 * 0x10000. The extent is worked out from the vertices, so it is updated after the
// last one is set. The caller owns the shape.
CVxShape* MakeSymbolRect(int x, int y, int w, int h, const char* name) {
    auto* shape = new CVxRectangle(0);
    const LongRect r = LongRect::FromPoints({x * 0x10000, y * 0x10000}, {(x + w) * 0x10000, (y + h) * 0x10000});
    for (int i = 0; i < 4; ++i) shape->SetVertex(i, r.GetCorner(i));
    shape->UpdateExtent();
    if (name != nullptr) shape->SetInfoStrings(name, "", "", "", "");
    return shape;
}

CGradientPack MakeSymbolGradient(COLORREF first, COLORREF last) {
    CGradientPack gradient;
    // Positions and colours are parallel arrays: first belongs to 0.0 and last to 1.0.
    gradient.m_positions.Add(0.0);
    gradient.m_positions.Add(1.0);
    gradient.m_colors.Add(first);
    gradient.m_colors.Add(last);
    return gradient;
}

int AddLibraryGradient(CSymbolLibraryDoc& library, const CGradientPack& gradient) {
    return library.GetFillTables().AddGradientItem(gradient);
}

Bytes GradientItemBytes(const CGradientPack& gradient) {
    return StoreBytes([&](CArchive& ar) { ar << int32_t{2} << gradient; });
}

Bytes ShapeListBytes(int32_t resolution, int32_t scaleIndex, const std::vector<ShapeListItem>& items,
                     const std::vector<CVxShape*>& shapes) {
    Bytes head = StoreBytes([&](CArchive& ar) {
        ar << resolution << scaleIndex << int32_t{0} << int32_t{0} << static_cast<int32_t>(items.size());
    });
    // An item's bytes go in unchecked behind its index, so a test can plant a wrong index or kind.
    for (const ShapeListItem& item : items) {
        const Bytes index = StoreBytes([&](CArchive& ar) { ar << item.index; });
        head.insert(head.end(), index.begin(), index.end());
        head.insert(head.end(), item.bytes.begin(), item.bytes.end());
    }
    // The shapes in one archive of their own, so that class tags start afresh as in a real copy.
    const Bytes tail = StoreBytes([&](CArchive& ar) {
        ar << static_cast<int32_t>(shapes.size());
        for (CVxShape* shape : shapes) ar.WriteObject(shape);
    });
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

CGlobalBlock GlobalBlock(const Bytes& bytes) {
    // Even no bytes must give the reader a real handle, so an empty vector becomes a block of one
    // byte.
    if (bytes.empty()) return CGlobalBlock(1);
    return CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE);
}

int CountText(const Bytes& bytes, const char* text) {
    const size_t n = std::strlen(text);
    int count = 0;
    // Matches may overlap: "aa" is counted twice in "aaa". Adding n to i, rather than taking it
    // from the size, keeps the unsigned bound from wrapping when the text is longer than the
    // bytes.
    for (size_t i = 0; i + n <= bytes.size(); ++i) {
        if (std::memcmp(bytes.data() + i, text, n) == 0) ++count;
    }
    return count;
}

Bytes LibraryBytes(CSymbolLibraryDoc& library) {
    return StoreBytes([&](CArchive& ar) { library.Serialize(ar); }, &library);
}

bool ReadLibraryBytes(CSymbolLibraryDoc& library, const Bytes& bytes) {
    try {
        LoadBytes(bytes, [&](CArchive& ar) { library.Serialize(ar); }, &library);
        return true;
    } catch (CException* e) {
        e->Delete();
        return false;
    }
}

std::string LibraryRoundTripDifferences(CSymbolLibraryDoc& library) {
    Bytes saved;
    try {
        saved = LibraryBytes(library);
    } catch (CException* e) {
        e->Delete();
        return "not saved";
    }
    CSymbolLibraryDoc reopened;
    if (!ReadLibraryBytes(reopened, saved)) return "saved but not opened again";
    if (reopened.GetCount() != library.GetCount()) {
        return std::to_string(library.GetCount()) + " symbols came back as " + std::to_string(reopened.GetCount());
    }
    // Saving the reopened library must give the first save's bytes again, which also catches
    // differences that the symbol count does not show.
    return LibraryBytes(reopened) == saved ? std::string() : "saved again with other bytes";
}

namespace {

bool ExtentFromVertices(const CVxShape& shape) {
    // Members are checked before the group's own extent, to any depth, so one nested shape with an
    // outdated extent fails the whole group.
    if (const auto* group = dynamic_cast<const CVxGroupShape*>(&shape)) {
        const auto& members = group->GetMembers();
        for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) {
            if (!ExtentFromVertices(*members.GetNext(pos))) return false;
        }
    }
    LongRect computed;
    shape.CalcExtent(computed);
    return computed == *shape.GetExtent();
}

}  // namespace

void PaintSymbols(CSymbolLibraryDoc& library) {
    DibSurface surface(400, 300);
    for (int i = 0; i < library.GetCount(); ++i) {
        CVxShape* shape = library.GetEntry(i)->m_shape;
        if (shape == nullptr) continue;
        LongRect extent;
        shape->CalcExtent(extent);
        shape->AdjustExtentForPen(extent);
        const auto margined = [](int32_t v) {
            // The corner lies 5 points left of and above the shape. Subtracting in 64 bits and
            // then clamping keeps an extent near INT32_MIN from wrapping round to a large positive
            // value.
            return static_cast<int32_t>(std::max<int64_t>(INT32_MIN, v - int64_t{0x50000}));
        };
        const LongPoint corner(margined(extent.left), margined(extent.top));
        // Each symbol is drawn at full size, at an eighth and at 32 times; no pixels are compared,
        // so only a failure while drawing shows.
        for (const double factor : {1.0, 0.125, 32.0}) {
            CFactorMapper mapper(factor, corner);
            CDrawingContext context(&surface.Dc(), &mapper, &library);
            shape->Draw(context);
        }
    }
}

std::string ExtentsOffTheirVertices(CSymbolLibraryDoc& library) {
    std::string out;
    for (int i = 0; i < library.GetCount(); ++i) {
        // Failing symbols are listed by index, for example "symbol 0 symbol 3 ".
        if (!ExtentFromVertices(*library.GetEntry(i)->m_shape)) out += "symbol " + std::to_string(i) + " ";
    }
    return out;
}
