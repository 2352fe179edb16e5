// The drawing document's native drawing files: the order in which the header, the layers' data,
// the field names, the pixel blocks and the resources are written and read.
#include "document/DrawingViewState.h"
#include "document/KestraneDoc.h"
#include "document/ScaleTables.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileForms.h"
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

// Native drawing files are written as a header, the layers' data, a block of field names, the
// pixel blocks and then the resources with a closing trailer. While the records go out, a
// DrawingFileContext gathers what the later tables need, so those tables can only follow the
// records. Reading cannot run straight through: the header and layer tables come first, then the
// resources the records refer to, then each layer's records by offset, and last the field names.
// Each reading step answers a ReadOutcome, and the first refusal ends the read.
constexpr uint32_t kLayerListId = 0;
constexpr uint32_t kTablesId = 128;
constexpr uint32_t kBitmapListId = 0;
// Bits of a layer's stored flags. Two of them are stored as the opposite of what CLayer keeps:
// 0x12 is a layer neither hidden nor greyed, and 0 is one that is both.
constexpr uint16_t kLayerActive = 0x01;
constexpr uint16_t kLayerShown = 0x02;
constexpr uint16_t kLayerNotGreyed = 0x10;
constexpr UINT kFieldNameBlockSize = 128;
// How many palette entries the document keeps after a write or a read; entries past these come
// from the records.
constexpr int kStandardColors = 83;

}  // namespace

bool WriteNativeDrawing(CKestraneDoc& doc, LPCSTR path) {
    return doc.WriteReplacingFile(path, [](CDocument& document, CFile& file) {
        CWaitCursor wait;
        WriteNativeFile(static_cast<CKestraneDoc&>(document), file);
    }) != FALSE;
}

// The order of the steps is the file's layout and also a chain of needs: layer data fill the
// context and the layer list, and the resources at the end are written from both.
void WriteNativeFile(CKestraneDoc& doc, CFile& target) {
    // Records go out a few bytes at a time: the file takes them a buffer-full at a time.
    CBufferedFile file(target);
    DrawingFileContext context(&file, &doc);
    context.m_patternCount = doc.GetPatternCount();
    // Shapes are counted over all layers first, so that the context reserves room once: layers of
    // 10, 0 and 5 shapes reserve 15.
    size_t shapes = 0;
    for (int i = 0; i < doc.GetLayerCount(); ++i)
        shapes += static_cast<size_t>(doc.GetLayer(i)->GetShapes().GetCount());
    context.ReserveShapes(shapes);

    uint8_t header[kNativeHeaderSize] = {};
    FirstViewSettings first;
    const bool hasSetups = doc.GetFirstViewSettings(first);
    BuildNativeHeader(doc, context, first.scroll, hasSetups ? &first.setups : nullptr, header);
    // Swapped in place just before writing. The reader calls the same function on the bytes it
    // reads, so the swap must undo itself.
    SwapFileHeader(header);
    file.Write(header, sizeof(header));

    // The list of layers is collected in memory while their data go to the file, because it is
    // written later, as the LAYI resource.
    CMemFile layerList(1024);
    // The stored scale index depends on whether the drawing uses English units; ReadLayerElements
    // turns it back with ReadStoredScaleIndex.
    const LayerDataWriter writer{WriteNativeLayerRecords, [](const CKestraneDoc& drawing, int32_t index) {
                                     return StoredScaleIndex(drawing.GetUnitsSettings().m_english != 0, index);
                                 }};
    WriteLayerData(file, doc, context, writer, layerList);
    context.DeleteTemporaryShapes();
    // The reports' fonts must be in the font table, which is written before the reports.
    ReportResources reports;
    reports.Build(context, doc);

    WriteFieldNameBlock(file, doc);
    CMemFile bitmapList;
    WritePixelBlocks(file, context, bitmapList);

    // Handed to each resource writer in turn and finally to the trailer, so a new resource must
    // join this chain before WriteTrailer.
    uint32_t running = 0;
    WriteResourceFromFile(file, running, bitmapList, FourCC("BITL"), kBitmapListId);
    WriteResourceFromFile(file, running, layerList, FourCC("LAYI"), kLayerListId);
    WriteResource(file, running, doc.GetDashTable(), kDashPatternCount * kDashPatternSize, FourCC("DASH"), kTablesId);
    WriteFontResource(file, running, context);
    WritePaletteResource(file, running, context.GetPalette());
    // The colours the records added live only in the file.
    doc.ResizePalette(kStandardColors, CKestraneDoc::kUnmarked);
    WritePatternResources(file, running, doc, context);
    WriteGradientResource(file, running, doc);
    WritePackedItemResource(file, running, doc, context);
    WriteSavedViewResource(file, running, doc);
    reports.Write(file, running);
    WriteTrailer(file, running);
    // The last bytes may still be in the buffer; they must reach the target before this returns.
    file.FlushBuffer();
}

