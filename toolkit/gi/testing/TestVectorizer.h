#pragma once
// Test support: a base vectorizer whose conveyor exit feeds a recording geometry
// that also notes the selection marker in force at each primitive, and a fixture
// that builds one over a records context (the classes registered first).

#include "gi/testing/RecordingConveyorGeometry.h"
#include "gi/testing/VectorizerClasses.h"
#include "gi/testing/VectorizerRecords.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "runtime/OdGiRasterImage.h"

#include <vector>

class MarkerRecordingGeometry : public RecordingConveyorGeometry {
public:
    void polylineProc(OdInt32 n, const OdGePoint3d* pts, const OdGeVector3d* pNormal, const OdGeVector3d* pExtrusion,
                      OdInt32 marker) override
    {
        markers.push_back(pVectorizer ? pVectorizer->selectionMarker() : 0);
        RecordingConveyorGeometry::polylineProc(n, pts, pNormal, pExtrusion, marker);
    }
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* pBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override
    {
        imageBitDepth = pImage ? pImage->bitDepth() : 0;
        RecordingConveyorGeometry::rasterImageProc(origin, u, v, pImage, pBoundary, numBoundPoints, transparency,
                                                   brightness, contrast, fade);
    }

    const OdGiBaseVectorizer* pVectorizer = nullptr;
    std::vector<OdInt32> markers;
    OdUInt32 imageBitDepth = 0;
};

class TestVectorizer : public OdGiBaseVectorizer {
public:
    explicit TestVectorizer(MarkerRecordingGeometry& sink)
    {
        sink.pVectorizer = this;
        exitOutput().setDestGeometry(sink);
    }
};

class VectorizerTest : public VectorizerClassesFixture {
protected:
    VectorizerTest()
    {
        vectorizer.setContext(&giContext);
        vectorizer.beginVectorization();
    }
    TraitsRecordDrawable& addRecord(std::uintptr_t n)
    {
        auto& record = records[n];
        record.recordId = vectorizerTestId(n);
        giContext.records[record.recordId] = &record;
        return record;
    }
    // A drawable with no id, kept for the test.
    TraitsRecordDrawable& addDrawable() { return drawables[drawables.size()]; }

    OdStaticRxObject<RecordsGiContext> giContext;
    MarkerRecordingGeometry sink;
    OdStaticRxObject<TestVectorizer> vectorizer{sink};
    std::map<std::uintptr_t, StaticRecord> records;
    std::map<std::size_t, StaticRecord> drawables;
};
