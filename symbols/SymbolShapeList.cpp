#include "symbols/SymbolShapeList.h"

#include "annotation/ShapeParts.h"
#include "annotation/VxDimLine.h"
#include "annotation/VxDimStr.h"
#include "platform/mfc/GlobalBlock.h"
#include "resources/symbols_resource.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/ShapeLoadScope.h"
#include "shapes/VxGroupShape.h"
#include "symbols/SymLibEntry.h"
#include "symbols/SymbolLibraryDoc.h"

#include <afxcoll.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kItemSlots = CShapeDocument::kTableSize;

[[noreturn]] void RefuseShapeList(int cause) { AfxThrowArchiveException(cause); }

// The pasted items by their stored index; each owns what it read.
struct PastedItems {
    CPackedItem items[kItemSlots];
    ~PastedItems() {
        for (CPackedItem& item : items) item.Clear();
    }
};

// Whether a pattern's packed block starts with a header the bitmap records take back.
bool IsArchivablePattern(HGLOBAL memory) {
    const CGlobalLock<BYTE> locked(memory);
    if (!locked || locked.Size() < sizeof(BITMAPINFOHEADER)) return false;
    BITMAPINFOHEADER header;
    std::memcpy(&header, locked.Get(), sizeof(header));
    return header.biSize >= sizeof(header) && IsArchivableDibHeader(header);
}

}  // namespace

void ReadSymbolItem(CArchive& ar, CPackedItem& item) {
    item.Clear();
    int32_t kind = 0;
    ar >> kind;
    if (kind == CPackedItem::kPattern) {
        auto pattern = std::make_unique<CPackedDIB>(nullptr, TRUE);
        ar >> *pattern;
        // A pattern the library could not write back in a form it reads is refused here, before
        // a saved library becomes one that no longer opens.
        if (pattern->m_memory != nullptr && !IsArchivablePattern(pattern->m_memory)) {
            RefuseShapeList(CArchiveException::badClass);
        }
        item.m_target = pattern.release();
    } else if (kind == CPackedItem::kGradient) {
        auto gradient = std::make_unique<CGradientPack>();
        ar >> *gradient;
        item.m_target = gradient.release();
    } else {
        RefuseShapeList(CArchiveException::badClass);
    }
    item.m_kind = kind;
    item.m_owned = 1;
}

CGlobalBlock WriteSymbolShapeList(CSymbolLibraryDoc& library, const CSymLibEntry& entry, bool withItems) {
    CVxShape* shape = entry.m_shape;
    if (shape == nullptr) AfxThrowInvalidArgException();
    library.SetDocumentVersion(CShapeDocument::kCurrentVersion);
    CMemFile file(1024);
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar.m_pDocument = &library;
        try {
            ar << entry.m_resolution << entry.m_scaleIndex;
            LongPoint datum;
            shape->GetDatum(datum);
            ar << datum.x << datum.y;
            CByteArray used;
            used.SetSize(kItemSlots);
            if (withItems) shape->MarkUsedPatterns(library, used);
            int32_t count = 0;
            for (int i = 0; i < kItemSlots; ++i) {
                if (used[i] != 0 && library.GetPackedItem(i) != nullptr) ++count;
            }
            ar << count;
            for (int32_t i = 0; i < kItemSlots; ++i) {
                const CPackedItem* item = used[i] != 0 ? library.GetPackedItem(i) : nullptr;
                if (item == nullptr) continue;
                ar << i;
                ar << *item;
            }
            ar << int32_t{1};
            ar.WriteObject(shape);
            ar.Close();
        } catch (...) {
            ar.Abort();
            throw;
        }
    }
    return GlobalBlockFromFile(file, GMEM_MOVEABLE | GMEM_DDESHARE);
}

