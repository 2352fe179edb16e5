// The drawing document's reading of sibling drawing files (.bvx): the header's settings, the
// resources (fonts, dash table, palette, patterns, bitmaps, saved views, reports), the layers'
// shape records and the field names. A refused read is undone: no shape it made stays, and the
// palette, patterns and fill items are those from before it.
#include "document/DrawingViewState.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/ScaleTables.h"
#include "document/formats/CheckedBytes.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileForms.h"
#include "document/formats/DrawingFileReader.h"
#include "document/formats/NativeResources.h"
#include "document/formats/ReportResources.h"
#include "document/formats/SiblingHeader.h"
#include "platform/mfc/GlobalBlock.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/PackedItem.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kStandardPatterns = 71;

// What a read changes in the document's tables, put back unless the read is kept.
class SiblingTablesGuard {
public:
    explicit SiblingTablesGuard(CKestraneDoc& doc) : m_doc(doc) {
        if (doc.GetPalette().GetSafeHandle() != nullptr) {
            m_palette.resize(static_cast<size_t>(doc.GetPalette().GetEntryCount()));
            if (!m_palette.empty()) {
                doc.GetPalette().GetPaletteEntries(0, static_cast<UINT>(m_palette.size()), m_palette.data());
            }
        }
        const CFillTables& fills = doc.GetFillTables();
        m_patternCount = fills.GetPatternCount();
        m_itemCount = fills.GetItemCount();
        for (int i = 0; i < m_patternCount; ++i) {
            m_patterns.push_back(CopyBlock(fills.GetPatternTable()[i].m_memory));
            m_values.push_back(fills.GetPatternHashes()[i]);
        }
        m_layerCount = doc.GetLayerCount();
    }
    ~SiblingTablesGuard() {
        if (!m_kept) Restore();
    }
    SiblingTablesGuard(const SiblingTablesGuard&) = delete;
    SiblingTablesGuard& operator=(const SiblingTablesGuard&) = delete;

    void Keep() { m_kept = true; }

private:
    static CGlobalBlock CopyBlock(HGLOBAL block) {
        const CGlobalLock<BYTE> from(block);
        if (!from) return {};
        return CGlobalBlock::CopyOf(from.Get(), from.Size(), GMEM_MOVEABLE);
    }

    void Restore() {
        // No shape the read made stays; the layers it added go.
        for (int i = 0; i < m_doc.GetLayerCount(); ++i) m_doc.GetLayer(i)->DeleteAll();
        while (m_doc.GetLayerCount() > m_layerCount && m_doc.GetLayerCount() > 1) {
            delete m_doc.TakeLastLayer();
        }
        CFillTables& fills = m_doc.GetFillTables();
        fills.TruncateItems(m_itemCount);
        for (int i = 0; i < CShapeDocument::kTableSize; ++i) {
            if (i < m_patternCount) {
                fills.ReplacePattern(i, m_patterns[static_cast<size_t>(i)].Get(), m_values[static_cast<size_t>(i)]);
            } else if (i < fills.GetPatternCount()) {
                fills.ReplacePattern(i, nullptr, 0);
            }
        }
        fills.SetPatternCount(m_patternCount);
        if (!m_palette.empty()) {
            std::vector<uint8_t> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * m_palette.size());
            auto* log = reinterpret_cast<LOGPALETTE*>(memory.data());
            log->palVersion = 0x300;
            log->palNumEntries = static_cast<WORD>(m_palette.size());
            std::memcpy(log->palPalEntry, m_palette.data(), sizeof(PALETTEENTRY) * m_palette.size());
            CPalette palette;
            if (palette.CreatePalette(log)) {
                m_doc.SetPalette(static_cast<HPALETTE>(palette.Detach()), CKestraneDoc::kUnmarked);
            }
        }
    }

    CKestraneDoc& m_doc;
    std::vector<PALETTEENTRY> m_palette;
    std::vector<CGlobalBlock> m_patterns;
    std::vector<int32_t> m_values;
    int m_patternCount = 0;
    int m_itemCount = 0;
    int m_layerCount = 0;
    bool m_kept = false;
};

