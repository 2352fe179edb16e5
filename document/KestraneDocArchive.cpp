// The archive form of a drawing: the older ".kd4" files, stationery and the view's undo
// snapshots. Reading fills a document that OnNewDocument (or DeleteContents, for a snapshot)
// prepared: what an older version leaves out keeps the value it has. A stream is untrusted:
// every count, index and size is checked before it is used, and a bad one raises the archive
// exception (the framework then discards the incomplete document). What was read is owned by the
// document as soon as it is read, so a refused stream leaves nothing behind.
// Booleans are written as 1 or 0 and read as set only from a byte of exactly 1.
#include "document/KestraneDoc.h"

#include "annotation/ShapeParts.h"
#include "document/FactoryDefaults.h"
#include "document/Layer.h"
#include "document/ScaleTables.h"
#include "document/Zoom.h"
#include "platform/mfc/GlobalBlock.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/PackedItem.h"
#include "shapes/PatternSize.h"
#include "shapes/ShapeLoadScope.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// An item that names a pattern or gradient beyond the tables read becomes an empty one (the
// native file refuses such an item). It stays in its place, since fills name items by their place
// in the list.
void DropFillItemsBeyondTables(CKestraneDoc& doc) {
    CFillTables& fills = doc.GetFillTables();
    for (int i = 0; i < fills.GetItemCount(); ++i) {
        const CPackedItem& item = *fills.GetItem(i);
        const int index = item.GetIndex(doc);
        const int count = item.m_kind == CPackedItem::kPattern ? fills.GetPatternCount()
                          : item.m_kind == CPackedItem::kGradient ? fills.GetGradientCount()
                                                                  : 0;
        if ((item.m_kind == CPackedItem::kPattern || item.m_kind == CPackedItem::kGradient) &&
            (index < 0 || index >= count)) {
            fills.ClearItem(i);
        }
    }
}

// The fill items follow the printer settings, where older readers stop reading: this tag, an
// int32 count and each item's int32 kind and int32 table index (-1 for none), as the native file
// holds them. A stream without the tag comes from a writer that kept no items.
constexpr char kFillItemsTag[4] = {'P', 'C', 'K', 'I'};

using ItemPairs = std::vector<std::pair<int32_t, int32_t>>;

// Whether the list holds these items already (an undo step reads back the drawing's own list,
// which menus built from it point into).
bool HoldsItems(const CKestraneDoc& doc, const ItemPairs& pairs) {
    const CFillItemsView items = doc.GetFillItems();
    if (items.GetCount() != static_cast<int>(pairs.size())) return false;
    for (int i = 0; i < items.GetCount(); ++i) {
        if (items[i].m_kind != pairs[static_cast<size_t>(i)].first ||
            items[i].GetIndex(doc) != pairs[static_cast<size_t>(i)].second) {
            return false;
        }
    }
    return true;
}

// A stream of a writer that kept no items: the drawing's items (a new drawing's, for the standard
// patterns and gradients) stay, and each table entry that no item names gets one, patterns first,
// then gradients, each table in its order. The program appends an entry's item as it adds the
// entry, so that fills name the entries a drawing added by these places after those of a new
// drawing.
void RebuildFillItems(CKestraneDoc& doc) {
    CFillTables& fills = doc.GetFillTables();
    const struct {
        int32_t kind;
        int count;
    } tables[] = {{CPackedItem::kPattern, fills.GetPatternCount()}, {CPackedItem::kGradient, fills.GetGradientCount()}};
    for (const auto& table : tables) {
        std::vector<bool> named(static_cast<size_t>(std::max(table.count, 0)), false);
        for (const CPackedItem& item : fills.GetItems()) {
            const int index = item.m_kind == table.kind ? item.GetIndex(doc) : -1;
            if (index >= 0 && index < table.count) named[static_cast<size_t>(index)] = true;
        }
        for (int i = 0; i < table.count; ++i) {
            if (named[static_cast<size_t>(i)]) continue;
            CPackedItem item;
            item.m_kind = table.kind;
            item.SetIndex(doc, i);
            fills.AddItem(item);
        }
    }
}

// A pen or fill that names a fill item the drawing does not hold is painted as no item: a fill
// as none, a pen in black. It is settled so, since the drawing files refuse an item they lack.
void SettleMissingItem(PenModel& pen, int itemCount) {
    if (pen.kind == kKindPacked && (pen.value < 0 || pen.value >= itemCount)) {
        pen.kind = kKindColor;
        pen.value = static_cast<intptr_t>(RGB(0, 0, 0));
    }
}

