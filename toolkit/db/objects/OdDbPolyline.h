#pragma once
// OdDbPolyline: a lightweight polyline: 2D vertices in the plane of its normal at
// its elevation, with per-vertex bulges (the tangent of a quarter of the arc's
// included angle; 0 is straight), identifiers and start and end widths, or one
// constant width for all. The bulge, identifier and width arrays may be shorter
// than the vertex array: the missing entries are 0 (widths: the constant width).
// Getters begin with the read guard, setters with the write guard.
//
// Reading from a filer trusts nothing: every count is checked against the data
// left before anything is sized, and a count the data cannot hold, or a bulge,
// identifier or width count above the vertex count, raises
// OdError_DwgObjectImproperlyRead (code 83) with the polyline unchanged.

#include "db/objects/OdDbEntity.h"
#include "ge/OdGePoint2d.h"
#include "runtime/OdArray.h"

class OdGiWorldDraw;

class OdDbPolylineImpl : public OdDbEntityImpl {
public:
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdArray<OdGePoint2d> m_points;
    OdArray<double> m_bulges;
    OdArray<OdInt32> m_identifiers;
    OdArray<OdGePoint2d> m_widths;  // x the start width, y the end width
    double m_dElevation = 0.0;
    double m_dConstantWidth = 0.0;
    double m_dThickness = 0.0;
    OdUInt8 m_bClosed = 0;
    OdUInt8 m_bPlinegen = 0;  // flag 0x100 of the filed flags
};

class OdDbPolyline : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbPolyline)

    // A new polyline; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbPolyline> createObject();

    OdUInt32 numVerts() const;
    // Inserts a vertex before index (index == numVerts appends; above throws
    // OdError_InvalidIndex and changes nothing). A zero bulge, a zero identifier
    // and widths that are not positive are stored only when their array already
    // reaches the index; otherwise the array is first padded (bulges and
    // identifiers with 0, widths with the constant width). Negative widths are
    // stored as 0.
    void addVertexAt(OdUInt32 index, const OdGePoint2d& point, double bulge = 0.0, double startWidth = -1.0,
                     double endWidth = -1.0, OdInt32 vertexIdentifier = 0);
    // Vertex data; an index past the last vertex throws OdError_InvalidIndex.
    OdGePoint2d getPointAt(OdUInt32 index) const;
    double getBulgeAt(OdUInt32 index) const;
    void getWidthsAt(OdUInt32 index, double& startWidth, double& endWidth) const;
    bool isClosed() const;
    void setClosed(bool closed);
    double getConstantWidth() const;
    // A negative (or non-finite) width throws OdError code 5; per-vertex widths
    // are dropped.
    void setConstantWidth(double width);
    double elevation() const;
    double thickness() const;
    void setThickness(double thickness);
    OdGeVector3d normal() const;
    // True when some vertex keeps widths of its own.
    bool hasVertexWidths() const;
    // True when a linetype pattern runs on across the vertices (flag 0x100).
    bool isPlinegen() const;
    // Draws the polyline as the graphics interface's lightweight polyline.
    void worldDraw(OdGiWorldDraw* pWorldDraw) const;

    // Flags word (0x200 closed, 0x100 the second flag, 0x04 constant width, 0x08
    // elevation, 0x02 thickness, 0x01 normal, 0x10 bulges, 0x400 identifiers from
    // version 28 on, 0x20 widths), the values the flags announce, the counts,
    // then the vertices, bulges, identifiers and widths. From version 22 on, a bit
    // stream carries the first vertex raw and each later coordinate as a
    // bit-double defaulting to the previous vertex's. Read through the file
    // filer, a polyline of fewer than two vertices gets its first vertex twice.
    OdResult dwgInFields(OdDbDwgFiler* pFiler) override;
    void dwgOutFields(OdDbDwgFiler* pFiler) const override;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbPolyline();

private:
    OdDbPolylineImpl* plineImpl() const { return static_cast<OdDbPolylineImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbPolyline> OdDbPolylinePtr;