// The fill item that refers to document pattern i, appended when none does.
bool FillItemOfPattern(CKestraneDoc& doc, int pattern, uint16_t& position) {
    const CFillItemsView items = doc.GetFillItems();
    for (int j = 0; j < items.GetCount(); ++j) {
        const CPackedItem& item = items[j];
        if (item.m_kind == CPackedItem::kPattern && item.GetIndex(doc) == pattern) {
            if (j >= DrawingFileReader::kNoPattern) return false;
            position = static_cast<uint16_t>(j);
            return true;
        }
    }
    if (items.GetCount() >= DrawingFileReader::kNoPattern) return false;
    CPackedItem item;
    item.m_kind = CPackedItem::kPattern;
    item.SetIndex(doc, pattern);
    position = static_cast<uint16_t>(doc.GetFillTables().AddItem(item));
    return true;
}

// Pattern k of the file (k from 1) with its bitmap: up to the standard 71 it replaces document
// pattern k - 1; a higher one shares a document pattern of the same bits, or joins the table with
// a fill item of its own. The translation takes the fill-item position of either.
bool TakeSiblingPattern(CKestraneDoc& doc, DrawingFileReader& reader, int k, HBITMAP bitmap) {
    CFillTables& fills = doc.GetFillTables();
    const int32_t hash = HashBitmapBits(bitmap);
    if (k <= kStandardPatterns) {
        fills.ReplacePattern(k - 1, bitmap);
        if (fills.GetPatternCount() < k) fills.SetPatternCount(k);
        return true;
    }
    for (int i = 0; i < fills.GetPatternCount(); ++i) {
        if (fills.GetPatternHashes()[i] != hash) continue;
        HBITMAP held = fills.GetPatternTable()[i].CreateBitmap();
        const bool same = held != nullptr && CompareBitmapBits(held, bitmap) == 0;
        if (held != nullptr) ::DeleteObject(held);
        if (!same) continue;
        uint16_t position = 0;
        if (!FillItemOfPattern(doc, i, position)) return false;
        reader.m_patternTranslation.push_back(position);
        return true;
    }
    // The table holds 512 patterns: a file with more is refused.
    if (fills.GetPatternCount() >= CShapeDocument::kTableSize) return false;
    const int added = fills.GetPatternCount();
    fills.ReplacePattern(added, bitmap);
    fills.SetPatternCount(added + 1);
    uint16_t position = 0;
    if (!FillItemOfPattern(doc, added, position)) return false;
    reader.m_patternTranslation.push_back(position);
    return true;
}

