/*
 * Moves the document's tables into the resources of a native drawing file and back again. The
 * writers build each table in memory, turn it big-endian except for gradients and packed items,
 * and append it through the shared file and running arguments. WriteLayerData comes before the
 * pattern and item writers, because writing the records can add extra patterns and items to the
 * context. On the way back ReadLayerTables loads the resource block that the other resource
 * readers search. Patterns and gradients must be read before packed items, whose indexes are
 * checked against their counts, and ReadyForRecords comes last because it copies the palette
 * handle and table sizes.
 */
#include "document/formats/NativeResources.h"

#include "document/EditValue.h"
#include "document/FactoryDefaults.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/ScaleTables.h"
#include "document/formats/CheckedBytes.h"
#include "document/formats/DrawingFileContainer.h"
#include "document/formats/DrawingFileReader.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/DrawingFileContext.h"
#include "shapes/GradientPack.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"
#include "shapes/PatternSize.h"
#include "shapes/ShapeRecordLayout.h"
#include "shapes/SiblingRecords.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// The "ppat" resources also count up from this number. They can share it with the tables because a
// resource is looked up by type and id together.
constexpr uint32_t kTablesId = 128;
constexpr ReadOutcome kDamagedResource = ReadOutcome::Refused(ReadRefusal::kDamaged);
constexpr uint32_t kSavedViewListId = 1;
constexpr uint16_t kSavedViewListKind = 30;
// A shortcut number n is stored as the character of its digit, n + 4.
constexpr uint8_t kShortcutCharOffset = '0' + CSavedView::kShortcutDigitOffset;
constexpr int32_t kMaxStoredScroll = 0xFFFF;
// One slot holds a length byte and its characters. Four slots of 32 make the 128 bytes that
// LayerElementsFit expects after the last layer's data.
constexpr uint32_t kFieldSlot = 32;
constexpr int kFieldSlots = 4;
constexpr int kStandardColors = DrawingFileReader::kStandardColors;

// -- Patterns ---------------------------------------------------------------------------------

}  // namespace


// A one-bit 8 x 8 pattern from its eight rows of ink bits: ink is a clear bit of a black and
// white section, as the built-in patterns hold it.
HBITMAP PatternFromRows(const uint8_t* rows) {
    // Colour 0 is black and colour 1 white, so a clear bit shows as ink.
    const RGBQUAD colours[2] = {{0, 0, 0, 0}, {0xFF, 0xFF, 0xFF, 0}};
    uint8_t* bits = nullptr;
    HBITMAP section = NewSection(8, 8, 1, colours, 2, bits);
    if (section == nullptr) return nullptr;
    // A one-bit row of eight pixels takes one byte, padded to four, and the rows run from the
    // bottom up: row 0 goes to byte 28 and row 7 to byte 0. The inversion turns ink bits into
    // clear bits, so 0x81 is stored as 0x7E.
    for (int r = 0; r < 8; ++r) bits[(7 - r) * 4] = static_cast<uint8_t>(~rows[r]);
    return section;
}

// The first byte of each of a one-bit section's top eight rows, inverted; false for another depth.
bool PatternRows(HBITMAP bitmap, uint8_t* rows) {
    DIBSECTION ds{};
    // GetObject fills a whole DIBSECTION only for a section. For a plain device bitmap it returns
    // the smaller BITMAP size, so such a bitmap answers false as well.
    if (::GetObjectA(bitmap, sizeof(ds), &ds) != sizeof(ds) || ds.dsBm.bmBitsPixel != 1) return false;
    DibRows dib;
    if (!ReadDibRows(bitmap, dib)) return false;
    for (int r = 0; r < 8; ++r) {
        // The top row is the last one in memory: with a height of 4, row 0 comes from stored row
        // 3, and rows 4 to 7 are given as 0, which is no ink.
        rows[r] = r < dib.height ? static_cast<uint8_t>(~dib.bottomUp[dib.stride * static_cast<size_t>(dib.height - 1 - r)])
                                 : 0;
    }
    return true;
}

