#pragma once
// FaceDataApplier and EdgeDataApplier: put the per-face or per-edge data of a
// mesh or shell into the sub-entity traits while its faces or edges are drawn,
// one face or edge at a time, and put the traits back when the drawing ends
// (end, or the destructor when an error or an abort cut it short).
//
// A value is set only when it differs from the last one set. Selection markers
// are set for every face or edge; with draw-context flag 0x80 each one is
// announced by onTraitsModified. Built for edges (bForEdges), a face applier
// leaves materials and mappers alone. The data arrays are the caller's and must
// hold an entry for every face or edge number asked.

#include "runtime/OdCmEntityColor.h"

class OdDbStub;
class OdGiConveyorContext;
class OdGiEdgeData;
class OdGiFaceData;
class OdGiMapper;
class OdGiSubEntityTraits;

// What both appliers share: the colour and layer members, the marker and
// visibility steps, and putting the colour and layer back.
class OdGiDataApplierBase {
public:
    OdGiDataApplierBase(const OdGiDataApplierBase&) = delete;
    OdGiDataApplierBase& operator=(const OdGiDataApplierBase&) = delete;

    // Whether the applier has any data to apply.
    bool hasData() const { return m_bAny; }

protected:
    // The arrays both kinds of data have (each may be null).
    struct Common {
        const OdUInt16* colors;
        const OdCmEntityColor* trueColors;
        OdDbStub* const* layerIds;
        const OdInt32* selectionMarkers;
        const OdUInt8* visibility;
    };
    OdGiDataApplierBase(OdGiSubEntityTraits* pTraits, OdGiConveyorContext* pContext);
    ~OdGiDataApplierBase() = default;

    // Notes the members present (bOtherValues: the subclass has values of its own)
    // and saves what they will change.
    void begin(const Common& data, bool bOtherValues);
    // Steps 1 to 4 of applying item i: 1 when it is drawn with nothing else to
    // set, 0 when it is not drawn, -1 when its values are to be set.
    int applyMarkerAndVisibility(OdInt32 i);
    // Sets the colour and layer of item i where they differ from the last set;
    // true when anything was set.
    bool applyColorAndLayer(OdInt32 i);
    // After the values: the notice, then whether the traits are drawn at all.
    bool finishItem(bool bSet);
    // Puts back the colour and layer; true when anything was put back.
    bool restoreColorAndLayer();
    // Tells the context, quietly when an error is already on its way.
    void notifyRestored();

    OdGiSubEntityTraits* m_pTraits;
    OdGiConveyorContext* m_pContext;
    Common m_common = {};
    bool m_bAny = false;
    bool m_bValues = false;   // a member other than markers and visibility
    bool m_bNotifyMarkers = false;
    bool m_bEnded = false;

private:
    OdCmEntityColor m_savedColor;
    OdDbStub* m_pSavedLayer = nullptr;
    bool m_bColorChanged = false, m_bLayerChanged = false;
    // The item whose value was set last: -1 for none yet.
    OdInt32 m_lastColor = -1, m_lastTrueColor = -1, m_lastLayer = -1;
};

class FaceDataApplier : public OdGiDataApplierBase {
public:
    FaceDataApplier(const OdGiFaceData* pData, OdGiSubEntityTraits* pTraits, OdGiConveyorContext* pContext,
                    bool bForEdges);
    ~FaceDataApplier();

    // Applies face i; false when the face is not drawn.
    bool applyFace(OdInt32 i);
    // Puts the traits back (once).
    void end();

private:
    const OdGiFaceData* m_pData;
    bool m_bForEdges;
    OdDbStub* m_pSavedMaterial = nullptr;
    OdGiMapper* m_pSavedMapper = nullptr;
    OdUInt32 m_savedTransparency = 0;
    bool m_bMaterialChanged = false, m_bMapperChanged = false, m_bTransparencyChanged = false;
    OdInt32 m_lastMaterial = -1, m_lastTransparency = -1;
};

class EdgeDataApplier : public OdGiDataApplierBase {
public:
    EdgeDataApplier(const OdGiEdgeData* pData, OdGiSubEntityTraits* pTraits, OdGiConveyorContext* pContext);
    ~EdgeDataApplier();

    // Applies edge i; false when the edge is not drawn.
    bool applyEdge(OdInt32 i);
    void end();

private:
    const OdGiEdgeData* m_pData;
    OdDbStub* m_pSavedLineType = nullptr;
    bool m_bLineTypeChanged = false;
    OdInt32 m_lastLineType = -1;
};
