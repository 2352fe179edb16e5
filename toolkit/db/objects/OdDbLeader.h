#pragma once
// OdDbLeader: a leader pointing from its arrow to an annotation (an MText, a
// tolerance or a block reference). Its vertices and the annotation's offsets
// live in a data record: the leader's own, or the datum of the current
// annotation scale when that is not the default one. When the annotation
// changes, the leader re-attaches: its last vertex moves to where the
// annotation now needs it, an MText's attachment turns to the side facing the
// leader, and the last-segment flag is refreshed.
//
// Vertex lists are untrusted: every walk over them advances, an empty list is
// never read, and a non-finite vertex fails the plane test (result 4).

#include "db/iterators/OdContextDataManager.h"
#include "db/objects/OdDbEntity.h"
#include "db/objects/OdDbObjectContextData.h"
#include "runtime/OdArray.h"

// The part of a leader that may differ per annotation scale.
struct OdDbLeaderDataRecord {
    OdArray<OdGePoint3d> vertices;  // last vertex last
    OdGeVector3d annotationOffset;  // added to the annotation's location
    OdGeVector3d blockOffset;       // added as well for a block reference
    OdGeVector3d xDirection = OdGeVector3d::kXAxis;  // the annotation's, as last seen
    // 1 when the annotation lies at or behind the second-to-last vertex along
    // xDirection: the leader reaches it from its far side.
    OdUInt8 hookReversed = 0;
};

class OdDbLeader;

class OdDbLeaderImpl : public OdDbEntityImpl {
public:
    enum AnnotationKind : OdUInt8 { kMText = 0, kTolerance = 1, kBlockReference = 2, kNoAnnotation = 3 };

    OdContextDataManager* contextDataManager() const override { return &m_contextData; }

    // Removes the last vertex; nothing for an empty list.
    static void removeLastVertex(OdDbLeaderDataRecord& record);
    // Vertex index; OdError_InvalidIndex past the list.
    static OdGePoint3d vertexAt(const OdDbLeaderDataRecord& record, OdInt32 index);
    // Flag 1 when the annotation is an MText or tolerance, the second byte is 0,
    // there are 2 vertices or more and the last segment (last vertex to the one
    // before) lies strictly between 15 and 165 degrees from xDirection; else 0.
    void updateLastSegmentFlag(const OdDbLeaderDataRecord& record);
    // The record of the current annotation scale's datum when there is one that
    // is not the default; else the leader's own. A datum of another class throws
    // OdError_NotThatKindOfClass.
    static OdDbLeaderDataRecord& currentDataRecord(const OdDbLeader* pLeader);
    // Moves the last vertex to the annotation: 0 done; 4 the annotation is of
    // another class, not in the leader's plane, has no measured size, or a
    // vertex is not finite; 147 fewer than 2 vertices (MText and tolerance). On
    // 4 and 147 the vertices are unchanged. An x direction parallel to the
    // normal raises the geometry error of the coordinate-system inversion.
    OdResult reattachToAnnotation(OdDbLeaderDataRecord& record, const OdDbObject* pAnnotation,
                                  const OdDbLeader* pLeader);

    OdDbObjectId m_dimStyleId;
    double m_annotationSizeA = 0.0;  // measured height (MText), frame width (tolerance)
    double m_annotationSizeB = 0.0;  // measured width (MText), frame height (tolerance)
    OdGePoint3d m_origin;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdUInt8 m_annotationKind = kNoAnnotation;
    OdUInt8 m_secondByte = 0;
    OdUInt8 m_lastSegmentFlag = 0;
    OdDbLeaderDataRecord m_record;
    mutable OdContextDataManager m_contextData;

private:
    // Kinds 0 and 1: the annotation's normal and location against the leader's
    // plane, and every vertex finite.
    bool inLeaderPlane(const OdDbLeaderDataRecord& record, const OdGeVector3d& normal,
                       const OdGePoint3d& location) const;
    // Kinds 0 and 1: the annotation's location along xDirection from the
    // second-to-last vertex.
    double distanceAlong(const OdDbLeaderDataRecord& record, const OdGePoint3d& location) const;
    OdResult reattachToMText(OdDbLeaderDataRecord& record, const OdDbObject* pAnnotation, const OdDbLeader* pLeader);
    OdResult reattachToTolerance(OdDbLeaderDataRecord& record, const OdDbObject* pAnnotation);
    OdResult reattachToBlock(OdDbLeaderDataRecord& record, const OdDbObject* pAnnotation);
    // Replaces the last vertex by point and refreshes the flag.
    void moveLastVertex(OdDbLeaderDataRecord& record, const OdGePoint3d& point);
};

class OdDbLeader : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbLeader)

    // A new leader; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbLeader> createObject();

    OdDbObjectId dimensionStyle() const;
    void setDimensionStyle(const OdDbObjectId& styleId);
    OdUInt8 annotationKind() const;
    void setAnnotationKind(OdUInt8 kind);
    bool lastSegmentFlag() const;

    // The dimension variables that apply: the leader's override, else its
    // style's value, else the default (gap 0.09, scale 1.0, vertical placement 0).
    double dimgap() const;
    double dimscale() const;
    OdInt16 dimtad() const;

    static void rxInit();
    static void rxUninit();

    OdDbLeaderImpl* leaderImpl() const { return static_cast<OdDbLeaderImpl*>(impl()); }

protected:
    OdDbLeader();
};
typedef OdSmartPtr<OdDbLeader> OdDbLeaderPtr;

// A leader's datum for one annotation scale: its data record at that scale.
class OdDbLeaderObjectContextDataImpl : public OdDbObjectContextDataImpl {
public:
    OdDbLeaderDataRecord m_record;
};

class OdDbLeaderObjectContextData : public OdDbObjectContextData {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbLeaderObjectContextData)

    // A new datum; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbLeaderObjectContextData> createObject();

    // The record, for the re-attachment that changes it; no guard.
    OdDbLeaderDataRecord& record() const
    {
        return static_cast<OdDbLeaderObjectContextDataImpl*>(impl())->m_record;
    }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbLeaderObjectContextData();
};
typedef OdSmartPtr<OdDbLeaderObjectContextData> OdDbLeaderObjectContextDataPtr;