// Follows the two offsets in the PixPat head to the pixel map and the rows, then leaves the pixels
// to DecodePixMap. The caller owns the bitmap and deletes it.
HBITMAP DecodePixPat(const uint8_t* data, uint32_t size) {
    const CheckedSpan stored(data, size, ByteOrder::kBigEndian);
    // Both fixed records must fit before the head is read, so the offsets at bytes 2 and 6 (patMap
    // and patData) are known to be there.
    if (!stored.Has(0, sizeof(PixPatRecord) + sizeof(PixMapRecord))) return nullptr;
    const uint32_t mapAt = stored.U32(2);
    const uint32_t rowsAt = stored.U32(6);
    const uint8_t* mapBytes = stored.At(mapAt, sizeof(PixMapRecord));
    // The zero-length check only asks that the rows start within the resource, which keeps size -
    // rowsAt below from wrapping. Whether the rows themselves fit is decided with the map's layout
    // at hand.
    if (mapBytes == nullptr || !stored.Has(rowsAt, 0)) return nullptr;
    PixMapRecord map;
    std::memcpy(&map, mapBytes, sizeof(map));
    SwapPixMap(map);
    // Patterns are held to one size in every form, so that what one file opens every form saves.
    const LONG width = static_cast<LONG>(map.bounds[3]) - static_cast<LONG>(map.bounds[1]);
    const LONG height = static_cast<LONG>(map.bounds[2]) - static_cast<LONG>(map.bounds[0]);
    // The bounds are top, left, bottom, right: 0, 0, 8, 16 means 16 wide and 8 high. They are
    // widened before the subtraction, so extreme 16-bit bounds cannot overflow.
    if (!IsPatternSize(width, height)) return nullptr;
    // A colour table offset past the end is not refused here. The decoder gets a null table of
    // size 0 instead.
    const bool hasTable = stored.Has(map.colorTable, 0);
    return DecodePixMap(map, data + rowsAt, size - rowsAt, hasTable ? data + map.colorTable : nullptr,
                        hasTable ? size - map.colorTable : 0);
}

namespace {

// Lays out the head, the pixel map, the rows and the colour table without gaps, which is the
// layout the default offsets 28 and 78 of PixPatRecord describe.
std::vector<uint8_t> EncodePixPat(const EncodedPixels& pixels) {
    PixPatRecord pat;
    PixMapRecord map = pixels.map;
    // Counted from the start of the resource: 32 bytes of rows put the table at 78 + 32 = 110. It
    // is set while the map is still in native order, ahead of SwapPixMap.
    map.colorTable = static_cast<uint32_t>(sizeof(pat) + sizeof(map) + pixels.rows.size());
    uint8_t* cursor = reinterpret_cast<uint8_t*>(&pat);
    // The calls follow the record's field widths in order: a short, three longs, a short and a
    // long, 20 bytes in all. The eight bytes of pat1Data after them have no byte order. A field
    // added to the record needs its place in this sequence.
    SwapShorts(cursor, 1);
    SwapLongs(cursor, 3);
    SwapShorts(cursor, 1);
    SwapLongs(cursor, 1);
    SwapPixMap(map);
    std::vector<uint8_t> out(sizeof(pat) + sizeof(map));
    std::memcpy(out.data(), &pat, sizeof(pat));
    std::memcpy(out.data() + sizeof(pat), &map, sizeof(map));
    out.insert(out.end(), pixels.rows.begin(), pixels.rows.end());
    out.insert(out.end(), pixels.table.begin(), pixels.table.end());
    return out;
}

}  // namespace

// -- Byte order -------------------------------------------------------------------------------

void SwapLayerElement(LayerElement& element) {
    // The name is plain bytes and is stepped over. Three shorts and three longs then cover the
    // other 18 of the 34 bytes.
    uint8_t* cursor = reinterpret_cast<uint8_t*>(&element) + sizeof(element.name);
    SwapShorts(cursor, 3);
    SwapLongs(cursor, 3);
}

void SwapSavedViewElement(SavedViewElement& element) {
    // The name, the shortcut and the zero byte need no swap, so the cursor starts at the first
    // 16-bit field.
    uint8_t* cursor = reinterpret_cast<uint8_t*>(&element) + offsetof(SavedViewElement, scrollY);
    SwapShorts(cursor, 3);
}

// -- Writing ----------------------------------------------------------------------------------

