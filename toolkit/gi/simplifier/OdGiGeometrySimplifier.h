#pragma once
// OdGiGeometrySimplifier: the base of every conveyor node that wants its geometry
// simple. It takes every primitive of OdGiConveyorGeometry and reduces it, by the
// deviation, to five simple outputs, its own virtual operations: polylines
// (polylineOut), polygons (polygonOut), triangles of an indexed vertex list
// (triangleOut), polylines of an indexed vertex list (polylineOutByIndices) and
// faces of an indexed vertex list (facePolygonOut). A node derives from it,
// overrides the outputs it consumes and, where it handles a primitive better
// itself, the primitive too. It is a second base of a node, not a node: it has no
// input or output of its own.
//
// Every step ends in virtual calls on the object itself, so an override also sees
// the simplifier's own intermediate calls (a node that overrides shellProc sees
// the shells polygons become). By itself the simplifier is not a complete sink:
// polygonOut makes a one-face shell, the shell's faces become triangles and a
// triangle is a polygon again; when nothing in that circle is overridden, the
// triangle reached from the base polygonOut goes to polylineOut as its closed
// outline instead.
//
// The index-based outputs index vertexList (set by meshProc, shellProc or
// setVertexData); an index at or above vertexCount throws OdError_InvalidIndex.
// A shell's face list is checked whole before anything of it is drawn.
//
// Traits changes (draw flags, colours, line weight, per-face and per-edge data)
// are undone before an operation returns, also when an error passes through, and
// each change and each undo is followed by the draw context's onTraitsModified.
//
// Render modes: -1 to 6, taken from the context's view at setDrawContext (0
// without a view). Draw-flag bits read here are those of OdGiSubEntityTraits.
//
// One simplifier belongs to one node and one drawing thread.

#include "ge/OdGeCircArc3d.h"
#include "ge/OdGeEllipArc3d.h"
#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "gi/conveyor/OdGiConveyorGeometry.h"
#include "runtime/OdArray.h"

class EdgeDataApplier;
class FaceDataApplier;
struct OdGiSilhouetteScratch;
class OdGiConveyorContext;
class OdGiContext;
class OdGiDeviation;
class OdGiSubEntityTraits;

class OdGiGeometrySimplifier : public OdGiConveyorGeometry {
public:
    // Draw-flag bits of the traits that the simplifier reads or writes.
    enum DrawFlags : OdUInt32 {
        kDrawNoFaceEdges = 0x8,             // faces are drawn without their edges
        kDrawHiddenLineFill = 0x10,         // filled in render mode 1, not in 2; edges in 3 and 4
        kDrawSecondaryFill = 0x8000,        // fill in the secondary colour, outline in the current one
        kDrawFillByTraits = 0x100000,       // the traits alone decide the fill; thin wires in mode 0
        kDrawPolygonShell = 0x800000,       // set while a polygon is drawn
        kDrawNoShadedEdges = 0x1000000,     // no face edges in render mode 2
        kDrawClosedCurveFill = 0x2000000,   // filled in render mode 0 despite a context without fills
    };
    // Bits of simplifierFlags.
    enum SimplifierFlags : OdUInt32 {
        kDrawingText = 0x1,
        kMarkClosedCurveFill = 0x2,   // the graphics context does not fill closed curves
    };

    OdGiGeometrySimplifier();
    ~OdGiGeometrySimplifier() override;
    OdGiGeometrySimplifier(const OdGiGeometrySimplifier&) = delete;
    OdGiGeometrySimplifier& operator=(const OdGiGeometrySimplifier&) = delete;

    // Takes the context's traits, the render mode of its view and whether its
    // graphics context fills closed curves; null forgets the context.
    void setDrawContext(OdGiConveyorContext* pDrawContext);
    OdGiConveyorContext* drawContext() const { return m_pDrawContext; }
    OdInt32 renderMode() const { return m_renderMode; }
    // Shares the values (one per deviation type) and drops the deviation object.
    void setDeviation(const OdArray<double>& deviations);
    // The object answers every deviation from now on; null goes back to the values.
    void setDeviation(const OdGiDeviation* pDeviation);
    // A type beyond the stored values (without a deviation object) throws
    // OdError_InvalidIndex.
    double deviation(OdUInt32 deviationType, const OdGePoint3d& point) const;
    // The vertex list that later index-based outputs index (not copied).
    void setVertexData(OdInt32 vertexCount, const OdGePoint3d* pVertexList,
                       const OdGiVertexData* pVertexData = nullptr);

    // Whether a closed curve or polygon is drawn filled; drawEdges whether its
    // outline is drawn too, secondaryFill whether the fill takes the secondary
    // colour.
    bool fillMode(bool& drawEdges, bool& secondaryFill) const;
    bool isFilled() const;
    // Whether the faces of a mesh or shell are drawn, and whether their edges are.
    bool faceFillMode(bool& drawEdges, bool& secondaryFill) const;
    bool faceFillMode(bool& drawEdges) const;

