#pragma once
// The geometry interfaces a drawable draws into: the common geometry and
// its world and viewport forms (see OdGiInterfaceClass.h for the accessors).
//
// Points, vectors and arrays belong to the caller and live only for the call; a
// receiver that keeps them copies them. Counts are signed 32-bit; a selection
// marker of -1 means none. An arc type is 0 for the open arc, 1 for the arc
// closed through its centre and 2 for the arc closed by its chord.

#include "runtime/OdGiInterfaceClass.h"

class OdCmEntityColor;
class OdGeEllipArc3d;
class OdGeMatrix3d;
class OdGeNurbCurve3d;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector3d;
class OdGiClipBoundaryData;
class OdGiDrawable;
class OdGiEdgeData;
class OdGiClipBoundaryOutline;
class OdGiFaceData;
class OdGiLocalDrawableDesc;
class OdGiPolyline;
class OdGiRasterImage;
class OdGiTextStyleData;
class OdGiVertexData;
class OdString;
struct OdGiImageBGRA32;

class OdGiGeometry : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGiGeometry)

public:
    // The current model-to-world transform and its inverse; a geometry that keeps
    // no model transforms leaves the matrix as the caller set it.
    virtual void getModelTransform(OdGeMatrix3d& xfm) const;
    virtual void getModelTransformInverse(OdGeMatrix3d& xfm) const;
    // Model transforms nest: what is drawn until the pop is in the coordinates
    // the matrix maps to the enclosing ones. The normal form pushes the
    // plane-to-world matrix of the normal.
    virtual void pushModelTransform(const OdGeMatrix3d& xfm) = 0;
    virtual void pushModelTransform(const OdGeVector3d& normal) = 0;
    virtual void popModelTransform() = 0;

    // The circle through three points; a circle by centre, radius and normal.
    virtual void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) = 0;
    virtual void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) = 0;
    // The arc from start through point to end; the arc of sweepAngle radians
    // (counter-clockwise about the normal) from startVector.
    virtual void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                             OdInt32 arcType) = 0;
    virtual void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                             const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType) = 0;
    // pNormal may be null; baseMarker is the selection marker of the first segment.
    virtual void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                          OdInt32 baseMarker) = 0;
    virtual void polygon(OdInt32 count, const OdGePoint3d* points) = 0;
    // The segments fromIndex up to (not including) toIndex of a lightweight
    // polyline; toIndex 0 reads to its end. Nothing by default.
    virtual void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex = 0, OdUInt32 toIndex = 0);
    // rows x columns vertices, row by row; each data record may be null.
    virtual void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* pEdgeData,
                      const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) = 0;
    // The face list is a sequence of entries, each a count n and n vertex indices;
    // a negative count is a hole of the face before it.
    virtual void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize,
                       const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                       const OdGiVertexData* pVertexData) = 0;
    // Text along direction in the plane of normal; length -1 reads up to the
    // terminating zero; raw text has no percent codes or escapes decoded.
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                      const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle) = 0;
    // Text in the default style at the given height, width factor and obliquing
    // angle (radians).
    virtual void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                      double height, double widthFactor, double obliquingAngle, const OdString& msg) = 0;
    // The infinite line through two points; the ray from base through a second point.
    virtual void xline(const OdGePoint3d& first, const OdGePoint3d& second) = 0;
    virtual void ray(const OdGePoint3d& base, const OdGePoint3d& through) = 0;
    // endPoints, when given, are two points that replace the arc's own ends.
    // A NURBS curve; nothing by default.
    virtual void nurbs(const OdGeNurbCurve3d& curve);
    virtual void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdInt32 arcType) = 0;
    // Draws a nested drawable.
    virtual void draw(const OdGiDrawable* pDrawable) = 0;
    // Clips what is drawn until the matching pop. The outline, when given, is what
    // a vectorizer draws of the boundary in place of the boundary's own points.
    // By default the outline is ignored.
    virtual void pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline* pOutline);
    virtual void pushClipBoundary(OdGiClipBoundaryData* pBoundary) = 0;
    virtual void popClipBoundary() = 0;
    // A line between two world points, whatever model transform is current.
    // Nothing by default.
    virtual void worldLine(const OdGePoint3d points[2]);
    // A 32-bit BGRA image (the record stays the caller's) with its first pixel's
    // corner at origin, u one pixel along a row, v one row; a non-zero
    // transparency mode keeps transparent pixels transparent. Nothing by default,
    // and nothing for a null record.
    virtual void image(const OdGiImageBGRA32* pImage, const OdGePoint3d& origin, const OdGeVector3d& u,
                       const OdGeVector3d& v, OdInt32 transparencyMode);
    // The innermost drawable being drawn; null by default and between drawables.
    virtual const OdGiLocalDrawableDesc* currentDrawableDesc();
    // polypoint without colours.
    virtual void polypoint(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormals,
                           const OdInt32* pMarkers);

    // Points, each drawn by default as a polyline of two equal points with
    // normals[i] (when normals are given) and markers[i] (else -1). The colours
    // are not used by the default.
    virtual void polypoint(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* pColors,
                           const OdGeVector3d* pNormals, const OdInt32* pMarkers);
    // count points start + i x step, drawn like polypoint's; none for count <= 0.
    virtual void pointRow(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step);
};