void WriteLayerData(CFile& file, const CKestraneDoc& doc, DrawingFileContext& context, const LayerDataWriter& writer,
                    CMemFile& layerList) {
    constexpr uint16_t kLayerListKind = 16;
    constexpr uint16_t kLayerFlagsBase = 0x2C;
    constexpr uint16_t kLayerActive = 0x01;
    constexpr uint16_t kLayerShown = 0x02;
    constexpr uint16_t kLayerNotGreyed = 0x10;
    // The head states the number of elements in advance, so the loop must write exactly one for
    // each layer.
    WriteSwapped(layerList,
                 MakeListHead(kLayerListKind, static_cast<uint16_t>(doc.GetLayerCount()), sizeof(LayerElement)),
                 SwapListHead);
    for (int i = 0; i < doc.GetLayerCount(); ++i) {
        const CLayer& layer = *doc.GetLayer(i);
        // The active layer may be shown only while it is active: the file keeps it hidden.
        const bool hidden = layer.IsHidden() || (i == doc.GetActiveLayerIndex() && doc.GetActiveLayerShown() != 0);
        LayerElement element;
        // At most 15 characters are copied. The element starts zeroed, so the sixteenth byte
        // remains the terminator of a longer name.
        std::strncpy(element.name, layer.GetName().GetString(), sizeof(element.name) - 1);
        // An active layer that is shown and not greyed gets 0x2C + 1 + 2 + 0x10 = 0x3F; an
        // inactive, hidden and greyed one keeps 0x2C.
        element.flags = static_cast<uint16_t>(kLayerFlagsBase | (i == doc.GetActiveLayerIndex() ? kLayerActive : 0) |
                                              (hidden ? 0 : kLayerShown) | (!layer.IsGreyed() ? kLayerNotGreyed : 0));
        element.scaleIndex = static_cast<uint16_t>(writer.scaleIndex(doc, layer.GetScaleIndex()));
        element.gridStep = static_cast<uint16_t>(layer.GetGridStep() - 1);
        // The number of records is known only after they are written, so four zero bytes hold its
        // place and their position is remembered.
        const ULONGLONG start = file.GetPosition();
        const uint8_t zero[4] = {};
        file.Write(zero, sizeof(zero));
        const int count = writer.records(context, layer);
        const ULONGLONG end = file.GetPosition();
        // A layer without records needs no patch, because the zero bytes already say 0.
        if (count != 0) {
            uint8_t bytes[4];
            PutBigEndian32(bytes, static_cast<uint32_t>(count));
            file.Seek(static_cast<LONGLONG>(start), CFile::begin);
            file.Write(bytes, sizeof(bytes));
            // Without this the next layer would be written over the records that follow the
            // patched count.
            file.SeekToEnd();
        }
        element.recordCount = static_cast<uint32_t>(count);
        element.offset = static_cast<uint32_t>(start);
        // The four count bytes are included, so an empty layer has length 4, the least that
        // LayerElementsFit accepts.
        element.length = static_cast<uint32_t>(end - start);
        WriteSwapped(layerList, element, SwapLayerElement);
    }
}

// Belongs directly after the last layer's data, because its position is stored nowhere: the
// readers derive it from the end of the last layer.
void WriteFieldNameBlock(CFile& file, const CKestraneDoc& doc) {
    // Zeroed first, so the bytes of a slot behind a short name are written as zeros.
    uint8_t block[kFieldSlots * kFieldSlot] = {};
    for (int i = 0; i < kFieldSlots; ++i) {
        MakePascalString(doc.GetFieldNames().m_fieldNames[i + 1].GetString(), block + i * kFieldSlot, kFieldSlot - 1);
    }
    file.Write(block, sizeof(block));
}

void WriteFontResource(CFile& file, uint32_t& running, const DrawingFileContext& context) {
    CMemFile fonts;
    for (int i = 0; i < context.GetFontCount(); ++i) {
        CString text;
        text.Format("%s|%d", context.GetFontName(i).GetString(), context.GetFontCharset(i));
        // The length has a single byte in the file, so the text is cut at 255 characters. Font 1
        // with the text "Arial|0" becomes 00 01 07 and then the seven characters.
        const int length = std::min(text.GetLength(), 255);
        // The number whole: with its low byte alone, font 257 would be read as font 1.
        const uint8_t head[3] = {static_cast<uint8_t>((i + 1) >> 8), static_cast<uint8_t>(i + 1),
                                 static_cast<uint8_t>(length)};
        fonts.Write(head, sizeof(head));
        fonts.Write(text.GetString(), static_cast<UINT>(length));
    }
    WriteResourceFromFile(file, running, fonts, FourCC("FNUS"), 1);
}

void WritePaletteResource(CFile& file, uint32_t& running, HPALETTE palette) {
    WORD count = 0;
    // For a palette, GetObject gives nothing but its number of entries, as a WORD.
    if (palette != nullptr) ::GetObjectA(palette, sizeof(count), &count);
    std::vector<PALETTEENTRY> entries(count);
    if (count > 0) ::GetPaletteEntries(palette, 0, count, entries.data());
    // Starts as zeros, so the reserved bytes of the head and of each entry need no writing of
    // their own. Entry i begins at 16 + 16 * i.
    std::vector<uint8_t> data(16 + 16 * static_cast<size_t>(count), 0);
    PutBigEndian16(data.data(), count);
    for (WORD i = 0; i < count; ++i) {
        uint8_t* entry = data.data() + 16 + 16 * static_cast<size_t>(i);
        // The component goes into the high byte, 0x80 becoming 0x8000, so it is the first byte of
        // its pair in the file, which is the one ReadPaletteResource takes.
        PutBigEndian16(entry, static_cast<uint16_t>(entries[i].peRed << 8));
        PutBigEndian16(entry + 2, static_cast<uint16_t>(entries[i].peGreen << 8));
        PutBigEndian16(entry + 4, static_cast<uint16_t>(entries[i].peBlue << 8));
        PutBigEndian16(entry + 6, 2);
    }
    WriteResource(file, running, data.data(), static_cast<uint32_t>(data.size()), FourCC("pltt"), kTablesId);
}

