// A document as the shape model sees it: a version and a pattern table whose entry i is a
// 2 x 2 bitmap of the colour value i. Archives name it through Key().
#pragma once

#include "shapes/ShapeDocument.h"

#include <vector>

class CTestShapeDocument : public CShapeDocument {
public:
    explicit CTestShapeDocument(int32_t version) : CShapeDocument(NextKey()), m_key(LastKey()), m_version(version) {}

    // The framework document pointer under which this document is registered: a distinct
    // address per test document, never dereferenced.
    CDocument* Key() const { return m_key; }

    int32_t GetDocumentVersion() const override { return m_version; }
    HBITMAP CreatePatternBitmap(int index) const override;

    mutable std::vector<int> patternsAsked;
    int patternCount = 512;

private:
    static CDocument* NextKey();
    static CDocument* LastKey();
    CDocument* m_key;
    int32_t m_version;
};