// The fan triangles (points[0], points[i], points[i + 1]) of a polygon of n
// points, each giving c = (points[i + 1] - points[0]) x (points[i] - points[0]):
// c is added to positive when positive . c >= 0, else to negative. Both are zero
// for n < 3.
void odFanNormalSums(OdInt32 n, const OdGePoint3d* points, OdGeVector3d& positive, OdGeVector3d& negative);

class OdGiWorldGeometry : public OdGiGeometry {
    OD_GI_DECLARE_SLOT(OdGiWorldGeometry)
    OD_GI_DECLARE_RXCLASS()

public:
    // The drawable's whole box (two corners, minimum first), given in place of
    // drawing it where only its extents are wanted.
    virtual void setExtents(const OdGePoint3d* newExtents) = 0;
    // Each nested drawable drawn from now on gets the next selection marker, and
    // the drawable's own markers are ignored. Nothing by default.
    virtual void startAutoSelectionMarkers();
};

class OdGiViewportGeometry : public OdGiGeometry {
    OD_GI_DECLARE_SLOT(OdGiViewportGeometry)
    OD_GI_DECLARE_RXCLASS()

public:
    // Draws the image with the corner of its first pixel at origin; u steps one
    // pixel along a row and v one row. The boundary (count points in pixel
    // coordinates, none when null) clips it; transparent draws the image's
    // transparent pixels as such. Answers whether the image was drawn: by
    // default it is not.
    virtual bool rasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                             const OdGiRasterImage* pImage, const OdGePoint2d* pBoundary, OdUInt32 boundaryCount,
                             bool transparent);

    // Primitives already in eye or output coordinates (count points); nothing by
    // default.
    virtual void eyePolyline(OdInt32 count, const OdGePoint3d* points);
    virtual void eyePolygon(OdInt32 count, const OdGePoint3d* points);
    virtual void outputPolyline(OdInt32 count, const OdGePoint3d* points);
    virtual void outputPolygon(OdInt32 count, const OdGePoint3d* points);
    // An image and a metafile in model coordinates, as the conveyor takes them
    // (brightness, contrast and fade 0 to 100); nothing by default.
    virtual void viewportRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                     const OdGiRasterImage* pImage, const OdGePoint2d* pBoundary,
                                     OdUInt32 boundaryCount, bool transparent, double brightness, double contrast,
                                     double fade);
    virtual void viewportMetafile(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdRxObject* pMetafile, bool dcAligned, bool allowClipping);
};
