#pragma once
// OdDbFace: a flat or warped face of three or four world corners; bit n of the
// invisible-edge flags (0 to 3) hides the edge that starts at corner n.
// Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDbFaceImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_corners[4];
    OdUInt8 m_invisibleEdges = 0;
};

class OdDbFace : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbFace)

    // A new face; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbFace> createObject();

    // Corner 0 to 3; an index above 3 throws OdError_InvalidIndex.
    OdGePoint3d getVertexAt(OdUInt16 index) const;
    void setVertexAt(OdUInt16 index, const OdGePoint3d& point);
    OdUInt8 invisibleEdges() const;
    void setInvisibleEdges(OdUInt8 flags);

    static void rxInit();
    static void rxUninit();

    OdDbFaceImpl* faceImpl() const { return static_cast<OdDbFaceImpl*>(impl()); }

protected:
    OdDbFace();
};
typedef OdSmartPtr<OdDbFace> OdDbFacePtr;
