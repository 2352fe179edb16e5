// The document-defaults categories (DocumentDefaults.h). Booleans are written as 1 or 0 and read
// as set only from a byte of exactly 1.
#include "document/DocumentDefaults.h"

#include "document/EditValue.h"
#include "document/KestraneDoc.h"

#include "document/FactoryDefaults.h"
#include "document/LayerSettingsArray.h"
#include "document/ScaleTables.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/PatternSize.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Stored right after the units code. Reading takes this version and lower ones; version 0 has no
// angle-snap entry.
constexpr int16_t kScaleAndLayerVersion = 1;
// A palette holds at most this many entries (its count is a 16-bit field).
constexpr int32_t kMaxPaletteEntries = 0xFFFF;

// A 5 in memory is stored as 1, while a 5 in the archive would be read back as 0.
void WriteBool(CArchive& ar, uint8_t value) {
    ar << static_cast<uint8_t>(value != 0 ? 1 : 0);
}

uint8_t ReadBool(CArchive& ar) {
    uint8_t value = 0;
    ar >> value;
    return value == 1 ? 1 : 0;
}

// Refuses a block whose values cannot be used. The readers call it before they touch the document,
// so a refused block leaves the document as it was; a new check belongs above the first edit too.
void ThrowBadIndex() {
    AfxThrowArchiveException(CArchiveException::badIndex);
}

// Passed on by the reading branches, so that taking over stored defaults does not count as a
// change by the user.
constexpr CKestraneDoc::Marking kRead = CKestraneDoc::kUnmarked;

}  // namespace

void SerializeDimEndMarksDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        ar << doc.GetAttributes().m_dimEndMarks[0] << doc.GetAttributes().m_dimEndMarks[1];
        return;
    }
    // Both bytes go into locals first: if the block ends after one byte, the archive throws before
    // the document is edited. The other readers keep the same order of reading, checking and then
    // changing.
    uint8_t first = 0, second = 0;
    ar >> first >> second;
    EditValue(
        doc,
        [&](CurrentAttributes& attributes) {
            attributes.m_dimEndMarks[0] = first;
            attributes.m_dimEndMarks[1] = second;
        },
        kRead);
}

void SerializeDimFormatsDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        for (const DimFormat& format : doc.GetDimensionSettings().m_dimFormats) WriteDimFormat(ar, format);
        return;
    }
    // Copying waits for all three formats, so a block that ends within the third does not leave
    // the document with two new ones.
    DimFormat formats[3];
    for (DimFormat& format : formats) ReadDimFormat(ar, format);
    EditValue(
        doc,
        [&](DimensionSettings& dims) {
            for (int i = 0; i < 3; ++i) dims.m_dimFormats[i].Copy(formats[i]);
        },
        kRead);
}

void SerializeDimStandardsDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        WriteDimStandard(ar, doc.GetDimensionSettings().m_dimStandard);
        return;
    }
    DimStandard standard;
    // The standard is read to its end before its unit kind is looked at. A mismatch is no error:
    // the function returns without an exception and the drawing keeps its own standard.
    ReadDimStandard(ar, standard);
    // A standard in inches suits only an English drawing, one in millimetres a metric one.
    if (standard.unitKind != (doc.GetUnitsSettings().m_english != 0 ? 0 : 1)) return;
    EditValue(
        doc, [&](DimensionSettings& dims) { dims.m_dimStandard.Copy(standard); }, kRead);
}

void SerializeDrawAndPageSetupDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        const PageSetup& page = doc.GetPageSetup();
        // The block starts with six 32-bit values, 24 bytes: width, height, pages across, pages
        // down, page order and last page first. The printer settings follow.
        const int32_t size[2] = {static_cast<int32_t>(page.m_pageSize.cx), static_cast<int32_t>(page.m_pageSize.cy)};
        const int32_t count[2] = {static_cast<int32_t>(page.m_pageCount.cx), static_cast<int32_t>(page.m_pageCount.cy)};
        ar.Write(size, sizeof(size));
        ar.Write(count, sizeof(count));
        ar << page.m_pageOrderAcross << page.m_printLastPageFirst;
        doc.GetPrinterSettings().Store(ar);
        return;
    }
    int32_t size[2] = {};
    int32_t count[2] = {};
    // EnsureRead throws when the block is too short, whereas Read would return a smaller count and
    // leave the rest of the array at zero.
    ar.EnsureRead(size, sizeof(size));
    ar.EnsureRead(count, sizeof(count));
    int32_t orderAcross = 0, lastPageFirst = 0;
    ar >> orderAcross >> lastPageFirst;
    CPrinterSettings printer;
    printer.Serialize(ar);
    // A drawing of no pages, or of a page without area, cannot be shown; nor can one whose pages
    // reach beyond the largest drawing.
    for (int axis = 0; axis < 2; ++axis) {
        // The signs are checked before the product is, since two negative values would multiply to
        // a positive one.
        if (size[axis] <= 0 || count[axis] <= 0) ThrowBadIndex();
        // The product is taken in 64 bits because 612 points times 2147483647 pages does not fit
        // in 32. As for the limit itself, 7 pages of 585 points make 4095 and load, while 7 of 612
        // make 4284 and are refused.
        if (int64_t{size[axis]} * count[axis] > PageSetup::kMaxDrawingPoints) ThrowBadIndex();
    }
    EditValue(
        doc,
        [&](PageSetup& page) {
            page.m_pageSize = {size[0], size[1]};
            page.m_pageCount = {count[0], count[1]};
            page.m_pageOrderAcross = orderAcross;
            page.m_printLastPageFirst = lastPageFirst;
        },
        kRead);
    // Reached once the page values have passed their checks, so a refused page set-up leaves the
    // printer settings alone too.
    doc.EditPrinterSettings(
        [&](CPrinterSettings& settings) { settings.CopyFrom(printer.GetDevMode(), printer.GetDevNames()); }, kRead);
}

void SerializeFieldNamesDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        for (const CString& name : doc.GetFieldNames().m_fieldNames) ar << name;
        return;
    }
    FieldNames names;
    for (CString& name : names.m_fieldNames) ar >> name;
    doc.SetFieldNames(names, kRead);
}

void SerializeFillPatternsColorsDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        ar << doc.GetAttributes().m_fill;
        const CPalette& current = doc.GetPalette();
        // Without a palette handle the count is 0 and no entries are asked for.
        const int count = current.GetSafeHandle() != nullptr ? current.GetEntryCount() : 0;
        std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
        if (count > 0) current.GetPaletteEntries(0, static_cast<UINT>(count), entries.data());
        ar << static_cast<int32_t>(count);
        // The last entry goes out first: of 83 entries, entry 82 leads and entry 0 ends the run.
        for (int i = count - 1; i >= 0; --i) ar.Write(&entries[static_cast<size_t>(i)], sizeof(PALETTEENTRY));
        // The number of patterns is fixed, so no count is stored. Patterns added to the drawing
        // beyond the factory ones are left out.
        for (int i = 0; i < kFactoryPatternCount; ++i) ar << doc.GetPatternTable()[i];
        return;
    }
    FillModel fill;
    ar >> fill;
    int32_t count = 0;
    ar >> count;
    // The sizes below rely on this check: count - 1 cannot go negative, and the count fits the
    // WORD in LOGPALETTE.
    if (count <= 0 || count > kMaxPaletteEntries) ThrowBadIndex();
    // Entries are read one by one, so that a false count meets the end of the block first.
    std::vector<PALETTEENTRY> stored;
    for (int32_t i = 0; i < count; ++i) {
        PALETTEENTRY entry{};
        ar.EnsureRead(&entry, sizeof(entry));
        stored.push_back(entry);
    }
    std::array<std::unique_ptr<CPackedDIB>, kFactoryPatternCount> patterns;
    // Each pattern is held by a unique_ptr, so those already read are freed if a later one makes
    // the reading throw.
    for (auto& pattern : patterns) {
        pattern = std::make_unique<CPackedDIB>();
        ar >> *pattern;
        if (!IsPatternSize(pattern->GetPictureSize())) ThrowBadIndex();
    }

    // LOGPALETTE already contains one entry, so room is added for count - 1 more. For 83 entries
    // that is 8 + 82 * 4 = 336 bytes.
    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + (static_cast<size_t>(count) - 1) * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = kPaletteVersion;
    log->palNumEntries = static_cast<WORD>(count);
    // Undoes the stored order: with 83 entries, stored[0] goes to index 82 and stored[82] to index
    // 0.
    for (int32_t i = 0; i < count; ++i) log->palPalEntry[count - 1 - i] = stored[static_cast<size_t>(i)];
    CPalette palette;
    // The last check before the first change to the document.
    if (!palette.CreatePalette(log)) AfxThrowResourceException();

    EditValue(
        doc, [&](CurrentAttributes& attributes) { attributes.m_fill = std::move(fill); }, kRead);
    // Detach gives up the handle, so that the destructor of the local palette does not delete the
    // palette handed to the document.
    doc.SetPalette(static_cast<HPALETTE>(palette.Detach()), kRead);
    CFillTables& fills = doc.GetFillTables();
    for (int i = 0; i < kFactoryPatternCount; ++i) {
        const CPackedDIB& pattern = *patterns[static_cast<size_t>(i)];
        // The bitmap is built for its hash alone and deleted afterwards; the pattern itself is
        // handed over in its packed form.
        HBITMAP bitmap = pattern.CreateBitmap();
        fills.ReplacePattern(i, pattern.m_memory, HashBitmapBits(bitmap));
        if (bitmap != nullptr) ::DeleteObject(bitmap);
    }
    // Patterns that the drawing had beyond the factory ones drop out of the count.
    fills.SetPatternCount(kFactoryPatternCount);
}

void SerializeLineSettingsDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        ar << doc.GetAttributes().m_pen;
        ar.Write(doc.GetDashTable(), kDashPatternCount * kDashPatternSize);
        return;
    }
    PenModel pen;
    ar >> pen;
    // The rows lie one after another in memory, so the array matches the flat run of
    // kDashPatternCount * kDashPatternSize bytes that was stored.
    uint8_t table[kDashPatternCount][kDashPatternSize];
    ar.EnsureRead(table, sizeof(table));
    EditValue(
        doc, [&](CurrentAttributes& attributes) { attributes.m_pen = pen; }, kRead);
    doc.SetDashTable(&table[0][0], kRead);
}

void SerializeScaleAndLayerSetupDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        const UnitsSettings& units = doc.GetUnitsSettings();
        // The order of these writes is the format, and the reading branch must take the fields in
        // the same order.
        ar << static_cast<int16_t>(units.m_unitsCode) << kScaleAndLayerVersion;
        WriteBool(ar, units.m_hideMetricUnits);
        ar << units.m_linearPlaces << units.m_angleSnap.m_angleUnits << units.m_angleSnap.m_selected
           << units.m_angularPlaces;
        WriteBool(ar, units.m_english);
        ar << units.m_resolution << units.m_scaleIndex << doc.m_activeLayer;
        WriteBool(ar, doc.m_activeLayerShown);
        WriteLayerSettingsArray(ar, doc.m_layers);
        return;
    }
    int16_t unitsCode = 0, version = 0;
    ar >> unitsCode >> version;
    // A later layout is not ours to read: the drawing keeps what it has.
    if (version > kScaleAndLayerVersion) return;
    const uint8_t hideMetricUnits = ReadBool(ar);
    int32_t linearPlaces = 0, angleUnits = 0, angleSnapEntry = -1, angularPlaces = 0;
    ar >> linearPlaces >> angleUnits;
    // A version 0 block goes straight from the angle units to the angular places. Reading an entry
    // from it would shift the fields that follow by four bytes.
    if (version > 0) ar >> angleSnapEntry;
    ar >> angularPlaces;
    const uint8_t english = ReadBool(ar);
    int32_t resolution = 0, scaleIndex = 0, activeLayer = 0;
    ar >> resolution >> scaleIndex >> activeLayer;
    const uint8_t activeLayerShown = ReadBool(ar);
    // The layers stay with their unique_ptrs until the checks are done, so a refusal below frees
    // them.
    std::vector<std::unique_ptr<CLayer>> layers = ReadLayerSettingsArray(ar);

    // The drawing always has an active layer, and every scale index names a scale.
    const bool unitsEnglish = ::IsEnglishUnits(unitsCode);
    if (layers.empty() || activeLayer < 0 || activeLayer >= static_cast<int32_t>(layers.size())) ThrowBadIndex();
    // The English flag and the resolution follow from the units code, so the three must agree.
    // Units code 1, for example, is metric with a resolution of 28.
    if ((english != 0) != unitsEnglish || resolution != ResolutionForUnits(unitsCode)) ThrowBadIndex();
    if (!IsScaleIndexOf(unitsEnglish, scaleIndex)) ThrowBadIndex();
    if (!IsAngleUnitsCode(angleUnits)) ThrowBadIndex();
    for (const auto& layer : layers) {
        if (!IsScaleIndexOf(unitsEnglish, layer->GetScaleIndex())) ThrowBadIndex();
    }

    // The old layers go only now, when the checks on the block are behind us.
    doc.DeleteAllLayers();
    for (auto& layer : layers) {
        layer->SetDrawing(&doc);
        // release hands the layer over to m_layers, which holds plain pointers.
        doc.m_layers.Add(layer.release());
    }
    // Set after the layers are exchanged, since the index was checked against the new list and may
    // lie beyond the old one.
    doc.m_activeLayer = activeLayer;
    doc.m_activeLayerShown = activeLayerShown;
    EditValue(
        doc,
        [&](UnitsSettings& units) {
            units.m_unitsCode = unitsCode;
            units.m_hideMetricUnits = hideMetricUnits;
            units.m_linearPlaces = linearPlaces;
            units.m_angularPlaces = angularPlaces;
            units.m_english = english;
            units.m_resolution = resolution;
            units.m_scaleIndex = scaleIndex;
            // The block has no custom ratio in it, so a scale index of -1 starts out at 1:1.
            if (scaleIndex == -1) units.m_customRatio = ScaleRatio{1, 1};
            // The snap list is rebuilt when the angle units change, and the selection is cleared
            // first because it refers to the old list. With the same units both stay as they are.
            if (units.m_angleSnap.m_angleUnits != angleUnits) {
                units.m_angleSnap.m_angleUnits = angleUnits;
                units.m_angleSnap.m_selected = -1;
                units.m_angleSnap.Rebuild();
            }
            // Comes after the rebuild, so that the entry is picked from the list for the new
            // units.
            if (version > 0) units.m_angleSnap.Select(angleSnapEntry);
        },
        kRead);
}

void SerializeTextSettingsDefaults(CKestraneDoc& doc, CArchive& ar) {
    if (ar.IsStoring()) {
        ar << doc.GetAttributes().m_text;
        return;
    }
    // Read into a local, so a short block leaves the current text settings alone.
    TextModel text;
    ar >> text;
    EditValue(
        doc, [&](CurrentAttributes& attributes) { attributes.m_text = text; }, kRead);
}