// "PATL" 128 and the element resource it names. An absent list, or an element whose "ppat" is
// absent, is passed over; a "ppat" whose pixels do not fit it refuses the file as damaged, more
// patterns than the tables hold as too large.
ReadOutcome ReadSiblingPatterns(DrawingFileReader& reader, CKestraneDoc& doc) {
    uint32_t headSize = 0;
    const uint8_t* headData = reader.m_resources.Find(FourCC("PATL"), kSiblingTablesId, &headSize);
    if (headData == nullptr) return ReadOutcome::Read();
    ListHead head;
    if (!ReadListHead(CheckedSpan(headData, headSize, ByteOrder::kBigEndian), head)) {
        return ReadOutcome::Refused(ReadRefusal::kDamaged);
    }
    uint32_t size = 0;
    const uint8_t* data = reader.m_resources.Find(head.elementType, head.elementId, &size);
    if (data == nullptr || head.count == 0) return ReadOutcome::Read();
    const CheckedSpan elements(data, size, ByteOrder::kBigEndian);
    if (!elements.Has(0, uint64_t{head.count} * sizeof(PatternElement))) {
        return ReadOutcome::Refused(ReadRefusal::kDamaged);
    }
    for (int k = 1; k < head.count; ++k) {
        const uint64_t at = sizeof(PatternElement) * uint64_t(k);
        const uint16_t kind = elements.U16(at + offsetof(PatternElement, kind));
        const uint16_t id = elements.U16(at + offsetof(PatternElement, id));
        HBITMAP bitmap = nullptr;
        if (kind == 0) {
            bitmap = PatternFromRows(elements.At(at + offsetof(PatternElement, rows), sizeof(PatternElement::rows)));
            if (bitmap == nullptr) return ReadOutcome::Refused(ReadRefusal::kDamaged);
        } else if (id != 0xFFFF) {
            uint32_t patSize = 0;
            if (const uint8_t* pat = reader.m_resources.Find(FourCC("ppat"), id, &patSize)) {
                bitmap = DecodePixPat(pat, patSize);
                if (bitmap == nullptr) return ReadOutcome::Refused(ReadRefusal::kDamaged);
            }
        }
        if (bitmap == nullptr) {
            if (k > kStandardPatterns) reader.m_patternTranslation.push_back(DrawingFileReader::kNoPattern);
            continue;
        }
        const bool taken = TakeSiblingPattern(doc, reader, k, bitmap);
        ::DeleteObject(bitmap);
        // The pattern or fill-item table is full.
        if (!taken) return ReadOutcome::Refused(ReadRefusal::kTooLarge);
    }
    return ReadOutcome::Read();
}

}  // namespace

ReadOutcome ReadSiblingFile(CKestraneDoc& doc, CFile& file, FirstViewSettings* firstView) {
    constexpr ReadOutcome kDamaged = ReadOutcome::Refused(ReadRefusal::kDamaged);
    SiblingTablesGuard guard(doc);
    DrawingFileReader reader;
    SiblingHeaderImage header;
    file.SeekToBegin();
    if (file.Read(&header, sizeof(header)) != sizeof(header)) return kDamaged;
    SwapFileHeader(reinterpret_cast<uint8_t*>(&header));
    if (!IsContainerSignature(header.signature) || header.version1 != kContainerVersion ||
        header.version2 != kSiblingVersion) {
        return ReadOutcome::Refused(ReadRefusal::kNotThisFormat);
    }
    std::vector<LayerElement> elements;
    if (const ReadOutcome tables =
            ReadLayerTables(reader, file, ::IsEnglishUnits(header.unitsCode), RecordForm::kSibling, elements);
        !tables.IsRead()) {
        return tables;
    }
    const ULONGLONG fileLength = file.GetLength();

    std::optional<TrimSetups> setups;
    if (!SiblingHeaderTrimSetups(header, setups)) return kDamaged;
    if (!ApplySiblingHeaderSettings(doc, header)) return kDamaged;
    const FirstViewSettings stored{{header.scrollX, header.scrollY}, setups.value_or(TrimSetups{}), setups.has_value()};
    doc.KeepFirstViewSettings(stored);
    if (firstView != nullptr) *firstView = stored;

    // The resources in the order they build on each other; the first refusal is the file's.
    if (const ReadOutcome part = ReadDashResource(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadPaletteResource(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadSiblingPatterns(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadBitmapList(reader, fileLength, reader.m_bitmaps); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadSavedViewResource(reader, doc); !part.IsRead()) return part;
    if (const ReadOutcome part = ReadReportResources(reader, doc); !part.IsRead()) return part;
    ReadyForRecords(reader, file, doc);
    if (!ApplySiblingHeaderAttributes(doc, reader, header)) return kDamaged;

    int active = 0;
    if (const ReadOutcome layers = ReadLayerElements(doc, reader, file, elements, RecordForm::kSibling, active);
        !layers.IsRead()) {
        return layers;
    }
    const ReadOutcome finished =
        FinishDrawingFileRead(doc, file, elements.back(), active);
    if (finished.IsRead()) guard.Keep();
    return finished;
}
