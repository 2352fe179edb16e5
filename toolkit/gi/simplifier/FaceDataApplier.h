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

class FaceDataApplier {
public:
    FaceDataApplier(const OdGiFaceData* pData, OdGiSubEntityTraits* pTraits, OdGiConveyorContext* pContext,
                    bool bForEdges);
    ~FaceDataApplier();
    FaceDataApplier(const FaceDataApplier&) = delete;
    FaceDataApplier& operator=(const FaceDataApplier&) = delete;

    // Whether the applier has any data to apply.
    bool hasData() const { return m_bAny; }
    // Applies face i; false when the face is not drawn.
    bool applyFace(OdInt32 i);
    // Puts the traits back (once).
    void end();

private:
    const OdGiFaceData* m_pData;
    OdGiSubEntityTraits* m_pTraits;
    OdGiConveyorContext* m_pContext;
    bool m_bAny = false;
    bool m_bValues = false;   // a member other than markers and visibility
    bool m_bNotifyMarkers = false;
    bool m_bForEdges;
    bool m_bEnded = false;
    // What the traits held, and whether it was changed.
    OdCmEntityColor m_savedColor;
    OdDbStub* m_pSavedLayer = nullptr;
    OdDbStub* m_pSavedMaterial = nullptr;
    OdGiMapper* m_pSavedMapper = nullptr;
    OdUInt32 m_savedTransparency = 0;
    bool m_bColorChanged = false, m_bLayerChanged = false, m_bMaterialChanged = false;
    bool m_bMapperChanged = false, m_bTransparencyChanged = false;
    // The last values set: -1 as an index means none yet.
    OdInt32 m_lastColorFace = -1, m_lastTrueColorFace = -1, m_lastLayerFace = -1, m_lastMaterialFace = -1,
            m_lastTransparencyFace = -1;
};

class EdgeDataApplier {
public:
    EdgeDataApplier(const OdGiEdgeData* pData, OdGiSubEntityTraits* pTraits, OdGiConveyorContext* pContext);
    ~EdgeDataApplier();
    EdgeDataApplier(const EdgeDataApplier&) = delete;
    EdgeDataApplier& operator=(const EdgeDataApplier&) = delete;

    // Applies edge i; false when the edge is not drawn.
    bool applyEdge(OdInt32 i);
    void end();

private:
    const OdGiEdgeData* m_pData;
    OdGiSubEntityTraits* m_pTraits;
    OdGiConveyorContext* m_pContext;
    bool m_bAny = false;
    bool m_bValues = false;
    bool m_bNotifyMarkers = false;
    bool m_bEnded = false;
    OdCmEntityColor m_savedColor;
    OdDbStub* m_pSavedLayer = nullptr;
    OdDbStub* m_pSavedLineType = nullptr;
    bool m_bColorChanged = false, m_bLayerChanged = false, m_bLineTypeChanged = false;
    OdInt32 m_lastColorEdge = -1, m_lastTrueColorEdge = -1, m_lastLayerEdge = -1, m_lastLineTypeEdge = -1;
};
