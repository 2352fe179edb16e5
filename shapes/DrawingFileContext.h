// DrawingFileContext: the state a drawing-file writer carries through one file and hands to every
// shape's record writer: the output, the record buffer being built, the group or composite path
// whose members are being written, the identities and ordinals of written shapes, temporary
// shapes, the copied vertex links, the file's palette, its extra patterns and bitmap list, its
// font table, and the pending character-set bytes of a text record. The readers of the format
// add their own state.
//
// Identities: a shape's identity in the file is a number given by this context on first request
// and kept for the whole write (2, 4, 6, ...): never an address, and never another shape's
// identity plus one, since an area read-out's text record takes its own identity plus one.
//
// Ownership: the context owns its palette (a copy of the document's, grown by the colours the
// records add), its copies of extra pattern and bitmap-shape bitmaps, and its temporary shapes,
// all released when it goes. The file, the record buffer and the document are not owned.
//
// Output failures travel as the file's exceptions; a record too long for its 16-bit length
// raises the file exception before anything of it is written.
#pragma once

#include "shapes/LinkVertex.h"

#include <PointerIndexMap.h>
#include <afxwin.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

class CBufferedFile;
class CMapperDocument;
class CShapeDocument;
class CVxShape;

class DrawingFileContext {
public:
    // Pending character-set bytes a text record may collect (one per run).
    static constexpr int kMaxPending = 400;
    // The longest record a 16-bit length can frame.
    static constexpr size_t kMaxRecordLength = 0xFFFF;

    // document may be null: no palette to start from, no patterns.
    DrawingFileContext(CFile* file, const CShapeDocument* document);
    ~DrawingFileContext();
    DrawingFileContext(const DrawingFileContext&) = delete;
    DrawingFileContext& operator=(const DrawingFileContext&) = delete;

    // -- Output ---------------------------------------------------------------------------
    CFile* GetFile() const { return m_file; }
    // Another output for a while (a composite path writes its members into a memory file);
    // answers the previous one.
    CFile* SetFile(CFile* file);
    void Write(const void* data, size_t count);
    // A 16-bit big-endian length, then the record.
    void WriteRecord(const void* record, size_t length);

    // -- Shapes ---------------------------------------------------------------------------
    // The shape's identity in this file (given on first request).
    uint32_t GetShapeId(const CVxShape* shape);
    // Enters a written shape with the running count as its ordinal (once per record); answers
    // the ordinal.
    int32_t EnterShape(const CVxShape* shape);
    // The ordinal of a written shape, or -1.
    int32_t GetOrdinal(const CVxShape* shape) const;
    int32_t GetShapeCount() const { return m_shapeCount; }
    // Room for about count shapes (a drawing's), so that the identities are not rehashed on the way.
    void ReserveShapes(size_t count);
    // Starts loading a shape whose record comes soon, and what the context knows of it.
    void PrefetchShape(const CVxShape* shape) const {
        m_entryOf.Prefetch(shape);
        // Every record head reads the shape's first hundred bytes or so, which a shape placed
        // anywhere in a line spreads over two lines.
        PrefetchLine(shape);
        PrefetchLine(reinterpret_cast<const char*>(shape) + 64);
    }
    // The group or composite path whose members are being written, or null.
    const CVxShape* m_owner = nullptr;
    // The buffer of the record being built; each class points it at its own buffer through a
    // RecordScope.
    uint8_t* m_record = nullptr;
    // The layer's vertex links copied for the writer: each written shape gives its flagged
    // entries its ordinal.
    CLinkVertexList m_links;
    // Shapes made only for writing; the context deletes them (DeleteTemporaryShapes or its end).
    void AddTemporaryShape(CVxShape* shape);
    void DeleteTemporaryShapes();

    // -- Palette, patterns and bitmaps ----------------------------------------------------------
    // The 1-based palette index of a colour value: a palette reference is its own low byte + 1;
    // an RGB colour the entry that matches it exactly, appended when there is none.
    uint16_t ColorToPaletteIndex(uint32_t colour);
    HPALETTE GetPalette() const { return m_palette; }
    int GetPaletteSize() const;
    // The document's pattern count, which extra patterns are numbered after.
    int32_t m_patternCount = 0;
    // Appends a copy of a pattern bitmap of a pen or fill (every time, also for one seen
    // before); answers its 0-based position.
    int AddExtraPattern(HBITMAP bitmap);
    const std::vector<HBITMAP>& GetExtraPatterns() const { return m_extraPatterns; }
    // The 0-based position of an extra pattern with the same picture, a copy appended when there
    // is none (the native format lists each picture once).
    int FindOrAddExtraPattern(HBITMAP bitmap);
    // Pattern items the native format adds after the document's own ones: the pattern position
    // (document patterns, then extra patterns) each names, in order.
    int FindOrAddExtraItem(int32_t patternPosition);
    const std::vector<int32_t>& GetExtraItems() const { return m_extraItems; }
    // Appends a bitmap shape's picture, not a copy (a picture may take hundreds of megabytes):
    // the shape must live until the pixel blocks are written; answers its 0-based position.
    int AddBitmap(HBITMAP bitmap);
    const std::vector<HBITMAP>& GetBitmaps() const { return m_bitmaps; }