    using OdGiConveyorGeometry::rayProc;
    using OdGiConveyorGeometry::xlineProc;

    // Segments fromIndex up to one before toIndex (0: to the last), bounded by the
    // polyline's own segment count.
    void plineProc(const OdGiPolyline& polyline, const OdGeMatrix3d* pXfm = nullptr, OdUInt32 fromIndex = 0,
                   OdUInt32 toIndex = 0) override;
    // A non-zero extrusion sweeps the polyline into a mesh (a single point into a
    // segment).
    void polylineProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                      const OdGeVector3d* pExtrusion, OdInt32 baseSubEntMarker) override;
    // A non-zero extrusion makes a closed prism shell; a secondary fill draws the
    // fill in the secondary colour and the outline in the current one.
    void polygonProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal,
                     const OdGeVector3d* pExtrusion) override;
    // Infinite lines and rays are dropped.
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& base, const OdGePoint3d& through) override;
    // Rows or columns of 0 or fewer draw nothing; rows x columns above 2^31 - 1
    // throws OdError eInvalidInput.
    void meshProc(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertexList, const OdGiEdgeData* pEdgeData,
                  const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    // A face list whose loops run past its size or name a vertex outside the list
    // throws OdError_InvalidIndex before anything is drawn.
    void shellProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                   const OdInt32* faceList, const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
                   const OdGiVertexData* pVertexData) override;
    void circleProc(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third,
                    const OdGeVector3d* pExtrusion) override;
    void circleProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                    const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                         OdInt32 arcType, const OdGeVector3d* pExtrusion) override;
    void circularArcProc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                         const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType,
                         const OdGeVector3d* pExtrusion) override;
    void ellipArcProc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPointOverrides, OdInt32 arcType,
                      const OdGeVector3d* pExtrusion) override;
    void nurbsProc(const OdGeNurbCurve3d& nurbsCurve) override;
    void textProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                  OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle,
                  const OdGeVector3d* pExtrusion) override;
    // In render mode 0 under quick text, the first of the given boxes (or the
    // measured one) is drawn as an outline quad; otherwise textProc.
    void textProcEx(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                    OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                    const OdGeExtents3d* pTextBoxes) override;
    void shapeProc(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, OdInt32 shapeNumber,
                   const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion) override;
    // Moves, lines and cubic Bezier segments flattened by the deviation into one
    // shell. A face list whose loops run past its size or name a point outside the
    // list throws OdError_InvalidIndex before anything is drawn.
    void bezierPolyDrawProc(OdInt32 numVertices, const OdGePoint3d* vertexList, OdInt32 faceListSize,
                            const OdInt32* faceList, const OdUInt8* pointTypes,
                            const OdGiFaceData* pFaceData) override;
    void rasterImageProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                         const OdGiRasterImage* pImage, const OdGePoint2d* uvBoundary, OdUInt32 numBoundPoints,
                         bool transparency, double brightness, double contrast, double fade) override;
    void metafileProc(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                      const OdRxObject* pMetafile, bool dcAligned, bool allowClipping) override;
    // Every point as a two-point polyline; colours and markers given go into the
    // traits first (with a context) or the marker is passed on (without one).
    void polypointProc(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdCmEntityColor* pColors,
                       const OdGeVector3d* pNormals, const OdGeVector3d* pExtrusions,
                       const OdInt32* pSubEntMarkers) override;
    void rowOfDotsProc(OdInt32 numPoints, const OdGePoint3d& startPoint,
                       const OdGeVector3d& dirToNextPoint) override;

    // The box of a text in its own coordinates, as the graphics context measures
    // it; unless the style draws through its file font the box spans the font's
    // full line (x from 0 to the pen's end, y from the font's bottom to its top).
    // False, with the box left as measured, when its two corners are equal.
    static bool measureTextBox(const OdGiContext& giContext, const OdGiTextStyleData* pStyle, const OdChar* msg,
                               OdInt32 length, bool raw, OdGePoint3d& lo, OdGePoint3d& hi);
    // The widening of measureTextBox, given the pen's end position.
    static void widenToFullLine(const OdGiTextStyleData* pStyle, const OdGePoint3d& endPos, OdGePoint3d& lo,
                                OdGePoint3d& hi);
    // The segments a cubic Bezier is flattened into for the deviation: at least 2,
    // 1000 for a deviation of 0 or below.
    static OdInt32 bezierSegmentCount(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
                                      const OdGePoint3d& p3, double dev);

    // The simplifier's own operations, in this order.
    virtual bool unusedQuery(OdInt32, OdInt32, OdInt32, OdInt32);
    // Whether arc segments of lightweight polylines pass on as arcs (bit 0x200).
    virtual bool keepPolylineArcs(OdUInt32 drawContextFlags);
    virtual void polylineOutByIndices(OdInt32 numIndices, const OdInt32* indices);
    // The end of every simplified polyline: nothing in the base.
    virtual void polylineOut(OdInt32 numPoints, const OdGePoint3d* vertexList);
    // Fewer than 3 points go to polylineOut; more make a shell of one face.
    virtual void polygonOut(OdInt32 numPoints, const OdGePoint3d* vertexList, const OdGeVector3d* pNormal = nullptr);
    virtual void generateMeshWires(OdInt32 rows, OdInt32 columns, const OdGiEdgeData* pEdgeData,
                                   const OdGiFaceData* pFaceData);
    virtual void generateMeshFaces(OdInt32 rows, OdInt32 columns, const OdGiFaceData* pFaceData);
    // Four corners of a mesh cell: two triangles.
    virtual void meshFaceOut(const OdInt32* faceList, const OdGeVector3d* pNormal);
    virtual void generateShellWires(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                    const OdGiFaceData* pFaceData);
    virtual void generateShellFaces(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData* pEdgeData,
                                    const OdGiFaceData* pFaceData);
    // A face entry with its holes (entrySize integers in all) as triangles.
    virtual void triangulateFace(OdInt32 entrySize, const OdInt32* faceEntry, const OdGeVector3d* pNormal);
    virtual void triangleOut(const OdInt32* vertices, const OdGeVector3d* pNormal);
    // Faces as polygons through facePolygonOut; faces with holes or with more than
    // maxPlainFace vertices are cut into triangles.
    virtual void generateShellPolygons(OdInt32 faceListSize, const OdInt32* faceList, const OdGiFaceData* pFaceData,
                                       OdInt32 maxPlainFace);
    // edgeIndices: the face's edge numbers (-1 for edges made by cutting); the base
    // ignores them.
    virtual void facePolygonOut(const OdInt32* faceEntry, const OdInt32* edgeIndices, const OdGeVector3d* pNormal);
    // True when the node draws the wide arc itself.
    virtual bool wideArcOut(const OdGeEllipArc3d& arc, double width);
    virtual void beginRasterImage(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v,
                                  const OdGiRasterImage* pImage, bool transparency, double brightness,
                                  double contrast, double fade);
    virtual void endRasterImage();