// Writes the list head, then a "ppat" for each pattern that is not a one-bit section, and "PLDT"
// at the end, because its elements carry the ids given out on the way.
void WritePatternResources(CFile& file, uint32_t& running, CKestraneDoc& doc, const DrawingFileContext& context) {
    const auto& extras = context.GetExtraPatterns();
    const int held = doc.GetPatternCount();
    const int total = held + static_cast<int>(extras.size());
    // The list count is 16 bits and includes the placeholder, so at most 65534 patterns can be
    // written.
    if (total + 1 > 0xFFFF) AfxThrowFileException(CFileException::genericException);
    ListHead head = MakeListHead(6, static_cast<uint16_t>(total + 1), sizeof(PatternElement));
    head.ownId = kTablesId;
    head.ownType = FourCC("PATL");
    head.twelve = 12;
    head.elementId = kTablesId;
    head.elementType = FourCC("PLDT");
    SwapListHead(head);
    WriteResource(file, running, &head, sizeof(head), FourCC("PATL"), kTablesId);

    // Element 0 is the placeholder, so pattern i is stored in element i + 1. ReadPatternResources
    // skips it in the same way.
    std::vector<PatternElement> elements(1);
    elements[0].kind = 1;
    elements[0].id = 0xFFFF;
    uint16_t nextId = kTablesId;
    for (int i = 0; i < total; ++i) {
        // A bitmap made from the document's table belongs to this loop and is deleted in either
        // branch below. The extras belong to the context and must not be deleted here.
        HBITMAP owned = i < held ? doc.GetPatternTable()[i].CreateBitmap() : nullptr;
        HBITMAP bitmap = i < held ? owned : extras[static_cast<size_t>(i - held)];
        PatternElement element;
        // A pattern whose bitmap is null passes over this branch and keeps the default element:
        // kind 0 with eight rows of no ink. It still takes its place, so the indexes of later
        // patterns hold.
        if (bitmap != nullptr && !PatternRows(bitmap, element.rows)) {
            EncodedPixels pixels;
            const bool encoded = EncodePixels(bitmap, pixels);
            // The bitmap is released before a failed encoding throws, so the exception does not
            // leak it.
            if (owned != nullptr) ::DeleteObject(owned);
            if (!encoded) AfxThrowFileException(CFileException::genericException);
            const std::vector<uint8_t> pat = EncodePixPat(pixels);
            WriteResource(file, running, pat.data(), static_cast<uint32_t>(pat.size()), FourCC("ppat"), nextId);
            element.kind = 1;
            // Only patterns stored as "ppat" use up an id: if the first and third are the ones in
            // colour, they get 128 and 129.
            element.id = nextId++;
        } else if (owned != nullptr) {
            ::DeleteObject(owned);
        }
        elements.push_back(element);
    }
    // Swapped only now, when the ids are final. The two shorts are kind and id; the rows are bytes
    // and stay as they are.
    for (PatternElement& element : elements) {
        uint8_t* cursor = reinterpret_cast<uint8_t*>(&element);
        SwapShorts(cursor, 2);
    }
    WriteResource(file, running, elements.data(), static_cast<uint32_t>(elements.size() * sizeof(PatternElement)),
                  FourCC("PLDT"), kTablesId);
}

void WriteGradientResource(CFile& file, uint32_t& running, const CKestraneDoc& doc) {
    CMemFile gradients;
    WriteGradientTable(gradients, doc.GetGradientTable(), doc.GetFillTables().GetGradientCount());
    WriteResourceFromFile(file, running, gradients, FourCC("GRAD"), kTablesId);
}

void WritePackedItemResource(CFile& file, uint32_t& running, const CKestraneDoc& doc,
                             const DrawingFileContext& context) {
    CMemFile items;
    const auto& extras = context.GetExtraItems();
    const CFillItemsView held = doc.GetFillItems();
    const uint32_t count = static_cast<uint32_t>(held.GetCount()) + static_cast<uint32_t>(extras.size());
    // The count and the pairs go out in the machine's own order, unlike the big-endian tables, and
    // ReadPackedItemResource reads them that way.
    items.Write(&count, sizeof(count));
    for (const CPackedItem& item : held) {
        const int32_t pair[2] = {item.m_kind, item.GetIndex(doc)};
        items.Write(pair, sizeof(pair));
    }
    // The extras follow the document's own items, so the positions of those items in the list do
    // not change.
    for (int32_t pattern : extras) {
        const int32_t pair[2] = {CPackedItem::kPattern, pattern};
        items.Write(pair, sizeof(pair));
    }
    WriteResourceFromFile(file, running, items, FourCC("PCKI"), kTablesId);
}

