// CSymLibEntry: one symbol of a symbol library: its shape (a group when the symbol has several
// parts), and the resolution (72 English, 28 metric) and scale index of the drawing it came from.
// The symbol's name and its four further fields are the shape's five information strings.
//
// Ownership: the entry owns its shape and deletes it with itself; the library owns its entries.
//
// Archive form (schema 1): the shape as a framework object, int32 resolution, int32 scale index.
// Loading refuses with the archive exception (badIndex) a null shape and a shape that the same
// load made before (one shape has one owner). The extents stored with the shape are not kept:
// they are made again from the vertices, which they need not cover in a damaged file (a fill
// painted over an extent far from its shape takes seconds).
#pragma once

#include <afx.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CVxShape;

// Makes the extent of shape, and of every member inside it, from their vertices, innermost first.
void ExtentsFromVertices(CVxShape& shape);

// A symbol carries no area read-out, nor do the members of its groups: deletes the texts attached
// to the shapes and to everything inside them. Each must be its shape's own, made by the archive's
// read since mark and named by no other shape; otherwise none is deleted, the shapes let go of
// the texts they hold, and the archive exception is raised.
void DropAreaTexts(CArchive& ar, size_t mark, const std::vector<CVxShape*>& shapes);

class CSymLibEntry : public CObject {
    DECLARE_SERIAL(CSymLibEntry)

public:
    // Resolution and scale index of symbols made from bitmaps, metafiles and text: English 1 : 1.
    static constexpr int32_t kPlainResolution = 72;
    static constexpr int32_t kPlainScaleIndex = 4;
    static constexpr int32_t kMetricResolution = 28;

    CSymLibEntry() = default;
    CSymLibEntry(CVxShape* shape, int32_t resolution, int32_t scaleIndex);
    ~CSymLibEntry() override;
    CSymLibEntry(const CSymLibEntry&) = delete;
    CSymLibEntry& operator=(const CSymLibEntry&) = delete;

    void Serialize(CArchive& ar) override;

    CString GetName() const;
    bool IsMetric() const { return m_resolution == kMetricResolution; }

    CVxShape* m_shape = nullptr;
    int32_t m_resolution = 0;
    int32_t m_scaleIndex = 0;
};
