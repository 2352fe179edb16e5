// The tables of a native drawing file: the resources that follow its data area and the blocks of
// the data area that are not shape records (the field-name block and the pixel blocks of bitmap
// shapes). Layouts are big-endian in the file; the records below are held in native order and
// converted in place by their Swap routines (both directions).
//
// "LAYI" 0: list head and one layer element per layer. "DASH" 128: the 256-byte dash table.
// "FNUS" 1: u16 font number, u8 length, "face|charset" per font. "pltt" 128: u16 count, 14 zero
// bytes, per entry red, green, blue as u16 (component << 8), u16 usage 2, u16 0, six zero bytes.
// "PATL" 128: a list head naming "PLDT" 128, whose 12-byte elements are a placeholder and then
// the document's patterns and the extra pattern bitmaps (kind 0: eight rows of ink bits; kind 1:
// a "ppat" resource, ids from 128). "GRAD" 128: the gradient table (host order). "PCKI" 128: u32
// count, then per item u32 kind and s32 table index (host order). "BITL" 0: list head and one
// element per pixel block. "VIEW" 1: list head and one 38-byte element per saved view.
//
// The pixel blocks themselves, their PixMap and their rows, are read and written by
// PixelBlockCodec.h.
//
// Readers answer false for anything that does not fit: a count above the document's tables, an
// index outside them, a pixel layout that runs past its resource, a cut entry.
#pragma once

#include "document/formats/CheckedBytes.h"
#include "document/formats/NativeLists.h"
#include "document/formats/PixelBlockCodec.h"
#include "document/formats/ReadOutcome.h"
#include "shapes/ShapeRecordTypes.h"

#include <afxwin.h>

#include <cstdint>
#include <vector>

class CKestraneDoc;
class CLayer;
class DrawingFileContext;
class DrawingFileReader;

#pragma pack(push, 1)
struct LayerElement {
    char name[16] = {};
    uint16_t flags = 0;  // 0x2C | 1 active | 2 shown | 0x10 not greyed
    uint16_t scaleIndex = 0;
    uint16_t gridStep = 0;  // the layer's grid step - 1
    uint32_t recordCount = 0;
    uint32_t offset = 0;
    uint32_t length = 0;  // the layer's data, its count included
};
static_assert(sizeof(LayerElement) == 34, "a layer element is 34 bytes");

struct PatternElement {
    uint16_t kind = 0;  // 0 eight rows here, 1 a "ppat" resource
    uint16_t id = 0;
    uint8_t rows[8] = {};
};
static_assert(sizeof(PatternElement) == 12, "a pattern element is 12 bytes");

