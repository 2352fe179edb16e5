#pragma once
// What a conveyor node may ask of whatever drives it (the vectorizer): the draw
// context (OdGiConveyorContext), the description of the drawable being drawn
// (OdGiLocalDrawableDesc) and the deviation interface (OdGiDeviation). Nodes only
// ask: none owns or frees its context, and a node without a context asks nothing.
//
// A node that changes traits through subEntityTraits calls onTraitsModified after
// the change, restores what it changed when it is done and calls it again.

#include "gi/clip/OdGiDrawableDesc.h"
#include "gi/clip/OdGiPathNode.h"
#include "runtime/OdaCommon.h"

class OdDbStub;
class OdGePoint3d;
class OdGeVector3d;
class OdGiContext;
class OdGiDrawable;
class OdGiSubEntityTraits;
class OdGiSubEntityTraitsData;
class OdGiViewport;
class OdGsView;

// The largest distance allowed between a curve and the polyline that stands for it
// near a point, by deviation type (0 to 4). Implementations are members of other
// objects and die with them: no virtual destructor is needed or offered.
class OdGiDeviation {
public:
    virtual double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const = 0;

protected:
    OdGiDeviation() = default;
    OdGiDeviation(const OdGiDeviation&) = default;
    OdGiDeviation& operator=(const OdGiDeviation&) = default;
    ~OdGiDeviation() = default;
};

// One drawable being drawn. Descriptions nest: the innermost is the head of the
// chain, each links to the one enclosing it. A description pushes itself onto the
// chain head it is given and pops itself when destroyed, so descriptions must be
// destroyed in the reverse order of their construction. As a path node it is the
// drawable's element of the path of a selection hit, with the selection marker
// written into it last (markerOnFirstNested).
class OdGiLocalDrawableDesc : public OdGiDrawableDesc, public OdGiPathNode {
public:
    explicit OdGiLocalDrawableDesc(OdGiLocalDrawableDesc*& pHead) : ppHead(&pHead)
    {
        pParent = pHead;
        pHead = this;
    }
    ~OdGiLocalDrawableDesc() { *ppHead = enclosing(); }
    OdGiLocalDrawableDesc(const OdGiLocalDrawableDesc&) = delete;
    OdGiLocalDrawableDesc& operator=(const OdGiLocalDrawableDesc&) = delete;

    // The enclosing live description (a live description only ever links to one).
    OdGiLocalDrawableDesc* enclosing() const { return static_cast<OdGiLocalDrawableDesc*>(pParent); }

    const OdGiPathNode* parent() const override { return enclosing(); }
    OdDbStub* persistentDrawableId() const override { return persistId; }
    const OdGiDrawable* transientDrawable() const override { return pDrawable; }
    OdInt32 selectionMarker() const override { return markerOnFirstNested; }

    OdGiLocalDrawableDesc** ppHead;
    // The selection marker in force when the first nested drawable started.
    OdInt32 markerOnFirstNested = -1;
};

class OdGiConveyorContext {
public:
    // Bits of drawContextFlags.
    enum DrawContextFlags : OdUInt32 {
        // Set by the vectorizer for each vectorization: break lightweight polylines,
        // NURBS curves, text and shapes into simpler primitives.
        kBreakPolylines = 0x1,
        kBreakNurbs = 0x2,
        kBreakText = 0x4,
        kBreakShapes = 0x8,
        // Simplify text and NURBS curves before they branch.
        kSimplifyTextBeforeBranch = 0x10,
        kSimplifyNurbsBeforeBranch = 0x20,
        // Per-segment selection markers for lightweight polylines.
        kPolylineSegmentMarkers = 0x40,
        // Notify traits changes after each face or edge marker.
        kNotifyMarkers = 0x80,
        kHiddenBehindExtents = 0x100,
        // Arc segments of lightweight polylines stay arcs.
        kKeepPolylineArcs = 0x200,
        kPolygonClipping = 0x400,
    };

    virtual ~OdGiConveyorContext() = default;

    virtual OdGiContext* giContext() const = 0;
    virtual OdGiSubEntityTraits& subEntityTraits() const = 0;
    // The traits after by-block and by-layer resolution.
    virtual const OdGiSubEntityTraitsData& effectiveTraits() const = 0;
    // Feeds a whole record through the traits setters.
    virtual void setEffectiveTraits(const OdGiSubEntityTraitsData& traits, OdInt32 selectionMarker) = 0;
    // By default: neither hidden bit (0x1, 0x2) of the effective traits is set.
    virtual bool effectivelyVisible() const;
    virtual const OdGiLocalDrawableDesc* currentDrawableDesc() const = 0;
    virtual const OdGiDrawable* currentDrawable() const = 0;
    virtual const OdGiViewport* giViewport() const = 0;
    // Null when there is no graphics-system view.
    virtual OdGsView* view() const = 0;
    virtual void onTraitsModified() = 0;
    // A notice before a text is broken up; by default nothing.
    virtual void onTextProcessing(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v);
    virtual bool regenAbort() const = 0;
    // The innermost description after the current selection marker was written into it.
    virtual const OdGiLocalDrawableDesc* currentDrawableDescMarked() = 0;
    // The deviation in world, model and eye coordinates.
    virtual const OdGiDeviation& deviation() const = 0;
    virtual const OdGiDeviation& modelDeviation() const = 0;
    virtual const OdGiDeviation& eyeDeviation() const = 0;
    // 0 by default.
    virtual OdUInt32 drawContextFlags() const;
    // The traits object holding the by-block traits that a replayed metafile set,
    // and its replacement together with the record it holds (what by-block
    // resolution reads from then on). By default there is none and setting it
    // changes nothing.
    virtual OdGiSubEntityTraits* byBlockTraitsObject() const { return nullptr; }
    virtual void setByBlockTraitsObject(OdGiSubEntityTraits* /*pTraits*/,
                                        const OdGiSubEntityTraitsData* /*pTraitsData*/)
    {
    }

protected:
    OdGiConveyorContext() = default;
    OdGiConveyorContext(const OdGiConveyorContext&) = default;
    OdGiConveyorContext& operator=(const OdGiConveyorContext&) = default;
};