void WriteSavedViewResource(CFile& file, uint32_t& running, const CKestraneDoc& doc) {
    // The list head counts in 16 bits, so views after the first 65535 are not written.
    const int count = static_cast<int>(std::min<INT_PTR>(doc.GetSavedViews().GetCount(), 0xFFFF));
    // No resource is written for an empty list, and a reader that finds none leaves the document's
    // views as they are.
    if (count == 0) return;
    CMemFile list;
    WriteSwapped(list, MakeListHead(kSavedViewListKind, static_cast<uint16_t>(count), sizeof(SavedViewElement)),
                 SwapListHead);
    for (int i = 0; i < count; ++i) {
        const CSavedView& view = *doc.GetSavedViews().GetAt(i);
        SavedViewElement element;
        MakePascalString(view.m_name.GetString(), element.name, sizeof(element.name));
        if (view.m_shortcut != CSavedView::kNoShortcut) {
            // Shortcut 1 is stored as 0x34 + 1 = 0x35, the character "5". A view without a
            // shortcut keeps the element's 0.
            element.shortcut = static_cast<uint8_t>(view.m_shortcut + kShortcutCharOffset);
        }
        // The file holds 16 bits: a position beyond them keeps the largest, and the view scrolls as
        // far as the drawing allows when it is restored.
        element.scrollY = static_cast<uint16_t>(std::clamp(view.m_scrollY, 0, kMaxStoredScroll));
        element.scrollX = static_cast<uint16_t>(std::clamp(view.m_scrollX, 0, kMaxStoredScroll));
        // A negative code survives the unsigned field: -2 is stored as 0xFFFE, and the reader's
        // cast through int16_t makes it -2 again.
        element.zoomCode = static_cast<uint16_t>(view.m_zoomCode);
        WriteSwapped(list, element, SwapSavedViewElement);
    }
    WriteResourceFromFile(file, running, list, FourCC("VIEW"), kSavedViewListId);
}

// -- Reading ----------------------------------------------------------------------------------

void ReadFieldNameBlock(uint8_t* block, CKestraneDoc& doc) {
    // The loop below does not move the cursor itself; it relies on ReadPString to step one slot
    // further with each call.
    uint8_t* cursor = block;
    EditValue(
        doc,
        [&](FieldNames& names) {
            for (int i = 0; i < kFieldSlots; ++i) names.m_fieldNames[i + 1] = ReadPString(cursor, kFieldSlot);
        },
        CKestraneDoc::kUnmarked);
}

ReadOutcome ReadPaletteResource(const DrawingFileReader& reader, CKestraneDoc& doc) {
    uint32_t size = 0;
    const uint8_t* data = reader.m_resources.Find(FourCC("pltt"), kTablesId, &size);
    if (data == nullptr) return ReadOutcome::Read();
    const CheckedSpan stored(data, size, ByteOrder::kBigEndian);
    const uint16_t count = stored.U16(0);
    // The size is multiplied in 64 bits. For 256 colours the resource must hold 16 + 4096 bytes;
    // this check covers the entry reads in the loop below.
    const uint8_t* entries = stored.At(16, uint64_t{count} * 16);
    if (entries == nullptr || count == 0) return kDamagedResource;
    // LOGPALETTE already contains one entry, so the buffer has room for one more than count.
    std::vector<uint8_t> memory(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * count);
    auto* log = reinterpret_cast<LOGPALETTE*>(memory.data());
    // The version number that Windows requires in a LOGPALETTE.
    log->palVersion = 0x300;
    log->palNumEntries = count;
    for (uint16_t i = 0; i < count; ++i) {
        const uint8_t* entry = entries + 16 * static_cast<size_t>(i);
        // Bytes 0, 2 and 4 are the high bytes of the big-endian red, green and blue; the low bytes
        // are dropped.
        log->palPalEntry[i] = {entry[0], entry[2], entry[4], 0};
    }
    CPalette palette;
    if (!palette.CreatePalette(log)) AfxThrowResourceException();
    // Detach takes the handle away from the local CPalette, whose destructor would otherwise
    // delete the palette just given to the document.
    doc.SetPalette(static_cast<HPALETTE>(palette.Detach()), CKestraneDoc::kUnmarked);
    return ReadOutcome::Read();
}