void SettleMissingItem(FillModel& fill, int itemCount) {
    if (fill.kind == kKindPacked && (fill.value < 0 || fill.value >= itemCount)) {
        fill = FillModel(kKindNone, 0, fill.opacity);
    }
}

constexpr int16_t kArchiveVersion = 2;
// Tables of patterns and gradients hold this many entries.
constexpr int32_t kMaxTableCount = CShapeDocument::kTableSize;

void WriteBool(CArchive& ar, uint8_t value) {
    ar << static_cast<uint8_t>(value != 0 ? 1 : 0);
}

uint8_t ReadBool(CArchive& ar) {
    uint8_t value = 0;
    ar >> value;
    return value == 1 ? 1 : 0;
}

[[noreturn]] void ThrowBadIndex() {
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// Zoom codes are 16-bit values carried in 32-bit fields: sign-extended on writing, the low half
// read back.
void WriteZoom(CArchive& ar, int shift, double factor) {
    ar << static_cast<int32_t>(EncodeZoom(shift, factor));
}

void ReadZoom(CArchive& ar, int32_t& shift, double& factor) {
    int32_t code = 0;
    ar >> code;
    int decodedShift = 0;
    DecodeZoom(static_cast<int16_t>(code & 0xFFFF), decodedShift, factor);
    shift = decodedShift;
}

// True when both blocks hold the same bytes, or neither is there.
bool SameBlockBytes(HGLOBAL a, HGLOBAL b) {
    if (a == nullptr || b == nullptr) return a == b;
    const CGlobalLock<BYTE> bytesA(a);
    const CGlobalLock<BYTE> bytesB(b);
    return bytesA && bytesB && bytesA.Size() == bytesB.Size() &&
           std::memcmp(bytesA.Get(), bytesB.Get(), bytesA.Size()) == 0;
}

}  // namespace

// The archive form's writer and reader: the one reader that fills the document's own members in
// place, as the stream holds them in the document's order.
class CDrawingArchive {
public:
    static void Store(CKestraneDoc& doc, CArchive& ar);
    static void Load(CKestraneDoc& doc, CArchive& ar);

private:
    static void LoadReports(CKestraneDoc& doc, CArchive& ar);
    static void LoadSavedViews(CKestraneDoc& doc, CArchive& ar);
    static void LoadPalette(CKestraneDoc& doc, CArchive& ar);
    static void LoadPatterns(CKestraneDoc& doc, CArchive& ar, int version);
    static void LoadFillItems(CKestraneDoc& doc, CArchive& ar);
    static void SettleMissingItems(CKestraneDoc& doc);
};

void CKestraneDoc::Serialize(CArchive& ar) {
    ar.m_pDocument = this;
    if (ar.IsStoring()) {
        CDrawingArchive::Store(*this, ar);
    } else {
        CDrawingArchive::Load(*this, ar);
    }
}