protected:
    // Samples of an arc by arc type (0 open, 1 sector, 2 chord; others nothing).
    void outputArcSamples(OdArray<OdGePoint3d>& samples, const OdGePoint3d& center, const OdGeVector3d* pNormal,
                          const OdGeVector3d* pExtrusion, OdInt32 arcType);
    void outputClosedCircle(OdArray<OdGePoint3d>& samples, const OdGeVector3d& normal,
                            const OdGeVector3d* pExtrusion, bool bPolygonNeedsThree);
    void drawTextBox(const OdGePoint3d& position, const OdGeVector3d& u, const OdGeVector3d& v, const OdChar* msg,
                     OdInt32 length, bool raw, const OdGiTextStyleData* pTextStyle, const OdGeVector3d* pExtrusion,
                     const OdGeExtents3d* pTextBox);

    // True when drawing is to stop.
    bool regenAborted() const;

    OdGiConveyorContext* m_pDrawContext = nullptr;
    OdGiSubEntityTraits* m_pTraits = nullptr;
    // The marker of the polyline polylineProc is passing to polylineOut; -1 elsewhere.
    OdInt32 m_baseSelectionMarker = -1;
    OdUInt32 m_simplifierFlags = 0;
    OdInt32 m_vertexCount = 0;
    const OdGePoint3d* m_pVertexList = nullptr;
    const OdGiVertexData* m_pVertexData = nullptr;
    // Work lists reused from primitive to primitive.
    OdArray<OdGePoint2d> m_planePoints;
    OdArray<OdGePoint3d> m_samplePoints;
    OdArray<OdGePoint3d> m_gatherPoints;
    const OdGiDeviation* m_pDeviation = nullptr;
    OdArray<double> m_deviations;
    OdInt32 m_renderMode = 0;
    // Work curves: circles and arcs, and the arc segments of lightweight polylines.
    OdGeCircArc3d m_circle;
    OdGeEllipArc3d m_polylineArc;

private:
    class PlineDrawer;
    friend class PlineDrawer;
    class VertexListKeeper;
    // The silhouette pass of generateShellWires.
    void drawShellSilhouettes(OdInt32 faceListSize, const OdInt32* faceList, const OdGiEdgeData& edgeData,
                              const OdGiFaceData* pFaceData, FaceDataApplier& faceApplier,
                              EdgeDataApplier& edgeApplier);
    // Base polygonOut calls in progress (see the class comment).
    int m_basePolygonDepth = 0;
    // Owned; made when the first silhouettes are worked out.
    OdGiSilhouetteScratch* m_pSilhouetteScratch = nullptr;
};

// Frees the silhouette pass's work lists.
void odgiFreeSilhouetteScratch(OdGiSilhouetteScratch* pScratch);
