// The document-defaults categories. Storing writes the category's fields from the document;
// loading reads the whole block into temporaries first and changes the document only after the
// last byte was read, so a damaged block (which raises the archive exception) changes nothing.
// Booleans are written as 1 or 0 and read as set only from a byte of exactly 1.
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

constexpr int16_t kScaleAndLayerVersion = 1;
// A palette holds at most this many entries (its count is a 16-bit field).
constexpr int32_t kMaxPaletteEntries = 0xFFFF;

void WriteBool(CArchive& ar, uint8_t value) {
    ar << static_cast<uint8_t>(value != 0 ? 1 : 0);
}

uint8_t ReadBool(CArchive& ar) {
    uint8_t value = 0;
    ar >> value;
    return value == 1 ? 1 : 0;
}

void ThrowBadIndex() {
    AfxThrowArchiveException(CArchiveException::badIndex);
}

}  // namespace

// Whether a stored pattern is a DIB of at most 32 pixels a side, as every pattern is.
bool CKestraneDoc::IsPatternSized(const CPackedDIB& pattern) {
    const SIZE size = pattern.GetPictureSize();
    return IsPatternSize(size.cx, size.cy);
}

// A scale index of a unit system: -1 (the custom ratio) or an entry of its table.
bool CKestraneDoc::IsScaleIndexOf(bool english, int32_t index) {
    // Table scales are numbered from 1; -1 is the custom scale.
    return index == -1 || (index >= 1 && index <= ScaleCount(english));
}

void CKestraneDoc::SerializeDimEndMarksDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_attributes.m_dimEndMarks[0] << m_attributes.m_dimEndMarks[1];
        return;
    }
    uint8_t first = 0, second = 0;
    ar >> first >> second;
    m_attributes.m_dimEndMarks[0] = first;
    m_attributes.m_dimEndMarks[1] = second;
}

void CKestraneDoc::SerializeDimFormatsDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        for (const DimFormat& format : m_dims.m_dimFormats) WriteDimFormat(ar, format);
        return;
    }
    DimFormat formats[3];
    for (DimFormat& format : formats) ReadDimFormat(ar, format);
    for (int i = 0; i < 3; ++i) m_dims.m_dimFormats[i].Copy(formats[i]);
}

void CKestraneDoc::SerializeDimStandardsDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        WriteDimStandard(ar, m_dims.m_dimStandard);
        return;
    }
    DimStandard standard;
    ReadDimStandard(ar, standard);
    // A standard in inches suits only an English drawing, one in millimetres a metric one.
    if (standard.unitKind == (m_units.m_english != 0 ? 0 : 1)) m_dims.m_dimStandard.Copy(standard);
}

void CKestraneDoc::SerializeDrawAndPageSetupDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        const int32_t size[2] = {static_cast<int32_t>(m_page.m_pageSize.cx),
                                 static_cast<int32_t>(m_page.m_pageSize.cy)};
        const int32_t count[2] = {static_cast<int32_t>(m_page.m_pageCount.cx),
                                  static_cast<int32_t>(m_page.m_pageCount.cy)};
        ar.Write(size, sizeof(size));
        ar.Write(count, sizeof(count));
        ar << m_page.m_pageOrderAcross << m_page.m_printLastPageFirst;
        m_printerSettings.Serialize(ar);
        return;
    }
    int32_t size[2] = {};
    int32_t count[2] = {};
    ar.EnsureRead(size, sizeof(size));
    ar.EnsureRead(count, sizeof(count));
    int32_t orderAcross = 0, lastPageFirst = 0;
    ar >> orderAcross >> lastPageFirst;
    CPrinterSettings printer;
    printer.Serialize(ar);
    // A drawing of no pages, or of a page without area, cannot be shown; nor can one whose pages
    // reach beyond the largest drawing.
    for (int axis = 0; axis < 2; ++axis) {
        if (size[axis] <= 0 || count[axis] <= 0) ThrowBadIndex();
        if (int64_t{size[axis]} * count[axis] > kMaxDrawingPoints) ThrowBadIndex();
    }
    m_page.m_pageSize = {size[0], size[1]};
    m_page.m_pageCount = {count[0], count[1]};
    m_page.m_pageOrderAcross = orderAcross;
    m_page.m_printLastPageFirst = lastPageFirst;
    m_printerSettings.CopyFrom(printer.GetDevMode(), printer.GetDevNames());
}

void CKestraneDoc::SerializeFieldNamesDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        for (const CString& name : m_fields.m_fieldNames) ar << name;
        return;
    }
    CString names[5];
    for (CString& name : names) ar >> name;
    for (int i = 0; i < 5; ++i) m_fields.m_fieldNames[i] = names[i];
}

