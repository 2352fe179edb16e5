/*
 * Gives the things a drawing file refers to by number (shapes, colours, patterns, pattern items,
 * bitmaps and fonts) their numbers while records are written. The find-or-add calls repeat an
 * earlier answer for the same thing, so lists grow only at the end and numbers already written
 * stay valid. Output goes through WriteRecord and Write, which copy into a buffered file's own
 * memory when it offers room and call the file otherwise. MemberWriteScope swaps the owner and
 * output for a while and puts both back.
 */
#include "shapes/DrawingFileContext.h"

#include "shapes/BitmapUtilities.h"
#include "shapes/Mapper.h"
#include "shapes/ShapeDocument.h"
#include "shapes/VxShape.h"

#include <CBufferedFile.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// A 16-bit index can name no more entries.
constexpr int kMaxPaletteEntries = 0xFFFF;

HPALETTE CopyPalette(HPALETTE source) {
    if (source == nullptr) return nullptr;
    WORD count = 0;
    // For a palette, GetObject fills in only a WORD with the entry count. CreatePalette copies
    // what it is given, so the vector may go when the function returns.
    if (::GetObjectA(source, sizeof count, &count) == 0 || count == 0) return nullptr;
    std::vector<uint8_t> memory(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto* log = reinterpret_cast<LOGPALETTE*>(memory.data());
    log->palVersion = 0x300;
    log->palNumEntries = count;
    if (::GetPaletteEntries(source, 0, count, log->palPalEntry) != count) return nullptr;
    return ::CreatePalette(log);
}

HPALETTE NewPalette(const PALETTEENTRY& first) {
    // LOGPALETTE has one entry built in, so a palette of one colour needs no larger buffer.
    LOGPALETTE log{0x300, 1, {first}};
    return ::CreatePalette(&log);
}

void DeleteBitmaps(std::vector<HBITMAP>& bitmaps) {
    for (HBITMAP b : bitmaps) {
        if (b != nullptr) ::DeleteObject(b);
    }
    bitmaps.clear();
}

int AppendCopy(std::vector<HBITMAP>& list, HBITMAP bitmap) {
    HBITMAP copy = CopyBitmapToDIBSection(bitmap);
    // A failed copy of a real bitmap throws before the list changes, so no position is handed out
    // for it. A null copy of a null bitmap is let through and takes a position, which is why
    // DeleteBitmaps tests each handle.
    if (bitmap != nullptr && copy == nullptr) AfxThrowMemoryException();
    list.push_back(copy);
    return static_cast<int>(list.size()) - 1;
}

}  // namespace

MemberWriteScope::MemberWriteScope(DrawingFileContext& context, const CVxShape* owner)
    : MemberWriteScope(context, owner, context.GetFile()) {}

// SetFile answers the previous output, which is kept for the destructor. The two-argument form
// passes the current file, so the swap changes nothing and the destructor can restore without a
// special case. The old owner must be read here, before the body replaces it.
MemberWriteScope::MemberWriteScope(DrawingFileContext& context, const CVxShape* owner, CFile* file)
    : m_context(context), m_file(context.SetFile(file)), m_owner(context.m_owner) {
    context.m_owner = owner;
}

MemberWriteScope::~MemberWriteScope() {
    m_context.SetFile(m_file);
    m_context.m_owner = m_owner;
}

DrawingFileContext::DrawingFileContext(CFile* file, const CShapeDocument* document)
    : m_file(file),
      m_buffered(dynamic_cast<CBufferedFile*>(file)),
      m_document(document),
      m_mapperDocument(dynamic_cast<const CMapperDocument*>(document)) {
    // Working on a copy lets FindOrAddColour resize the palette without changing the document's.
    // With no document or no usable palette, m_paletteSize stays 0 and the first RGB colour
    // creates one.
    if (document != nullptr) m_palette = CopyPalette(document->GetPaletteHandle());
    WORD count = 0;
    if (m_palette != nullptr && ::GetObjectA(m_palette, sizeof count, &count) != 0) m_paletteSize = count;
}

DrawingFileContext::~DrawingFileContext() {
    DeleteTemporaryShapes();
    // m_bitmaps is not released here: AddBitmap stores the caller's handles, not copies.
    DeleteBitmaps(m_extraPatterns);
    if (m_palette != nullptr) ::DeleteObject(m_palette);
}