void CDrawingArchive::Store(CKestraneDoc& doc, CArchive& ar) {
    doc.SetDocumentVersion(kArchiveVersion);
    ar << static_cast<int16_t>(doc.m_units.m_unitsCode) << kArchiveVersion;
    WriteBool(ar, doc.m_units.m_hideMetricUnits);
    ar << doc.m_units.m_linearPlaces << doc.m_units.m_angleSnap.m_angleUnits << doc.m_units.m_angleSnap.m_selected
       << doc.m_units.m_angularPlaces;
    WriteBool(ar, doc.m_display.m_hidePageBreaks);
    WriteBool(ar, doc.m_display.m_hideGridLines);
    WriteBool(ar, doc.m_display.m_showRulers);
    WriteBool(ar, doc.m_display.m_standardRulers);
    WriteBool(ar, doc.m_units.m_english);
    ar << doc.m_units.m_resolution;
    WriteZoom(ar, doc.m_zoom.m_zoomShift, doc.m_zoom.m_zoomFactor);
    WriteZoom(ar, doc.m_zoom.m_prevZoomShift, doc.m_zoom.m_prevZoomFactor);
    const int32_t blocks[3][2] = {
        {static_cast<int32_t>(doc.m_zoom.m_prevScrollPos.x), static_cast<int32_t>(doc.m_zoom.m_prevScrollPos.y)},
        {static_cast<int32_t>(doc.m_page.m_pageSize.cx), static_cast<int32_t>(doc.m_page.m_pageSize.cy)},
        {static_cast<int32_t>(doc.m_page.m_pageCount.cx), static_cast<int32_t>(doc.m_page.m_pageCount.cy)},
    };
    for (const auto& block : blocks) ar.Write(block, sizeof(block));
    ar << doc.m_page.m_pageOrderAcross << doc.m_page.m_printLastPageFirst << doc.m_display.m_zeroPoint.x
       << doc.m_display.m_zeroPoint.y << doc.m_units.m_scaleIndex;
    if (doc.m_units.m_scaleIndex < 0) ar << doc.m_units.m_customRatio.second << doc.m_units.m_customRatio.first;
    WriteBool(ar, doc.m_display.m_hideFills);
    WriteBool(ar, doc.m_display.m_hideText);
    ar << doc.m_activeLayer;
    WriteBool(ar, doc.m_activeLayerShown);

    // The object map made big enough for every listed shape at once, not grown step by step
    // through a large drawing (texts and groups' members may still grow it).
    size_t objects = static_cast<size_t>(doc.m_layers.GetSize()) + 64;
    for (INT_PTR i = 0; i < doc.m_layers.GetSize(); ++i)
        objects += static_cast<size_t>(doc.m_layers[i]->GetShapes().GetCount());
    ar.SetStoreParams(static_cast<UINT>(std::min<size_t>(objects, UINT_MAX)));
    ar.WriteCount(static_cast<DWORD_PTR>(doc.m_layers.GetSize()));
    for (INT_PTR i = 0; i < doc.m_layers.GetSize(); ++i) ar.WriteObject(doc.m_layers[i]);
    ar.WriteCount(static_cast<DWORD_PTR>(doc.m_reports.GetSize()));
    for (INT_PTR i = 0; i < doc.m_reports.GetSize(); ++i) ar.WriteObject(doc.m_reports[i]);
    ar.WriteCount(static_cast<DWORD_PTR>(doc.m_savedViews.GetSize()));
    for (INT_PTR i = 0; i < doc.m_savedViews.GetSize(); ++i) ar.WriteObject(doc.m_savedViews[i]);

    ar << doc.m_attributes.m_pen << doc.m_attributes.m_fill << doc.m_attributes.m_parallel << doc.m_attributes.m_text;
    WriteDimStandard(ar, doc.m_dims.m_dimStandard);
    for (const DimFormat& format : doc.m_dims.m_dimFormats) WriteDimFormat(ar, format);
    ar << doc.m_attributes.m_dimEndMarks[0] << doc.m_attributes.m_dimEndMarks[1];
    for (const CString& name : doc.m_fields.m_fieldNames) ar << name;

    const int count = doc.m_palette.GetSafeHandle() != nullptr ? doc.m_palette.GetEntryCount() : 0;
    std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
    if (count > 0) doc.m_palette.GetPaletteEntries(0, static_cast<UINT>(count), entries.data());
    ar << static_cast<int32_t>(count);
    for (int i = count - 1; i >= 0; --i) ar.Write(&entries[static_cast<size_t>(i)], sizeof(PALETTEENTRY));

    const CFillTables& fills = doc.GetFillTables();
    ar << static_cast<int32_t>(fills.GetPatternCount());
    for (int i = 0; i < fills.GetPatternCount(); ++i) ar << fills.GetPatternTable()[i];
    ar << static_cast<int32_t>(fills.GetGradientCount());
    for (int i = 0; i < fills.GetGradientCount(); ++i) ar << fills.GetGradientTable()[i];
    ar.Write(doc.m_dashTable, sizeof(doc.m_dashTable));
    doc.m_printerSettings.Serialize(ar);

    ar.Write(kFillItemsTag, sizeof(kFillItemsTag));
    const CFillItemsView items = fills.GetItems();
    ar << static_cast<int32_t>(items.GetCount());
    for (const CPackedItem& item : items) ar << item.m_kind << static_cast<int32_t>(item.GetIndex(doc));
}

