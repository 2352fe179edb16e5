#include "document/formats/SiblingDrawingWriter.h"

#include "document/DrawingViewState.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/Prompts.h"
#include "document/ScaleTables.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/NativeResources.h"
#include "document/formats/PictureNotSavedException.h"
#include "document/formats/ReportResources.h"
#include "document/formats/SiblingHeader.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/SiblingRecords.h"

#include "resources/shell_resource.h"

#include <afxres.h>

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr uint32_t kSiblingLayerListId = 0;
constexpr int kSiblingStandardColors = 83;

// The stored scale index of a layer: a custom-scale layer takes the document's replacement when
// the document's own scale is custom too, else its system's 1 : 1.
int16_t SiblingLayerScaleIndex(const CKestraneDoc& doc, int32_t layerIndex) {
    const bool english = ::IsEnglishUnits(doc.GetUnitsSettings().m_unitsCode);
    int32_t index = layerIndex;
    if (index == -1) {
        index = doc.GetUnitsSettings().m_scaleIndex == -1 ? SiblingDocumentScaleIndex(doc)
                                                          : (english ? kDefaultEnglishScale : kDefaultMetricScale);
    }
    return StoredScaleIndex(english, index);
}

// For the write of a drawing with a custom scale, the layers that follow it are replaced by copies
// drawn at the table scale the file names, so that real lengths come back the same; the drawing's
// own layers are put back, untouched, when the write is over.
class CTableScaledLayers {
public:
    explicit CTableScaledLayers(CKestraneDoc& doc) : m_doc(doc) {
        if (doc.GetUnitsSettings().m_scaleIndex != -1) return;
        const int32_t index = SiblingDocumentScaleIndex(doc);
        ScaleRatio custom;
        ScaleRatio table;
        doc.GetUnitsSettings().GetScaleRatio(-1, custom);
        doc.GetUnitsSettings().GetScaleRatio(index, table);
        // Every copy is made before any takes its place: the questions and messages below let
        // the views paint, and they must paint the drawing as it is.
        std::vector<std::pair<int, std::unique_ptr<CLayer>>> copies;
        bool refusalShown = false;
        for (int i = 0; i < doc.GetLayerCount(); ++i) {
            const CLayer* layer = doc.GetLayer(i);
            if (layer->GetScaleIndex() != -1) continue;  // a scale of its own
            std::unique_ptr<CLayer> copy(CopyLayer(*layer));
            if (!copy->Rescale(index, doc, custom, table, 0.0)) {
                // As a change of scale would: told once, and the layer goes as it is.
                if (!refusalShown)
                    CPrompts::Current().ShowMessage(IDS_MAX_DRAWING_SIZE, MB_OK | MB_ICONEXCLAMATION, nullptr);
                refusalShown = true;
                continue;
            }
            copies.emplace_back(i, std::move(copy));
        }
        m_replaced.reserve(copies.size());
        for (auto& [i, copy] : copies) {
            m_replaced.emplace_back(i, doc.GetLayer(i));
            doc.ReplaceLayer(i, copy.release());
        }
    }
    ~CTableScaledLayers() { Restore(); }
    CTableScaledLayers(const CTableScaledLayers&) = delete;
    CTableScaledLayers& operator=(const CTableScaledLayers&) = delete;

private:
    // A deep copy through the archive form; shapes that refer to each other keep doing so.
    static CLayer* CopyLayer(const CLayer& layer) {
        CMemFile file(4096);
        {
            CArchive store(&file, CArchive::store, 4096);
            store.WriteObject(&layer);
            store.Close();
        }
        file.SeekToBegin();
        CArchive load(&file, CArchive::load, 4096);
        CObject* copy = load.ReadObject(RUNTIME_CLASS(CLayer));
        load.Close();
        return static_cast<CLayer*>(copy);
    }

    void Restore() {
        for (const auto& [index, layer] : m_replaced) {
            delete m_doc.ReplaceLayer(index, layer);
        }
        m_replaced.clear();
    }

    CKestraneDoc& m_doc;
    std::vector<std::pair<int, CLayer*>> m_replaced;
};

int WriteSiblingLayerRecords(DrawingFileContext& context, const CLayer& layer) {
    int count = 0;
    // Bottom to top: a reader adds each record at the head of its list.
    for (POSITION pos = layer.GetShapes().GetTailPosition(); pos != nullptr;) {
        count += layer.GetShapes().GetPrev(pos)->WriteRecord(context, RecordForm::kSibling);
    }
    return count;
}

}  // namespace

bool WriteSiblingDrawing(CKestraneDoc& doc, LPCSTR path) {
    return doc.WriteReplacingFile(path, [](CDocument& document, CFile& file) {
        CWaitCursor wait;
        try {
            WriteSiblingFile(static_cast<CKestraneDoc&>(document), file);
        } catch (CUserException*) {
            throw;
        } catch (CPictureNotSavedException*) {
            // Said in its own words, naming the picture.
            throw;
        } catch (CException* e) {
            // Whatever else stopped the write, the save failed as a whole: said once, in those words,
            // and the new file goes (the caller releases it with abort and removes it).
            e->Delete();
            document.ReportSaveLoadException(document.GetPathName().GetString(), nullptr, TRUE,
                                             AFX_IDP_FAILED_TO_SAVE_DOC);
            AfxThrowUserException();
        }
    }) != FALSE;
}

void WriteSiblingFile(CKestraneDoc& doc, CFile& file) {
    // Outlives the context: the context refers to the copies' pictures until their pixels are written.
    const CTableScaledLayers scaled(doc);
    DrawingFileContext context(&file, &doc);
    context.m_patternCount = doc.GetPatternCount();

    // The header's text settings come first, so the current font is font 1.
    SiblingHeaderImage header;
    FirstViewSettings first;
    const bool hasSetups = doc.GetFirstViewSettings(first);
    BuildSiblingHeader(doc, context, first.scroll, hasSetups ? &first.setups : nullptr, header);
    SwapFileHeader(reinterpret_cast<uint8_t*>(&header));
    file.Write(&header, sizeof(header));

    CMemFile layerList(1024);
    WriteLayerData(file, doc, context, {WriteSiblingLayerRecords, SiblingLayerScaleIndex}, layerList);
    context.DeleteTemporaryShapes();
    // The reports' fonts must be in the font table, which is written before the reports.
    ReportResources reports;
    reports.Build(context, doc);

    WriteFieldNameBlock(file, doc);
    CMemFile bitmapList;
    WritePixelBlocks(file, context, bitmapList, PixelBlockDepth::kAsSiblingReads);

    uint32_t running = 0;
    WriteResourceFromFile(file, running, bitmapList, FourCC("BITL"), 0);
    WriteResourceFromFile(file, running, layerList, FourCC("LAYI"), kSiblingLayerListId);
    WriteResource(file, running, doc.GetDashTable(), kDashTableSize, FourCC("DASH"), kSiblingTablesId);
    WriteFontResource(file, running, context);
    WritePaletteResource(file, running, context.GetPalette());
    // The colours the records added live only in the file.
    if (doc.GetPalette().GetSafeHandle() != nullptr && doc.GetPalette().GetEntryCount() > kSiblingStandardColors) {
        doc.ResizePalette(kSiblingStandardColors, CKestraneDoc::kUnmarked);
    }
    WritePatternResources(file, running, doc, context);
    WriteSavedViewResource(file, running, doc);
    reports.Write(file, running);
    WriteTrailer(file, running);
}