CSymLibEntry* ReadSymbolShapeList(CSymbolLibraryDoc& library, HGLOBAL block) {
    const CGlobalLock<BYTE> locked(block);
    if (!locked) RefuseShapeList(CArchiveException::endOfFile);
    CMemFile file(locked.Get(), static_cast<UINT>(locked.Size()));
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_pDocument = &library;

    int32_t resolution = 0;
    int32_t scaleIndex = 0;
    LongPoint reference;
    ar >> resolution >> scaleIndex >> reference.x >> reference.y;

    auto pasted = std::make_unique<PastedItems>();
    bool present[kItemSlots] = {};
    int32_t itemCount = 0;
    ar >> itemCount;
    if (itemCount < 0 || itemCount > kItemSlots) RefuseShapeList(CArchiveException::badIndex);
    for (int32_t n = 0; n < itemCount; ++n) {
        int32_t index = 0;
        ar >> index;
        if (index < 0 || index >= kItemSlots) RefuseShapeList(CArchiveException::badIndex);
        ReadSymbolItem(ar, pasted->items[index]);
        present[index] = true;
    }

    int32_t shapeCount = 0;
    ar >> shapeCount;
    // Every shape takes bytes of its own: a count beyond the data is refused before reading.
    const ULONGLONG rest = file.GetLength() - file.GetPosition();
    if (shapeCount < 0 || static_cast<ULONGLONG>(shapeCount) > rest + 4096) {
        RefuseShapeList(CArchiveException::endOfFile);
    }
    // One load: a shape named twice in the block is refused rather than owned twice. The shapes
    // read go inside it, so that what their reads made goes with them.
    CShapesInLoad read;
    {
        const size_t start = ar.GetLoadMark();
        for (int32_t n = 0; n < shapeCount; ++n) {
            const size_t mark = ar.GetLoadMark();
            auto* shape = static_cast<CVxShape*>(ar.ReadObject(RUNTIME_CLASS(CVxShape)));
            if (shape == nullptr || !ar.IsLoadedSince(mark, shape) || !CShapeLoadScope::Claim(shape)) {
                RefuseShapeList(CArchiveException::badIndex);
            }
            read.shapes.push_back(shape);
        }
        // Dimensions have no place in a symbol and other shapes lose their area read-outs. A
        // dimension goes with what its read made; a read-out goes only when this block made it.
        std::vector<CVxShape*> kept;
        std::vector<CVxShape*> dropped;
        for (CVxShape* shape : read.shapes) {
            if (shape->IsKindOf(RUNTIME_CLASS(CVxDimLine)) || shape->IsKindOf(RUNTIME_CLASS(CVxDimStr))) {
                dropped.push_back(shape);
                continue;
            }
            kept.push_back(shape);
        }
        // Refused, the read shapes still hold every shape, the dropped ones too.
        DropAreaTexts(ar, start, kept);
        read.shapes = kept;
        for (CVxShape* shape : dropped) delete shape;
    }

    if (read.shapes.empty()) return nullptr;
    // Gradients join the library's table (an equal one is reused); patterns stay with the shapes.
    // The shapes take their items before the table changes: one naming an item the block lacks
    // refuses the paste.
    FillEntries gradients;
    for (int k = 0; k < kItemSlots; ++k) {
        if (present[k] && pasted->items[k].GetGradient() != nullptr) gradients.emplace_back(k, pasted->items[k]);
    }
    CDWordArray indexMap;
    library.GetFillTables().Merge(gradients, indexMap, [&](const CDWordArray& map) {
        for (CVxShape* shape : read.shapes) {
            shape->IndexesToPatterns(pasted->items, kItemSlots, map);
            ExtentsFromVertices(*shape);
        }
    });

    CVxShape* symbol = nullptr;
    if (read.shapes.size() == 1) {
        symbol = read.shapes.front();
    } else {
        // The list holds the shapes in the reverse of their stored order.
        CObList members;
        for (CVxShape* shape : read.shapes) members.AddHead(shape);
        auto group = std::make_unique<CVxGroupShape>(members);
        group->UpdateExtent();
        group->SetDatumIndex(CVxShape::kDatumDefault);
        symbol = group.release();
    }
    read.shapes.clear();
    auto entry = std::make_unique<CSymLibEntry>(symbol, resolution, scaleIndex);
    CString name, s2, s3, s4, s5;
    symbol->GetInfoStrings(name, s2, s3, s4, s5);
    if (name.IsEmpty()) {
        CString format;
        format.LoadString(IDS_NEW_SYMBOL_NAME);
        name.Format(format.GetString(), library.GetCount() + 1);
        symbol->SetInfoStrings(name, s2, s3, s4, s5);
    }
    return entry.release();
}