    // -- Fonts ----------------------------------------------------------------------------
    // The 0-based index of a face name and character set, appended when absent.
    int FindOrAddFont(const char* faceName, uint8_t charset);
    int GetFontCount() const { return static_cast<int>(m_fonts.size()); }
    const CString& GetFontName(int i) const { return m_fonts[static_cast<size_t>(i)].name; }
    uint8_t GetFontCharset(int i) const { return m_fonts[static_cast<size_t>(i)].charset; }

    // -- Pending character-set bytes ------------------------------------------------------
    void ClearPending();
    // Keeps the first kMaxPending bytes; later ones are dropped.
    void AppendPending(uint8_t value);
    int GetPendingCount() const { return m_pendingCount; }
    const uint8_t* GetPending() const { return m_pending; }

    const CShapeDocument* GetDocument() const { return m_document; }
    // The document as the one that knows its zoom, or null: asked once, for every text saved.
    const CMapperDocument* GetMapperDocument() const { return m_mapperDocument; }

private:
    struct FontEntry {
        CString name;
        uint8_t charset;
    };

    CFile* m_file;
    // The output as a buffered file, whose buffer a record is copied into directly (two calls
    // through the file less for every record), or null.
    CBufferedFile* m_buffered = nullptr;
    const CShapeDocument* m_document;
    const CMapperDocument* m_mapperDocument;
    HPALETTE m_palette = nullptr;
    // The palette's entry count, and the answers already given for RGB colours: the palette
    // changes only here, and asking the system for either is a call for every pen and fill.
    int m_paletteSize = 0;
    std::unordered_map<uint32_t, uint16_t> m_colourIndexes;
    // What the file knows of a shape: its identity (0 until asked for) and its ordinal (-1 until
    // written). One entry a shape, found through one flat map; the entry last found is kept, since
    // a record asks for its shape's identity and then enters the shape.
    struct ShapeEntry {
        uint32_t id = 0;
        int32_t ordinal = -1;
    };
    ShapeEntry& EntryOf(const CVxShape* shape);
    // The 1-based entry of an RGB colour, appended when the palette has none.
    uint16_t FindOrAddColour(uint32_t colour);
    PointerIndexMap m_entryOf;
    std::vector<ShapeEntry> m_entries;
    const CVxShape* m_lastShape = nullptr;
    size_t m_lastEntry = 0;
    uint32_t m_nextId = 2;
    int32_t m_shapeCount = 0;
    std::vector<CVxShape*> m_temporary;
    std::vector<HBITMAP> m_extraPatterns;
    std::vector<HBITMAP> m_bitmaps;
    std::vector<int32_t> m_extraItems;
    std::vector<FontEntry> m_fonts;
    uint8_t m_pending[kMaxPending + 4] = {};
    int m_pendingCount = 0;
};

// Points the context's record buffer at a record being built for the life of the scope, and
// gives back what it held before (null outside another record) on every exit, a throw included.
class RecordScope {
public:
    RecordScope(DrawingFileContext& context, uint8_t* record) : m_context(context), m_previous(context.m_record) {
        context.m_record = record;
    }
    ~RecordScope() { m_context.m_record = m_previous; }
    RecordScope(const RecordScope&) = delete;
    RecordScope& operator=(const RecordScope&) = delete;

private:
    DrawingFileContext& m_context;
    uint8_t* m_previous;
};

// The members of a group or composite path being written: the owner, and for a composite path
// another output, for a while; both restored however the members' writing ends.
class MemberWriteScope {
public:
    MemberWriteScope(DrawingFileContext& context, const CVxShape* owner);
    MemberWriteScope(DrawingFileContext& context, const CVxShape* owner, CFile* file);
    ~MemberWriteScope();
    MemberWriteScope(const MemberWriteScope&) = delete;
    MemberWriteScope& operator=(const MemberWriteScope&) = delete;

private:
    DrawingFileContext& m_context;
    CFile* m_file;
    const CVxShape* m_owner;
};