void CDrawingArchive::Load(CKestraneDoc& doc, CArchive& ar) {
    int16_t unitsCode = 0, version = 0;
    ar >> unitsCode >> version;
    if (version > kArchiveVersion) AfxThrowArchiveException(CArchiveException::genericException, "Serialize");
    // Nested readers (fills, patterns) consult the version through the archive's document.
    doc.SetDocumentVersion(version < 0 ? 0 : version);
    // Only a units code the native file takes back: a drawing that opens must save and open again.
    if (!IsStorableUnitsCode(unitsCode)) ThrowBadIndex();
    doc.m_units.m_unitsCode = unitsCode;
    doc.m_units.m_hideMetricUnits = ReadBool(ar);
    int32_t angleUnits = 0;
    ar >> doc.m_units.m_linearPlaces >> angleUnits;
    // Only what the native file can hold: a drawing that opens must save and open again in
    // either form.
    // The native header holds the places in 16 bits.
    const auto placesFit = [](int32_t places) { return places >= 0 && places <= INT16_MAX; };
    if (!IsAngleUnitsCode(angleUnits) || !placesFit(doc.m_units.m_linearPlaces)) ThrowBadIndex();
    if (angleUnits != doc.m_units.m_angleSnap.m_angleUnits) {
        doc.m_units.m_angleSnap.m_angleUnits = angleUnits;
        doc.m_units.m_angleSnap.m_selected = -1;
        doc.m_units.m_angleSnap.Rebuild();
    }
    if (version > 0) {
        int32_t entry = -1;
        ar >> entry;
        doc.m_units.m_angleSnap.Select(entry);
    }
    ar >> doc.m_units.m_angularPlaces;
    if (!placesFit(doc.m_units.m_angularPlaces)) ThrowBadIndex();
    doc.m_display.m_hidePageBreaks = ReadBool(ar);
    doc.m_display.m_hideGridLines = ReadBool(ar);
    doc.m_display.m_showRulers = ReadBool(ar);
    doc.m_display.m_standardRulers = ReadBool(ar);
    doc.m_units.m_english = ReadBool(ar);
    ar >> doc.m_units.m_resolution;
    // The system and the resolution follow from the units code, as the native file stores them.
    if ((doc.m_units.m_english != 0) != ::IsEnglishUnits(doc.m_units.m_unitsCode) ||
        doc.m_units.m_resolution != ResolutionForUnits(doc.m_units.m_unitsCode)) {
        ThrowBadIndex();
    }
    ReadZoom(ar, doc.m_zoom.m_zoomShift, doc.m_zoom.m_zoomFactor);
    ReadZoom(ar, doc.m_zoom.m_prevZoomShift, doc.m_zoom.m_prevZoomFactor);

    int32_t blocks[3][2] = {};
    for (auto& block : blocks) ar.EnsureRead(block, sizeof(block));
    // A drawing of no pages, or of pages reaching beyond the largest drawing, cannot be shown.
    for (int axis = 0; axis < 2; ++axis) {
        const int32_t size = blocks[1][axis], count = blocks[2][axis];
        if (size <= 0 || count <= 0 || int64_t{size} * count > PageSetup::kMaxDrawingPoints) ThrowBadIndex();
    }
    doc.m_zoom.m_prevScrollPos = {blocks[0][0], blocks[0][1]};
    doc.m_page.m_pageSize = {blocks[1][0], blocks[1][1]};
    doc.m_page.m_pageCount = {blocks[2][0], blocks[2][1]};
    ar >> doc.m_page.m_pageOrderAcross >> doc.m_page.m_printLastPageFirst >> doc.m_display.m_zeroPoint.x >>
        doc.m_display.m_zeroPoint.y;

    int32_t scaleIndex = 0;
    ar >> scaleIndex;
    if (!IsScaleIndexOf(doc.m_units.m_english != 0, scaleIndex)) ThrowBadIndex();
    if (scaleIndex < 0) {
        ScaleRatio ratio;
        ar >> ratio.second >> ratio.first;
        if (ratio.first <= 0 || ratio.second <= 0) ThrowBadIndex();
        doc.m_units.m_customRatio = ratio;
    }
    doc.m_units.m_scaleIndex = scaleIndex;
    doc.m_display.m_hideFills = ReadBool(ar);
    doc.m_display.m_hideText = ReadBool(ar);
    int32_t activeLayer = 0;
    ar >> activeLayer;
    const uint8_t activeLayerShown = ReadBool(ar);

    // The layers replace those of the prepared document; each is the document's once read. A
    // shape is owned once across all of them.
    doc.DeleteAllLayers();
    const CShapeLoadScope scope;
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        auto* layer = static_cast<CLayer*>(ar.ReadObject(RUNTIME_CLASS(CLayer)));
        if (layer == nullptr) ThrowBadIndex();
        for (INT_PTR i = 0; i < doc.m_layers.GetSize(); ++i) {
            if (doc.m_layers[i] == layer) ThrowBadIndex();  // a back-reference would be deleted twice
        }
        doc.m_layers.Add(layer);
        if (!IsScaleIndexOf(doc.m_units.m_english != 0, layer->GetScaleIndex())) ThrowBadIndex();
    }
    if (activeLayer < 0 || activeLayer >= doc.m_layers.GetSize()) ThrowBadIndex();
    doc.m_activeLayer = activeLayer;
    doc.m_activeLayerShown = activeLayerShown;
    LoadReports(doc, ar);
    LoadSavedViews(doc, ar);

    ar >> doc.m_attributes.m_pen >> doc.m_attributes.m_fill >> doc.m_attributes.m_parallel >> doc.m_attributes.m_text;
    ReadDimStandard(ar, doc.m_dims.m_dimStandard);
    for (DimFormat& format : doc.m_dims.m_dimFormats) ReadDimFormat(ar, format);
    ar >> doc.m_attributes.m_dimEndMarks[0] >> doc.m_attributes.m_dimEndMarks[1];
    for (CString& name : doc.m_fields.m_fieldNames) ar >> name;

    LoadPalette(doc, ar);
    LoadPatterns(doc, ar, version);
    ar.EnsureRead(doc.m_dashTable, sizeof(doc.m_dashTable));
    doc.m_printerSettings.Serialize(ar);
    LoadFillItems(doc, ar);

    doc.m_dims.m_dimUnit.SetUnits(static_cast<int16_t>(doc.m_units.m_unitsCode), doc.m_units.m_hideMetricUnits,
                                  static_cast<int16_t>(doc.m_units.m_linearPlaces), doc.m_units.m_resolution,
                                  static_cast<int16_t>(doc.m_units.m_angleSnap.m_angleUnits),
                                  static_cast<int16_t>(doc.m_units.m_angularPlaces));
}