void CKestraneDoc::SerializeFillPatternsColorsDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_attributes.m_fill;
        const int count = m_palette.GetSafeHandle() != nullptr ? m_palette.GetEntryCount() : 0;
        std::vector<PALETTEENTRY> entries(static_cast<size_t>(count));
        if (count > 0) m_palette.GetPaletteEntries(0, static_cast<UINT>(count), entries.data());
        ar << static_cast<int32_t>(count);
        for (int i = count - 1; i >= 0; --i) ar.Write(&entries[static_cast<size_t>(i)], sizeof(PALETTEENTRY));
        for (int i = 0; i < kFactoryPatternCount; ++i) ar << m_patterns[i];
        return;
    }
    FillModel fill;
    ar >> fill;
    int32_t count = 0;
    ar >> count;
    if (count <= 0 || count > kMaxPaletteEntries) ThrowBadIndex();
    // Entries are read one by one, so that a false count meets the end of the block first.
    std::vector<PALETTEENTRY> stored;
    for (int32_t i = 0; i < count; ++i) {
        PALETTEENTRY entry{};
        ar.EnsureRead(&entry, sizeof(entry));
        stored.push_back(entry);
    }
    std::array<std::unique_ptr<CPackedDIB>, kFactoryPatternCount> patterns;
    for (auto& pattern : patterns) {
        pattern = std::make_unique<CPackedDIB>();
        ar >> *pattern;
        if (!IsPatternSized(*pattern)) ThrowBadIndex();
    }

    std::vector<BYTE> bytes(sizeof(LOGPALETTE) + (static_cast<size_t>(count) - 1) * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(bytes.data());
    log->palVersion = kPaletteVersion;
    log->palNumEntries = static_cast<WORD>(count);
    for (int32_t i = 0; i < count; ++i) log->palPalEntry[count - 1 - i] = stored[static_cast<size_t>(i)];
    CPalette palette;
    if (!palette.CreatePalette(log)) AfxThrowResourceException();

    m_attributes.m_fill = std::move(fill);
    m_palette.DeleteObject();
    m_palette.Attach(palette.Detach());
    for (int i = 0; i < kFactoryPatternCount; ++i) {
        m_patterns[i].CopyFrom(patterns[static_cast<size_t>(i)]->m_memory);
        HBITMAP bitmap = m_patterns[i].CreateBitmap();
        m_patternValues[i] = HashBitmapBits(bitmap);
        if (bitmap != nullptr) ::DeleteObject(bitmap);
    }
    m_patternCount = kFactoryPatternCount;
}

void CKestraneDoc::SerializeLineSettingsDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_attributes.m_pen;
        ar.Write(m_dashTable, sizeof(m_dashTable));
        return;
    }
    PenModel pen;
    ar >> pen;
    uint8_t table[kDashPatternCount][kDashPatternSize];
    ar.EnsureRead(table, sizeof(table));
    m_attributes.m_pen = pen;
    std::memcpy(m_dashTable, table, sizeof(m_dashTable));
}

void CKestraneDoc::SerializeScaleAndLayerSetupDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << static_cast<int16_t>(m_units.m_unitsCode) << kScaleAndLayerVersion;
        WriteBool(ar, m_units.m_hideMetricUnits);
        ar << m_units.m_linearPlaces << m_units.m_angleSnap.m_angleUnits << m_units.m_angleSnap.m_selected
           << m_units.m_angularPlaces;
        WriteBool(ar, m_units.m_english);
        ar << m_units.m_resolution << m_units.m_scaleIndex << m_activeLayer;
        WriteBool(ar, m_activeLayerShown);
        WriteLayerSettingsArray(ar, m_layers);
        return;
    }
    int16_t unitsCode = 0, version = 0;
    ar >> unitsCode >> version;
    // A later layout is not ours to read: the drawing keeps what it has.
    if (version > kScaleAndLayerVersion) return;
    const uint8_t hideMetricUnits = ReadBool(ar);
    int32_t linearPlaces = 0, angleUnits = 0, angleSnapEntry = -1, angularPlaces = 0;
    ar >> linearPlaces >> angleUnits;
    if (version > 0) ar >> angleSnapEntry;
    ar >> angularPlaces;
    const uint8_t english = ReadBool(ar);
    int32_t resolution = 0, scaleIndex = 0, activeLayer = 0;
    ar >> resolution >> scaleIndex >> activeLayer;
    const uint8_t activeLayerShown = ReadBool(ar);
    std::vector<std::unique_ptr<CLayer>> layers = ReadLayerSettingsArray(ar);

    // The drawing always has an active layer, and every scale index names a scale.
    const bool unitsEnglish = ::IsEnglishUnits(unitsCode);
    if (layers.empty() || activeLayer < 0 || activeLayer >= static_cast<int32_t>(layers.size())) ThrowBadIndex();
    if ((english != 0) != unitsEnglish || resolution != ResolutionForUnits(unitsCode)) ThrowBadIndex();
    if (!IsScaleIndexOf(unitsEnglish, scaleIndex)) ThrowBadIndex();
    if (!IsAngleUnitsCode(angleUnits)) ThrowBadIndex();
    for (const auto& layer : layers) {
        if (!IsScaleIndexOf(unitsEnglish, layer->m_scaleIndex)) ThrowBadIndex();
    }

    DeleteAllLayers();
    for (auto& layer : layers) m_layers.Add(layer.release());
    m_activeLayer = activeLayer;
    m_activeLayerShown = activeLayerShown;
    m_units.m_unitsCode = unitsCode;
    m_units.m_hideMetricUnits = hideMetricUnits;
    m_units.m_linearPlaces = linearPlaces;
    m_units.m_angularPlaces = angularPlaces;
    m_units.m_english = english;
    m_units.m_resolution = resolution;
    m_units.m_scaleIndex = scaleIndex;
    if (scaleIndex == -1) m_units.m_customRatio = ScaleRatio{1, 1};
    if (m_units.m_angleSnap.m_angleUnits != angleUnits) {
        m_units.m_angleSnap.m_angleUnits = angleUnits;
        m_units.m_angleSnap.m_selected = -1;
        m_units.m_angleSnap.Rebuild();
    }
    if (version > 0) m_units.m_angleSnap.Select(angleSnapEntry);
}

void CKestraneDoc::SerializeTextSettingsDefaults(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_attributes.m_text;
        return;
    }
    TextModel text;
    ar >> text;
    m_attributes.m_text = text;
}