CFile* DrawingFileContext::SetFile(CFile* file) {
    CFile* previous = m_file;
    m_file = file;
    // Must change together with m_file, or Write would go on filling the previous output's buffer.
    m_buffered = dynamic_cast<CBufferedFile*>(file);
    return previous;
}

void DrawingFileContext::Write(const void* data, size_t count) {
    if (count == 0) return;
    // CFile::Write takes a 32-bit count, so a larger one would be cut short by the cast below.
    if (count > 0xFFFFFFFFu) AfxThrowFileException(CFileException::genericException);
    if (BYTE* room = m_buffered != nullptr ? m_buffered->Room(count) : nullptr) {
        std::memcpy(room, data, count);
        m_buffered->Commit(count);
        return;
    }
    m_file->Write(data, static_cast<UINT>(count));
}

void DrawingFileContext::WriteRecord(const void* record, size_t length) {
    if (length > kMaxRecordLength) AfxThrowFileException(CFileException::genericException);
    // High byte first: a record of 300 bytes (0x012C) is preceded by 0x01, 0x2C.
    const uint8_t head[2] = {static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)};
    if (BYTE* room = m_buffered != nullptr ? m_buffered->Room(length + 2) : nullptr) {
        std::memcpy(room, head, 2);
        std::memcpy(room + 2, record, length);
        m_buffered->Commit(length + 2);
        return;
    }
    Write(head, 2);
    Write(record, length);
}

// Looks in the one-entry cache, then in the map, and adds a blank entry if neither knows the
// shape. The reference points into m_entries and holds only until the next new shape makes that
// vector grow. The shape must not be null, since m_lastShape starts as null and would match before
// any entry exists.
DrawingFileContext::ShapeEntry& DrawingFileContext::EntryOf(const CVxShape* shape) {
    if (shape == m_lastShape) return m_entries[m_lastEntry];
    const PointerIndexMap::Place place = m_entryOf.Locate(shape);
    size_t entry = 0;
    if (place.found != nullptr) {
        entry = *place.found;
    } else {
        entry = m_entries.size();
        m_entries.emplace_back();
        // Uses the place Locate found, so the map must not change between the two calls.
        m_entryOf.InsertAt(place, shape, static_cast<PointerIndexMap::Index>(entry));
    }
    m_lastShape = shape;
    m_lastEntry = entry;
    return m_entries[entry];
}

void DrawingFileContext::ReserveShapes(size_t count) {
    m_entryOf.Reserve(count);
    m_entries.reserve(count);
}

uint32_t DrawingFileContext::GetShapeId(const CVxShape* shape) {
    if (shape == nullptr) return 0;
    ShapeEntry& entry = EntryOf(shape);
    // An entry may exist without an identity, because EnterShape creates one too; 0 marks that
    // case.
    if (entry.id == 0) {
        entry.id = m_nextId;
        m_nextId += 2;
    }
    return entry.id;
}

int32_t DrawingFileContext::EnterShape(const CVxShape* shape) {
    // The ordinal is the count before this shape, so the first shape entered gets 0. Entering a
    // shape again replaces its ordinal.
    const int32_t ordinal = m_shapeCount++;
    EntryOf(shape).ordinal = ordinal;
    return ordinal;
}

int32_t DrawingFileContext::GetOrdinal(const CVxShape* shape) const {
    // Looks up without adding an entry. A shape that has an identity but is not yet entered still
    // answers -1, the initial ordinal.
    const PointerIndexMap::Index* entry = shape != nullptr ? m_entryOf.Find(shape) : nullptr;
    return entry == nullptr ? -1 : m_entries[*entry].ordinal;
}

void DrawingFileContext::AddTemporaryShape(CVxShape* shape) {
    m_temporary.push_back(shape);
}

void DrawingFileContext::DeleteTemporaryShapes() {
    for (CVxShape* shape : m_temporary) delete shape;
    m_temporary.clear();
}

int DrawingFileContext::GetPaletteSize() const {
    return m_paletteSize;
}