struct PixPatRecord {
    uint16_t patType = 1;
    uint32_t patMap = 28;
    uint32_t patData = 78;
    uint32_t patXData = 0;
    uint16_t patXValid = 0xFFFF;
    uint32_t patXMap = 0;
    uint8_t pat1Data[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
};
static_assert(sizeof(PixPatRecord) == 28, "a PixPat record is 28 bytes");

// A saved view: its name (length byte, at most 29 characters through the write table), the
// character of its shortcut digit ("5" to "9") or 0, the scroll position vertical first (each at
// most 65535) and the zoom code.
struct SavedViewElement {
    uint8_t name[30] = {};
    uint8_t shortcut = 0;
    uint8_t zero = 0;
    uint16_t scrollY = 0;
    uint16_t scrollX = 0;
    uint16_t zoomCode = 0;
};
static_assert(sizeof(SavedViewElement) == 38, "a saved view element is 38 bytes");
#pragma pack(pop)

void SwapLayerElement(LayerElement& element);
void SwapSavedViewElement(SavedViewElement& element);


// -- Writing ----------------------------------------------------------------------------------
// How a format writes a layer: its records (answering how many) and its stored scale index.
struct LayerDataWriter {
    int (*records)(DrawingFileContext& context, const CLayer& layer);
    int16_t (*scaleIndex)(const CKestraneDoc& doc, int32_t layerScaleIndex);
};
// Each layer's data at the file's position (a u32 count, patched once the records are written,
// then the records), and the "LAYI" data in layerList: the list head and one element per layer.
void WriteLayerData(CFile& file, const CKestraneDoc& doc, DrawingFileContext& context, const LayerDataWriter& writer,
                    CMemFile& layerList);
// The 128-byte block of field names 2 to 5.
void WriteFieldNameBlock(CFile& file, const CKestraneDoc& doc);
void WriteFontResource(CFile& file, uint32_t& running, const DrawingFileContext& context);
void WritePaletteResource(CFile& file, uint32_t& running, HPALETTE palette);
// "PATL", the "ppat" resources and "PLDT".
void WritePatternResources(CFile& file, uint32_t& running, CKestraneDoc& doc, const DrawingFileContext& context);
void WriteGradientResource(CFile& file, uint32_t& running, const CKestraneDoc& doc);
// The document's items, then the pattern items the records added.
void WritePackedItemResource(CFile& file, uint32_t& running, const CKestraneDoc& doc,
                             const DrawingFileContext& context);
// "VIEW" 1, only when the document has saved views.
void WriteSavedViewResource(CFile& file, uint32_t& running, const CKestraneDoc& doc);

// -- Reading ----------------------------------------------------------------------------------
// The elements of "LAYI" 0; false when it is absent, empty or cut.
bool ReadLayerList(const DrawingFileReader& reader, std::vector<LayerElement>& elements);
// True when each element's data lies inside the file and can hold its records, each scale names
// one, and the 128-byte field-name block follows the last layer's data.
bool LayerElementsFit(const std::vector<LayerElement>& elements, ULONGLONG fileLength, bool english,
                      RecordForm form);
// The resources read into the document answer read, or a refusal: damaged for what does not fit,
// too large for more patterns or gradients than the document's tables hold.
//
// What both drawing forms read first after their header: the resource block, the "FNUS" font
// table and the "LAYI" list, its elements checked to fit the file (english: the header's units).
ReadOutcome ReadLayerTables(DrawingFileReader& reader, CFile& file, bool english, RecordForm form,
                            std::vector<LayerElement>& elements);
// The dash table of "DASH" 128 into the document; refused for one shorter than the table.
ReadOutcome ReadDashResource(const DrawingFileReader& reader, CKestraneDoc& doc);
// Readies the reader for the layers' records: the file that holds the pixel blocks, and the
// document with its palette and the sizes of the tables just read.
void ReadyForRecords(DrawingFileReader& reader, CFile& file, CKestraneDoc& doc);
// An 8 x 8 one-bit pattern from eight stored rows (inverted), and the bitmap of a "ppat"
// resource; null when it cannot be made, its pixels do not fit the resource or it is larger than
// a pattern (IsPatternSize).
HBITMAP PatternFromRows(const uint8_t* rows);
HBITMAP DecodePixPat(const uint8_t* data, uint32_t size);
// The four field names from a 128-byte block.
void ReadFieldNameBlock(uint8_t* block, CKestraneDoc& doc);
ReadOutcome ReadPaletteResource(const DrawingFileReader& reader, CKestraneDoc& doc);
ReadOutcome ReadPatternResources(const DrawingFileReader& reader, CKestraneDoc& doc);
ReadOutcome ReadGradientResource(const DrawingFileReader& reader, CKestraneDoc& doc);
ReadOutcome ReadPackedItemResource(const DrawingFileReader& reader, CKestraneDoc& doc);
// The saved views of the first "VIEW" 1 replace the document's; without one they stay as they
// are. Refused, with the document's views unchanged, for a count or element size that does not
// fit.
ReadOutcome ReadSavedViewResource(const DrawingFileReader& reader, CKestraneDoc& doc);
// The "BITL" list; read and an empty list when the file has none.
ReadOutcome ReadBitmapList(const DrawingFileReader& reader, ULONGLONG fileLength, std::vector<BitmapListElement>& list);