// Refusals before ApplyNativeHeaderSettings leave the document as it was. Later ones return with
// whatever has been read so far still in it.
ReadOutcome ReadNativeFile(CKestraneDoc& doc, CFile& file, FirstViewSettings* firstView) {
    constexpr ReadOutcome kDamaged = ReadOutcome::Refused(ReadRefusal::kDamaged);
    DrawingFileReader reader;
    uint8_t header[kNativeHeaderSize] = {};
    file.SeekToBegin();
    // A file shorter than the header is refused as damaged, before its format is looked at.
    if (file.Read(header, sizeof(header)) != sizeof(header)) return kDamaged;
    SwapFileHeader(header);
    if (!IsNativeHeader(header)) return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    std::vector<LayerElement> elements;
    // The units come from the header itself, since the document has not taken over its settings
    // yet.
    if (const ReadOutcome tables = ReadLayerTables(reader, file, ::IsEnglishUnits(NativeHeaderUnitsCode(header)),
                                                   RecordForm::kNative, elements);
        !tables.IsRead()) {
        return tables;
    }
    const ULONGLONG fileLength = file.GetLength();
    // Needs at least one element from a successful ReadLayerTables. The field names are found from
    // the end of this layer's data.
    const LayerElement& last = elements.back();

    std::optional<TrimSetups> setups;
    if (!NativeHeaderTrimSetups(header, setups)) return kDamaged;
    if (!ApplyNativeHeaderSettings(doc, header)) return kDamaged;
    // A header without trim setups is no error: default setups are kept, with the flag saying that
    // none were stored.
    const FirstViewSettings stored{NativeHeaderScroll(header), setups.value_or(TrimSetups{}), setups.has_value()};
    doc.KeepFirstViewSettings(stored);
    if (firstView != nullptr) *firstView = stored;

    // The resources in the order they build on each other; the first refusal is the file's.
    if (const ReadOutcome part = ReadDashResource(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadPaletteResource(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadPatternResources(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadGradientResource(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadPackedItemResource(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadSavedViewResource(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadBitmapList(reader, fileLength, reader.m_bitmaps); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadReportResources(reader, doc); !part.IsRead()) return part;
    // Comes after all the resources, so that the reader holds their tables before any record is
    // read. The header's attributes wait for the same reason: unlike the settings above, they are
    // applied with the reader's help.
    ReadyForRecords(reader, file, doc);
    if (!ApplyNativeHeaderAttributes(doc, reader, header)) return kDamaged;

    int active = 0;
    if (const ReadOutcome layers = ReadLayerElements(doc, reader, file, elements, RecordForm::kNative, active);
        !layers.IsRead()) {
        return layers;
    }
    return FinishDrawingFileRead(doc, file, last, active);
}

// Fits the document's layers to the file's: existing layers are emptied and reused, missing ones
// appended, surplus ones deleted. With three layers in the document and two in the file, the first
// two are refilled and the third goes. The document's units must already be set, as the scale
// index is read by them.
ReadOutcome ReadLayerElements(CKestraneDoc& doc, DrawingFileReader& reader, CFile& file,
                              const std::vector<LayerElement>& elements, RecordForm form, int& active) {
    active = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const LayerElement& element = elements[i];
        CLayer* layer = nullptr;
        if (static_cast<int>(i) < doc.GetLayerCount()) {
            layer = doc.GetLayer(static_cast<int>(i));
            layer->DeleteAll();
        } else {
            // Appended before it is filled, so that the document already holds it if a refusal
            // returns early.
            layer = new CLayer;
            doc.AppendLayer(layer);
        }
        // The stored name may fill its field without a terminator; the extra zero byte ends it.
        char name[sizeof(element.name) + 1] = {};
        std::memcpy(name, element.name, sizeof(element.name));
        layer->SetName(name);
        layer->SetScaleIndex(
            ReadStoredScaleIndex(doc.GetUnitsSettings().m_english != 0, static_cast<int16_t>(element.scaleIndex)));
        // Grid steps are stored one lower than the layer keeps them: 0 in the file is step 1.
        layer->SetGridStep(element.gridStep + 1);
        layer->SetHidden((element.flags & kLayerShown) == 0);
        layer->SetGreyed((element.flags & kLayerNotGreyed) == 0);
        // If several layers carry the flag, the last one wins; if none does, layer 0 stays active.
        if ((element.flags & kLayerActive) != 0) {
            active = static_cast<int>(i);
            doc.ShowReadActiveLayer(layer);
        }
        // A layer without records is not read from the file at all, so its offset and length do
        // not matter here.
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
            // Taken after the count, so it covers the records alone: 104 bytes of layer data leave
            // 100.
            const auto length = static_cast<uint32_t>(in.Remaining());
            const ReadOutcome outcome =
                ReadNativeLayerRecords(reader, *layer, in.Take(length), length, element.recordCount, form);
            if (!outcome.IsRead()) return outcome;
        }
    }
    while (doc.GetLayerCount() > static_cast<int>(elements.size())) delete doc.TakeLastLayer();
    return ReadOutcome::Read();
}

ReadOutcome FinishDrawingFileRead(CKestraneDoc& doc, CFile& file, const LayerElement& last, int active) {
    uint8_t names[kFieldNameBlockSize];
    // Widened before adding, so that the sum does not wrap at 32 bits: 0xFFFFFFF0 + 0x20 gives
    // 0x100000010. The block is expected right behind the last listed layer's data.
    file.Seek(static_cast<LONGLONG>(ULONGLONG{last.offset} + last.length), CFile::begin);
    if (file.Read(names, sizeof(names)) != sizeof(names)) return ReadOutcome::Refused(ReadRefusal::kDamaged);
    ReadFieldNameBlock(names, doc);

    // The colours the records added live only in the file.
    doc.ResizePalette(kStandardColors, CKestraneDoc::kUnmarked);
    // The views are told last, once the layers, the active layer, the frame counts and the zoom
    // limit are all in place.
    doc.SetReadActiveLayer(active);
    doc.UpdateFrameCounts();
    doc.UpdateZoomLimit();
    doc.UpdateAllViews(nullptr, kHintAttributes, nullptr);
    doc.UpdateAllViews(nullptr, kHintZoom, nullptr);
    return ReadOutcome::Read();
}
