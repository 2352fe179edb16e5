// The drawing document's native drawing files: the order in which the header, the layers' data,
// the field names, the pixel blocks and the resources are written and read.
#include "document/DrawingViewState.h"
#include "document/KestraneDoc.h"
#include "document/ScaleTables.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileReader.h"
#include "document/formats/NativeHeader.h"
#include "document/formats/NativeLayerRecords.h"
#include "document/formats/NativeResources.h"
#include "document/formats/ReportResources.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/SiblingRecords.h"

#include <CBufferedFile.h>
#include <afxres.h>

#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kLayerListId = 0;
constexpr uint32_t kTablesId = 128;
constexpr uint32_t kBitmapListId = 0;
constexpr uint16_t kLayerActive = 0x01;
constexpr uint16_t kLayerShown = 0x02;
constexpr uint16_t kLayerNotGreyed = 0x10;
constexpr int kMetricScaleShift = 20;
constexpr UINT kFieldNameBlockSize = 128;
constexpr int kStandardColors = 83;

// The stored scale index of a layer or of the document (metric indexes above 20 move up one).
int16_t StoredScaleIndex(bool english, int32_t index) {
    return static_cast<int16_t>(!english && index > kMetricScaleShift ? index + 1 : index);
}

void ResizePaletteTo(CPalette& palette, int count) {
    if (palette.GetSafeHandle() != nullptr && palette.GetEntryCount() != count) {
        palette.ResizePalette(static_cast<UINT>(count));
    }
}

}  // namespace

bool CKestraneDoc::WriteNativeDrawing(LPCSTR path) {
    return WriteReplacingFile(path, [](CDocument& doc, CFile& file) {
        CWaitCursor wait;
        static_cast<CKestraneDoc&>(doc).WriteNativeFile(file);
    }) != FALSE;
}

void CKestraneDoc::WriteNativeFile(CFile& target) {
    // Records go out a few bytes at a time: the file takes them a buffer-full at a time.
    CBufferedFile file(target);
    DrawingFileContext context(&file, this);
    context.m_patternCount = m_patternCount;
    size_t shapes = 0;
    for (int i = 0; i < GetLayerCount(); ++i) shapes += static_cast<size_t>(GetLayer(i)->m_shapes.GetCount());
    context.ReserveShapes(shapes);

    uint8_t header[kNativeHeaderSize] = {};
    FirstViewSettings first;
    const bool hasSetups = GetFirstViewSettings(first);
    BuildNativeHeader(*this, context, first.scroll, hasSetups ? &first.setups : nullptr, header);
    SwapFileHeader(header);
    file.Write(header, sizeof(header));

    CMemFile layerList(1024);
    const LayerDataWriter writer{WriteNativeLayerRecords, [](const CKestraneDoc& doc, int32_t index) {
                                     return StoredScaleIndex(doc.GetUnitsSettings().m_english != 0, index);
                                 }};
    WriteLayerData(file, *this, context, writer, layerList);
    context.DeleteTemporaryShapes();
    // The reports' fonts must be in the font table, which is written before the reports.
    ReportResources reports;
    reports.Build(context, *this);

    WriteFieldNameBlock(file, *this);
    CMemFile bitmapList;
    WritePixelBlocks(file, context, bitmapList);

    uint32_t running = 0;
    WriteResourceFromFile(file, running, bitmapList, FourCC("BITL"), kBitmapListId);
    WriteResourceFromFile(file, running, layerList, FourCC("LAYI"), kLayerListId);
    WriteResource(file, running, m_dashTable, sizeof(m_dashTable), FourCC("DASH"), kTablesId);
    WriteFontResource(file, running, context);
    WritePaletteResource(file, running, context.GetPalette());
    // The colours the records added live only in the file.
    ResizePaletteTo(m_palette, kStandardColors);
    WritePatternResources(file, running, *this, context);
    WriteGradientResource(file, running, *this);
    WritePackedItemResource(file, running, *this, context);
    WriteSavedViewResource(file, running, *this);
    reports.Write(file, running);
    WriteTrailer(file, running);
    file.FlushBuffer();
}

ReadOutcome CKestraneDoc::ReadNativeDrawing(LPCSTR path) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) {
        return ReadOutcome::Refused(ReadRefusal::kCannotRead);
    }
    return ReadNativeFile(file);
}