ReadOutcome ReadPatternResources(const DrawingFileReader& reader, CKestraneDoc& doc) {
    uint32_t headSize = 0;
    const uint8_t* headData = reader.m_resources.Find(FourCC("PATL"), kTablesId, &headSize);
    uint32_t size = 0;
    const uint8_t* data = reader.m_resources.Find(FourCC("PLDT"), kTablesId, &size);
    if (headData == nullptr && data == nullptr) return ReadOutcome::Read();
    // The two resources describe one table, so either one without the other is refused, while
    // having neither leaves the document's patterns alone.
    if (headData == nullptr || data == nullptr) return kDamagedResource;
    ListHead head;
    if (!ReadListHead(CheckedSpan(headData, headSize, ByteOrder::kBigEndian), head)) return kDamagedResource;
    // An empty list lacks even the placeholder. Refusing it here also keeps head.count - 1 from
    // becoming -1.
    if (head.count == 0) return kDamagedResource;
    if (head.count - 1 > CShapeDocument::kTableSize) return ReadOutcome::Refused(ReadRefusal::kTooLarge);
    const CheckedSpan elements(data, size, ByteOrder::kBigEndian);
    // Covers all elements with the placeholder, so the reads in the loop stay inside the resource.
    if (!elements.Has(0, uint64_t{head.count} * sizeof(PatternElement))) return kDamagedResource;
    const int count = head.count - 1;
    std::vector<HBITMAP> patterns;
    bool sound = true;
    for (int i = 0; i < count && sound; ++i) {
        // Steps over the placeholder: pattern 0 is read from byte 12, pattern 1 from byte 24.
        const uint64_t at = sizeof(PatternElement) * uint64_t(i + 1);
        HBITMAP bitmap = nullptr;
        if (elements.U16(at + offsetof(PatternElement, kind)) == 0) {
            bitmap = PatternFromRows(elements.At(at + offsetof(PatternElement, rows), sizeof(PatternElement::rows)));
        } else {
            uint32_t patSize = 0;
            const uint16_t id = elements.U16(at + offsetof(PatternElement, id));
            const uint8_t* pat = reader.m_resources.Find(FourCC("ppat"), id, &patSize);
            if (pat != nullptr) bitmap = DecodePixPat(pat, patSize);
        }
        // An absent "ppat" or one that cannot be decoded ends the loop. The null handle is still
        // pushed, hence the null test at the deletion.
        sound = bitmap != nullptr;
        patterns.push_back(bitmap);
    }
    // The document is touched only when all patterns could be made, so a refused file does not
    // leave it with half a table.
    if (sound) {
        CFillTables& fills = doc.GetFillTables();
        for (int i = 0; i < count; ++i) fills.ReplacePattern(i, patterns[static_cast<size_t>(i)]);
        fills.SetPatternCount(PatternCountAfterRead(count, fills.GetPatternCount()));
    }
    // The handles still belong to this method at this point and are deleted whether or not the
    // patterns were taken over.
    for (HBITMAP bitmap : patterns) {
        if (bitmap != nullptr) ::DeleteObject(bitmap);
    }
    return sound ? ReadOutcome::Read() : kDamagedResource;
}

ReadOutcome ReadGradientResource(const DrawingFileReader& reader, CKestraneDoc& doc) {
    CMemFile file;
    if (!reader.m_resources.LoadResourceToFile(file, FourCC("GRAD"), kTablesId)) return ReadOutcome::Read();
    int32_t count = 0;
    if (file.Read(&count, sizeof(count)) != sizeof(count)) return kDamagedResource;
    if (count < 0) return kDamagedResource;
    if (count > CShapeDocument::kTableSize) return ReadOutcome::Refused(ReadRefusal::kTooLarge);
    // The count was read ahead only to check its range. ReadGradientTable must start at the first
    // byte, where the count stands.
    file.SeekToBegin();
    // Reads into a table of its own, so an exception halfway leaves the document's gradients
    // unchanged. It has the full table size, whatever the count.
    auto read = std::make_unique<CGradientPack[]>(CShapeDocument::kTableSize);
    try {
        ReadGradientTable(file, read.get(), CShapeDocument::kTableSize);
    } catch (CFileException* e) {
        // MFC throws its exceptions as pointers, and the handler that ends one has to delete it.
        e->Delete();
        return kDamagedResource;
    } catch (CInvalidArgException* e) {
        e->Delete();
        return kDamagedResource;
    }
    CFillTables& fills = doc.GetFillTables();
    for (int i = 0; i < count; ++i) fills.GetGradientTable()[i] = read[static_cast<size_t>(i)];
    fills.SetGradientCount(count);
    return ReadOutcome::Read();
}