uint16_t DrawingFileContext::ColorToPaletteIndex(uint32_t colour) {
    // An entry the palette lacks (or no colour reference at all, from a damaged archive) would be
    // refused on reading: its RGB part is stored instead.
    colour = HeldColour(colour, m_paletteSize);
    // A reference to entry 5, 0x01000005, gives 6.
    if ((colour & kPaletteIndexFlag) != 0) return static_cast<uint16_t>((colour & 0xFF) + 1);
    // Answers can be kept for the context's life because entries are only appended, and existing
    // ones keep their place and colour.
    if (const auto known = m_colourIndexes.find(colour); known != m_colourIndexes.end()) return known->second;
    const uint16_t index = FindOrAddColour(colour);
    m_colourIndexes.emplace(colour, index);
    return index;
}

uint16_t DrawingFileContext::FindOrAddColour(uint32_t colour) {
    const PALETTEENTRY wanted{GetRValue(colour), GetGValue(colour), GetBValue(colour), 0};
    if (m_palette == nullptr) {
        m_palette = NewPalette(wanted);
        if (m_palette == nullptr) AfxThrowMemoryException();
        m_paletteSize = 1;
        return 1;
    }
    // The system's nearest match is only a candidate: its three components must equal the wanted
    // ones, otherwise the colour is appended. With 16 entries and no exact match, the palette
    // grows to 17, the colour goes to position 16 and the answer is 17.
    const UINT nearest = ::GetNearestPaletteIndex(m_palette, colour);
    PALETTEENTRY found{};
    const bool have = nearest != CLR_INVALID && ::GetPaletteEntries(m_palette, nearest, 1, &found) == 1;
    if (have && found.peRed == wanted.peRed && found.peGreen == wanted.peGreen && found.peBlue == wanted.peBlue) {
        return static_cast<uint16_t>(nearest + 1);
    }
    const int size = m_paletteSize;
    // A palette that cannot grow keeps the nearest colour rather than naming an entry it lacks.
    if (size >= kMaxPaletteEntries || !::ResizePalette(m_palette, static_cast<UINT>(size + 1)) ||
        ::SetPaletteEntries(m_palette, static_cast<UINT>(size), 1, &wanted) != 1) {
        return have ? static_cast<uint16_t>(nearest + 1) : 1;
    }
    m_paletteSize = size + 1;
    return static_cast<uint16_t>(size + 1);
}

int DrawingFileContext::AddExtraPattern(HBITMAP bitmap) {
    return AppendCopy(m_extraPatterns, bitmap);
}

int DrawingFileContext::FindOrAddExtraPattern(HBITMAP bitmap) {
    for (size_t i = 0; i < m_extraPatterns.size(); ++i) {
        // Compares pictures, not handles, against each copy in turn, so two handles with the same
        // pixels share a position.
        if (CompareBitmapBits(m_extraPatterns[i], bitmap) == 0) return static_cast<int>(i);
    }
    return AppendCopy(m_extraPatterns, bitmap);
}

int DrawingFileContext::FindOrAddExtraItem(int32_t patternPosition) {
    const auto it = std::find(m_extraItems.begin(), m_extraItems.end(), patternPosition);
    if (it != m_extraItems.end()) return static_cast<int>(it - m_extraItems.begin());
    m_extraItems.push_back(patternPosition);
    return static_cast<int>(m_extraItems.size()) - 1;
}

int DrawingFileContext::AddBitmap(HBITMAP bitmap) {
    m_bitmaps.push_back(bitmap);
    return static_cast<int>(m_bitmaps.size()) - 1;
}

int DrawingFileContext::FindOrAddFont(const char* faceName, uint8_t charset) {
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        // CString's == is case-sensitive, so "Arial" and "ARIAL" get separate entries, as does one
        // face in two character sets.
        if (m_fonts[i].charset == charset && m_fonts[i].name == faceName) return static_cast<int>(i);
    }
    m_fonts.push_back({CString(faceName), charset});
    return static_cast<int>(m_fonts.size()) - 1;
}

void DrawingFileContext::ClearPending() {
    std::fill(std::begin(m_pending), std::end(m_pending), uint8_t{0});
    m_pendingCount = 0;
}

void DrawingFileContext::AppendPending(uint8_t value) {
    if (m_pendingCount >= kMaxPending) return;
    m_pending[m_pendingCount++] = value;
}