ReadOutcome CKestraneDoc::ReadNativeFile(CFile& file) {
    constexpr ReadOutcome kDamaged = ReadOutcome::Refused(ReadRefusal::kDamaged);
    DrawingFileReader reader;
    uint8_t header[kNativeHeaderSize] = {};
    file.SeekToBegin();
    if (file.Read(header, sizeof(header)) != sizeof(header)) return kDamaged;
    SwapFileHeader(header);
    if (!IsNativeHeader(header)) return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    std::vector<LayerElement> elements;
    if (const ReadOutcome tables = ReadLayerTables(reader, file, ::IsEnglishUnits(NativeHeaderUnitsCode(header)),
                                                   RecordForm::kNative, elements);
        !tables.IsRead()) {
        return tables;
    }
    const ULONGLONG fileLength = file.GetLength();
    const LayerElement& last = elements.back();

    std::optional<TrimSetups> setups;
    if (!NativeHeaderTrimSetups(header, setups)) return kDamaged;
    if (!ApplyNativeHeaderSettings(*this, header)) return kDamaged;
    ReceiveFirstViewSettings({NativeHeaderScroll(header), setups.value_or(TrimSetups{}), setups.has_value()});

    // The resources in the order they build on each other; the first refusal is the file's.
    if (const ReadOutcome part = ReadDashResource(reader, *this); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadPaletteResource(reader, *this); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadPatternResources(reader, *this); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadGradientResource(reader, *this); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadPackedItemResource(reader, *this); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadSavedViewResource(reader, *this); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadBitmapList(reader, fileLength, reader.m_bitmaps); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadReportResources(reader, *this); !part.IsRead()) return part;
    ReadyForRecords(reader, file, *this);
    if (!ApplyNativeHeaderAttributes(*this, reader, header)) return kDamaged;

    int active = 0;
    if (const ReadOutcome layers = ReadLayerElements(reader, file, elements, RecordForm::kNative, active);
        !layers.IsRead()) {
        return layers;
    }
    return FinishDrawingFileRead(file, last, active, NativeHeaderScroll(header));
}

// The layers of a drawing file (either form): layer i of the file refills layer i, new layers
// follow, layers beyond the file's go. Each element's data must lie in the file; active receives
// the element marked active (0 when none is). Refused when the file is.
ReadOutcome CKestraneDoc::ReadLayerElements(DrawingFileReader& reader, CFile& file,
                                            const std::vector<LayerElement>& elements, RecordForm form, int& active) {
    active = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const LayerElement& element = elements[i];
        CLayer* layer = nullptr;
        if (static_cast<int>(i) < GetLayerCount()) {
            layer = GetLayer(static_cast<int>(i));
            layer->DeleteAll();
        } else {
            layer = new CLayer;
            m_layers.Add(layer);
        }
        char name[sizeof(element.name) + 1] = {};
        std::memcpy(name, element.name, sizeof(element.name));
        layer->m_name = name;
        layer->m_scaleIndex = ReadStoredScaleIndex(m_units.m_english != 0, static_cast<int16_t>(element.scaleIndex));
        layer->m_gridStep = element.gridStep + 1;
        layer->m_hidden = (element.flags & kLayerShown) == 0 ? 1 : 0;
        layer->m_greyed = (element.flags & kLayerNotGreyed) == 0 ? 1 : 0;
        if ((element.flags & kLayerActive) != 0) {
            active = static_cast<int>(i);
            m_activeLayerShown = 0;
            ShowIfHidden(layer);
        }
        if (element.recordCount != 0) {
            std::vector<uint8_t> data(element.length);
            file.Seek(element.offset, CFile::begin);
            if (file.Read(data.data(), element.length) != element.length) {
                return ReadOutcome::Refused(ReadRefusal::kCannotRead);
            }
            // The layer's data: its record count again, then the records.
            CheckedCursor in(data.data(), data.size(), ByteOrder::kBigEndian);
            uint32_t count = 0;
            if (!in.TakeU32(count) || count != element.recordCount) {
                return ReadOutcome::Refused(ReadRefusal::kDamaged);
            }
            const auto length = static_cast<uint32_t>(in.Remaining());
            const ReadOutcome outcome =
                ReadNativeLayerRecords(reader, *layer, in.Take(length), length, element.recordCount, form);
            if (!outcome.IsRead()) return outcome;
        }
    }
    while (GetLayerCount() > static_cast<int>(elements.size())) {
        delete GetLayer(GetLayerCount() - 1);
        m_layers.RemoveAt(GetLayerCount() - 1);
    }
    return ReadOutcome::Read();
}

// The field names after the last layer's data, then the palette cut back to the standard colours,
// the active layer, and the views told of the new drawing and its scroll position. Refused, with
// the document as it was, when the field names are not there.
ReadOutcome CKestraneDoc::FinishDrawingFileRead(CFile& file, const LayerElement& last, int active, POINT scroll) {
    uint8_t names[kFieldNameBlockSize];
    file.Seek(static_cast<LONGLONG>(ULONGLONG{last.offset} + last.length), CFile::begin);
    if (file.Read(names, sizeof(names)) != sizeof(names)) return ReadOutcome::Refused(ReadRefusal::kDamaged);
    ReadFieldNameBlock(names, *this);

    // The colours the records added live only in the file.
    ResizePaletteTo(m_palette, kStandardColors);
    m_activeLayer = active;
    UpdateFrameCounts();
    UpdateZoomLimit();
    UpdateAllViews(nullptr, kHintAttributes, nullptr);
    UpdateAllViews(nullptr, kHintZoom, reinterpret_cast<CObject*>(&scroll));
    return ReadOutcome::Read();
}