void CDrawingArchive::LoadReports(CKestraneDoc& doc, CArchive& ar) {
    // The reports replace those of the prepared document; each is the document's once read.
    doc.m_reports.DeleteAll();
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        const size_t mark = ar.GetLoadMark();
        CObject* report = ar.ReadObject(RUNTIME_CLASS(CVxReport));
        // A reference back to a report read before would be listed, and deleted, twice.
        if (report == nullptr || !ar.IsLoadedSince(mark, report)) ThrowBadIndex();
        doc.m_reports.Add(static_cast<CVxReport*>(report));
    }
}

void CDrawingArchive::LoadSavedViews(CKestraneDoc& doc, CArchive& ar) {
    doc.m_savedViews.DeleteAll();
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        const size_t mark = ar.GetLoadMark();
        CObject* view = ar.ReadObject(RUNTIME_CLASS(CSavedView));
        if (view == nullptr || !ar.IsLoadedSince(mark, view)) ThrowBadIndex();
        doc.m_savedViews.Add(static_cast<CSavedView*>(view));
    }
}

void CDrawingArchive::LoadPalette(CKestraneDoc& doc, CArchive& ar) {
    int32_t count = 0;
    ar >> count;
    // A drawing holds the standard colours only (every drawing file's reader cuts its palette back
    // to them): entries past them would be read back from the native file as other colours.
    if (count < 0 || count > kFactoryPaletteSize) ThrowBadIndex();
    // Entries are read one by one, so that a false count meets the end of the stream first. The
    // stream holds them from the last to the first.
    std::vector<PALETTEENTRY> entries;
    for (int32_t i = 0; i < count; ++i) {
        PALETTEENTRY entry{};
        ar.EnsureRead(&entry, sizeof(entry));
        entries.push_back(entry);
    }
    if (count == 0) {
        doc.m_palette.DeleteObject();
        return;
    }
    // Colour numbers up to the standard colours' count name the palette's first entries in the
    // native file, which always holds them: a shorter palette keeps the drawing's own entries (the
    // standard colours of the prepared drawing) past its end, so that it saves and opens again
    // unchanged.
    const int32_t size = std::max<int32_t>(count, kFactoryPaletteSize);
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + (static_cast<size_t>(size) - 1) * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = kPaletteVersion;
    log->palNumEntries = static_cast<WORD>(size);
    const int kept = doc.m_palette.GetSafeHandle() != nullptr ? std::min<int>(doc.m_palette.GetEntryCount(), size) : 0;
    if (kept > count) doc.m_palette.GetPaletteEntries(0, static_cast<UINT>(kept), log->palPalEntry);
    for (int32_t i = 0; i < count; ++i) log->palPalEntry[count - 1 - i] = entries[static_cast<size_t>(i)];
    doc.m_palette.DeleteObject();
    if (!doc.m_palette.CreatePalette(log)) AfxThrowResourceException();
}

