// What the shape model asks of the document its shapes are read into: the document's version
// (older versions lack some fields) and its pattern table. The drawing document implements it.
//
// Shapes find the document through the archive that reads them (CArchive::m_pDocument): a
// document registers itself under its framework document pointer for as long as it lives.
#pragma once

#include <afx.h>

#include <cstdint>

class CShapeDocument {
public:
    // Version of documents made now; an archive without a document counts as this version.
    static constexpr int32_t kCurrentVersion = 2;
    // Size of a document's pattern table.
    static constexpr int kPatternTableSize = 512;

    virtual int32_t GetDocumentVersion() const = 0;
    // A new bitmap with the contents of pattern entry index (the caller owns it), or null when
    // the entry holds no bitmap. index lies in [0, kPatternTableSize).
    virtual HBITMAP CreatePatternBitmap(int index) const = 0;

    // The shape document registered for the archive's document, or null.
    static CShapeDocument* FromArchive(const CArchive& ar);
    // The version that governs the archive's fields.
    static int32_t ArchiveVersion(const CArchive& ar);

protected:
    // key is the framework document that archives name as theirs.
    explicit CShapeDocument(const CDocument* key);
    virtual ~CShapeDocument();
    CShapeDocument(const CShapeDocument&) = delete;
    CShapeDocument& operator=(const CShapeDocument&) = delete;

private:
    const CDocument* m_key;
};