ReadOutcome ReadPackedItemResource(const DrawingFileReader& reader, CKestraneDoc& doc) {
    uint32_t size = 0;
    const uint8_t* data = reader.m_resources.Find(FourCC("PCKI"), kTablesId, &size);
    if (data == nullptr) return ReadOutcome::Read();
    // Written in the machine's order, which is little-endian wherever the program runs.
    const CheckedSpan stored(data, size, ByteOrder::kLittleEndian);
    const uint32_t count = stored.U32(0);
    // Failed catches a resource too short for the count itself. The product is taken in 64 bits
    // because 0x20000000 pairs of 8 bytes would wrap to 0 in 32. Passing this check also bounds
    // the vector allocated next by the resource's real size.
    if (stored.Failed() || !stored.Has(4, uint64_t{count} * 8)) return kDamagedResource;
    std::vector<std::pair<int32_t, int32_t>> pairs(count);
    for (uint32_t i = 0; i < count; ++i) {
        // Pair i has its kind at 4 + 8 * i and its index four bytes later, so pair 2 is at bytes
        // 20 and 24.
        pairs[i].first = stored.S32(4 + 8 * uint64_t{i});
        pairs[i].second = stored.S32(8 + 8 * uint64_t{i});
        const int32_t kind = pairs[i].first;
        const int32_t index = pairs[i].second;
        // The limits are the document's present counts, which is why the pattern and gradient
        // resources have to be read first.
        const int32_t limit = kind == CPackedItem::kPattern ? doc.GetPatternCount()
                              : kind == CPackedItem::kGradient ? doc.GetFillTables().GetGradientCount()
                                                               : 0;
        // An index of -1 is accepted for both kinds. Otherwise it must name an entry: with 64
        // patterns, 63 passes and 64 is refused.
        if ((kind == CPackedItem::kPattern || kind == CPackedItem::kGradient) && index != -1 &&
            (index < 0 || index >= limit)) {
            return kDamagedResource;
        }
    }
    // An item of another kind keeps its kind and refers to nothing.
    doc.GetFillTables().ReplaceItems(pairs);
    return ReadOutcome::Read();
}

ReadOutcome ReadSavedViewResource(const DrawingFileReader& reader, CKestraneDoc& doc) {
    uint32_t size = 0;
    const uint8_t* data = reader.m_resources.Find(FourCC("VIEW"), kSavedViewListId, &size);
    if (data == nullptr) return ReadOutcome::Read();
    const CheckedSpan stored(data, size, ByteOrder::kBigEndian);
    ListHead head;
    if (!ReadListHead(stored, head)) return kDamagedResource;
    // Elements may be longer than this program's, never shorter.
    const uint32_t step = head.elementSize;
    if (step < sizeof(SavedViewElement)) return kDamagedResource;
    const uint8_t* elements = ListElements(stored, head, step);
    if (elements == nullptr) return kDamagedResource;
    CSavedViewList views;
    for (uint32_t i = 0; i < head.count; ++i) {
        SavedViewElement element;
        // Steps by the stored element size but copies only the known 38 bytes: with elements of 40
        // bytes, view 1 starts at byte 40 and its last two bytes are ignored.
        std::memcpy(&element, elements + size_t{step} * i, sizeof(element));
        SwapSavedViewElement(element);
        auto* view = new CSavedView;
        views.Add(view);
        uint8_t* cursor = element.name;
        view->m_name = ReadPString(cursor, sizeof(element.name));
        // Another program may leave anything in the shortcut byte: only a digit 5 to 9 is one.
        const int32_t shortcut = element.shortcut - kShortcutCharOffset;
        // The character "7" gives 55 - 52 = 3. The 0 of a view without a shortcut gives -52 and
        // falls out of the range.
        view->m_shortcut = shortcut >= 1 && shortcut <= CSavedView::kLastShortcut ? shortcut : CSavedView::kNoShortcut;
        view->m_scrollX = element.scrollX;
        view->m_scrollY = element.scrollY;
        view->m_zoomCode = static_cast<int16_t>(element.zoomCode);
    }
    // Reached only after the whole list has been read, so a refusal above leaves the document's
    // views in place.
    doc.ReplaceSavedViews(views);
    return ReadOutcome::Read();
}

ReadOutcome ReadBitmapList(const DrawingFileReader& reader, ULONGLONG fileLength,
                           std::vector<BitmapListElement>& list) {
    // Cleared before the search, so a file without the resource gives an empty list and not what
    // the caller had in it. After a refusal the list may hold the elements before the bad one.
    list.clear();
    uint32_t size = 0;
    const uint8_t* data = reader.m_resources.Find(FourCC("BITL"), 0, &size);
    if (data == nullptr) return ReadOutcome::Read();
    const CheckedSpan stored(data, size, ByteOrder::kBigEndian);
    ListHead head;
    if (!ReadListHead(stored, head)) return kDamagedResource;
    const uint8_t* elements = ListElements(stored, head, sizeof(BitmapListElement));
    if (elements == nullptr) return kDamagedResource;
    for (uint16_t i = 0; i < head.count; ++i) {
        BitmapListElement element;
        std::memcpy(&element, elements + sizeof(element) * i, sizeof(element));
        SwapBitmapListElement(element);
        // Checks each block's place against the file here, before anything seeks to it.
        if (element.length < 4 || !CheckedSpan::Fits(element.offset, element.length, fileLength)) {
            return kDamagedResource;
        }
        list.push_back(element);
    }
    return ReadOutcome::Read();
}