void CDrawingArchive::LoadPatterns(CKestraneDoc& doc, CArchive& ar, int version) {
    CFillTables& fills = doc.GetFillTables();
    // Versions 0 and 1 hold the built-in patterns without a count and no gradients.
    int32_t patternCount = kFactoryPatternCount;
    if (version >= kArchiveVersion) {
        ar >> patternCount;
        if (patternCount < 0 || patternCount > kMaxTableCount) ThrowBadIndex();
    }
    for (int32_t i = 0; i < patternCount; ++i) {
        CPackedDIB pattern;
        ar >> pattern;
        // A slot may be empty (a drawing not yet given its patterns writes it so).
        if (pattern.m_memory != nullptr && !IsPatternSize(pattern.GetPictureSize())) ThrowBadIndex();
        // An undo step reads back the patterns the drawing holds already: an owned one of the same
        // bytes keeps its block and its value instead of a bitmap made and hashed again.
        const CPackedDIB& held = fills.GetPatternTable()[i];
        if (held.m_owned != 0 && SameBlockBytes(held.m_memory, pattern.m_memory)) continue;
        HBITMAP bitmap = pattern.CreateBitmap();
        fills.ReplacePattern(i, pattern.m_memory, HashBitmapBits(bitmap));
        if (bitmap != nullptr) ::DeleteObject(bitmap);
    }
    fills.SetPatternCount(PatternCountAfterRead(patternCount, fills.GetPatternCount()));
    if (version < kArchiveVersion) return;

    int32_t gradientCount = 0;
    ar >> gradientCount;
    if (gradientCount < 0 || gradientCount > kMaxTableCount) ThrowBadIndex();
    for (int32_t i = 0; i < gradientCount; ++i) ar >> fills.GetGradientTable()[i];
    fills.SetGradientCount(gradientCount);
}

void CDrawingArchive::LoadFillItems(CKestraneDoc& doc, CArchive& ar) {
    char tag[sizeof(kFillItemsTag)] = {};
    if (ar.Read(tag, sizeof(tag)) != sizeof(tag) || std::memcmp(tag, kFillItemsTag, sizeof(tag)) != 0) {
        DropFillItemsBeyondTables(doc);
        RebuildFillItems(doc);
        SettleMissingItems(doc);
        return;
    }
    int32_t count = 0;
    ar >> count;
    if (count < 0) ThrowBadIndex();
    const CFillTables& fills = doc.GetFillTables();
    // Items are read one by one, so that a false count meets the end of the stream first.
    ItemPairs pairs;
    for (int32_t i = 0; i < count; ++i) {
        int32_t kind = 0, index = 0;
        ar >> kind >> index;
        const int32_t limit = kind == CPackedItem::kPattern    ? fills.GetPatternCount()
                              : kind == CPackedItem::kGradient ? fills.GetGradientCount()
                                                               : 0;
        // An item of another kind, or one that refers to nothing, keeps its place.
        if ((kind == CPackedItem::kPattern || kind == CPackedItem::kGradient) && index != -1 &&
            (index < 0 || index >= limit)) {
            ThrowBadIndex();
        }
        pairs.emplace_back(kind, index);
    }
    if (!HoldsItems(doc, pairs)) doc.GetFillTables().ReplaceItems(pairs);
    SettleMissingItems(doc);
}

void CDrawingArchive::SettleMissingItems(CKestraneDoc& doc) {
    const int items = doc.GetFillTables().GetItemCount();
    SettleMissingItem(doc.m_attributes.m_pen, items);
    SettleMissingItem(doc.m_attributes.m_fill, items);
    SettleMissingItem(doc.m_attributes.m_parallel.fill, items);
    for (INT_PTR i = 0; i < doc.m_layers.GetSize(); ++i) {
        const COwnedShapeList& shapes = doc.m_layers[i]->GetShapes();
        for (POSITION pos = shapes.GetHeadPosition(); pos != nullptr;) {
            ForShapeAndParts(*shapes.GetNext(pos), [items](CVxShape& shape) {
                // A group's pen and fills are its members', each met in its turn.
                if (shape.IsKindOf(RUNTIME_CLASS(CVxGroupShape))) return;
                if (PenModel* pen = shape.GetPen()) SettleMissingItem(*pen, items);
                for (int f = 0; FillModel* fill = shape.PatternFill(f); ++f) SettleMissingItem(*fill, items);
            });
        }
    }
}
