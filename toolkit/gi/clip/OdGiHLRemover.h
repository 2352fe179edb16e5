#pragma once
// OdGiHLRemover ("OdGiHLRemover"): removes hidden lines from geometry already in
// view coordinates, the view looking along Z (a larger Z nearer unless
// setZInverted). While enabled it swallows what it receives: polylines become
// line records, faces become triangles. process then cuts out of every line what
// the triangles hide and draws the visible pieces into the destination as
// two-point polylines, each with the colour and lineweight its line had; without
// a destination the records stay and are read through results. While disabled
// the node is out of its sources' way.
//
// The work may be spread over the threads of a "ThreadPool" service (looked up
// at the first enabling); without one it runs on the calling thread.
//
// OdGiHlrResults ("OdGiHlrResults"): the records of a remover in store order. An
// iterator keeps its remover alive; it is invalidated by clear or a new process.

#include "ge/OdGePoint3d.h"
#include "gi/conveyor/OdGiConveyorNode.h"
#include "runtime/OdArray.h"
#include "runtime/OdCmEntityColor.h"

class OdGiConveyorContext;
class OdGiDeviation;

class OdGiHlrResults : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiHlrResults)

    // The traits a line arrived with; one object per distinct combination.
    struct Traits {
        OdInt32 marker;
        OdCmEntityColor color;
        OdInt32 lineWeight;
    };
    // One collected polyline. visible: empty until processed, then the visible
    // pieces as point pairs, segment by segment. points: the vertices until
    // processed, then the hidden pieces as pairs when hidden lines are collected
    // (else empty).
    struct Data {
        const Traits* pTraits = nullptr;
        OdArray<OdGePoint3d> visible;
        OdArray<OdGePoint3d> points;
    };

    // The record at the cursor, advancing it; null at the end.
    virtual const Data* nextData() = 0;
    virtual void rewind() = 0;

    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGiHlrResults> OdGiHlrResultsPtr;

class OdGiHLRemover : public OdGiConveyorNode {
    OD_RX_DECLARE_CLASS(OdGiHLRemover)

    virtual void setDeviation(const OdGiDeviation* pDeviation) = 0;
    virtual void setDeviation(const OdArray<double>& deviations) = 0;
    virtual void setDrawContext(OdGiConveyorContext* pDrawContext) = 0;

    // Removes the hidden lines of everything collected (see the class comment);
    // the index of triangles starts anew afterwards.
    virtual void process() = 0;
    virtual void enable(bool bEnable) = 0;
    virtual bool enabled() const = 0;
    virtual void setZInverted(bool bInverted) = 0;
    virtual bool isZInverted() const = 0;
    // A new iterator at the first record; pCount, when given, receives the
    // number of records.
    virtual OdGiHlrResultsPtr results(OdUInt32* pCount = nullptr) = 0;
    // Drops the records and the triangles.
    virtual void clear() = 0;
    virtual void setCollectHidden(bool bCollect) = 0;
    virtual bool collectsHidden() const = 0;

    static void rxInit();
    static void rxUninit();
    static OdSmartPtr<OdGiHLRemover> createObject();
};
typedef OdSmartPtr<OdGiHLRemover> OdGiHLRemoverPtr;