bool ReadLayerList(const DrawingFileReader& reader, std::vector<LayerElement>& elements) {
    uint32_t size = 0;
    const uint8_t* data = reader.m_resources.Find(FourCC("LAYI"), 0, &size);
    if (data == nullptr) return false;
    const CheckedSpan stored(data, size, ByteOrder::kBigEndian);
    ListHead head;
    // A list without layers counts as a failure, so on success elements is never empty.
    // LayerElementsFit depends on that.
    if (!ReadListHead(stored, head) || head.count == 0) return false;
    const uint8_t* list = ListElements(stored, head, sizeof(LayerElement));
    if (list == nullptr) return false;
    elements.resize(head.count);
    for (size_t i = 0; i < elements.size(); ++i) {
        std::memcpy(&elements[i], list + sizeof(LayerElement) * i, sizeof(LayerElement));
        SwapLayerElement(elements[i]);
    }
    return true;
}

bool LayerElementsFit(const std::vector<LayerElement>& elements, ULONGLONG fileLength, bool english,
                      RecordForm form) {
    constexpr UINT kFieldNameBlockSize = 128;
    // Each record takes its length and its head at least.
    const uint32_t smallestRecord = 2 + static_cast<uint32_t>(HeadLayout::Size(form));
    for (const LayerElement& element : elements) {
        if (element.length < 4 || !CheckedSpan::Fits(element.offset, element.length, fileLength)) return false;
        // Dividing avoids the overflow that recordCount * smallestRecord could have, and the
        // length test above keeps length - 4 from wrapping. If the smallest record took 22 bytes,
        // a layer of 48 could hold (48 - 4) / 22 = 2.
        if (element.recordCount > (element.length - 4) / smallestRecord) return false;
        // Taken as signed, so a stored 0xFFFF can arrive as a negative index. After conversion, -1
        // is let through and any other value must lie from 1 to the number of scales for these
        // units.
        const int32_t scale = ReadStoredScaleIndex(english, static_cast<int16_t>(element.scaleIndex));
        if (scale != -1 && (scale < 1 || scale > ScaleCount(english))) return false;
    }
    // The field names follow the last layer's data.
    const LayerElement& last = elements.back();
    // The sum is taken in 64 bits, so an offset near 4 GB cannot wrap to a small one. The list
    // must not be empty, because back() has no meaning then.
    return CheckedSpan::Fits(ULONGLONG{last.offset} + last.length, kFieldNameBlockSize, fileLength);
}

ReadOutcome ReadLayerTables(DrawingFileReader& reader, CFile& file, bool english, RecordForm form,
                            std::vector<LayerElement>& elements) {
    // Nothing can be found in m_resources before this, so it precedes all the lookups.
    if (!reader.m_resources.Load(file)) return kDamagedResource;
    uint32_t size = 0;
    // The font table may be absent; the layer list below may not.
    if (const uint8_t* fonts = reader.m_resources.Find(FourCC("FNUS"), 1, &size)) {
        if (!reader.ReadFontTable(fonts, size)) return kDamagedResource;
    }
    // The order of the two tests matters: LayerElementsFit looks at the last element, which exists
    // only once ReadLayerList has succeeded.
    if (!ReadLayerList(reader, elements) || !LayerElementsFit(elements, file.GetLength(), english, form)) {
        return kDamagedResource;
    }
    return ReadOutcome::Read();
}

ReadOutcome ReadDashResource(const DrawingFileReader& reader, CKestraneDoc& doc) {
    uint32_t size = 0;
    const uint8_t* dashes = reader.m_resources.Find(FourCC("DASH"), kTablesId, &size);
    if (dashes == nullptr) return ReadOutcome::Read();
    // SetDashTable gets a bare pointer without a length, so the size has to be checked here. A
    // longer resource is accepted.
    if (size < static_cast<size_t>(kDashTableSize)) return kDamagedResource;
    doc.SetDashTable(dashes, CKestraneDoc::kUnmarked);
    return ReadOutcome::Read();
}

void ReadyForRecords(DrawingFileReader& reader, CFile& file, CKestraneDoc& doc) {
    // The reader keeps plain pointers, so the file and the document must outlive the reading of
    // the records.
    reader.m_file = &file;
    reader.m_document = &doc;
    // The handle still belongs to the document. It and the two counts are copies of the present
    // state, so a table read after this call would leave them out of date.
    reader.m_palette = static_cast<HPALETTE>(doc.GetPalette().GetSafeHandle());
    reader.m_patternCount = doc.GetPatternCount();
    reader.m_itemCount = doc.GetPackedItemCount();
}
