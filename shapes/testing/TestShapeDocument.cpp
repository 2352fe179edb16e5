#include "shapes/testing/TestShapeDocument.h"

#include "shapes/testing/TestBitmapServices.h"

HBITMAP CTestShapeDocument::CreatePatternBitmap(int index) const {
    patternsAsked.push_back(index);
    if (index < 0 || index >= patternCount) return nullptr;
    return MakeSolidDib(2, 2, static_cast<uint32_t>(index));
}

namespace {
uintptr_t g_lastKey = 0x10000;
}

CDocument* CTestShapeDocument::NextKey() {
    g_lastKey += 0x10;
    return reinterpret_cast<CDocument*>(g_lastKey);
}

CDocument* CTestShapeDocument::LastKey() {
    return reinterpret_cast<CDocument*>(g_lastKey);
}
