#pragma once
// OdGiFastExtCalc: measures the extents of what is drawn into it without a
// conveyor, folding each primitive into a box itself: circles and arcs exactly,
// everything else by its points; text by the box the context measures for it,
// placed by the text's position, direction and normal (also a box that is a point).
//
// Each pushed model transform pushes an empty box that becomes current; its pop
// maps that box (when valid) by the accumulated model-to-world transform into the
// calculator's own box and frees it. A pop with nothing pushed does nothing. What
// is drawn under a push that is never popped stays out of the result. A push whose
// box cannot be allocated pushes nothing and throws OdError (eOutOfMemory). Boxes still
// pushed at destruction are freed first, then the transforms, then the world-draw
// parts. Use it as OdStaticRxObject<OdGiFastExtCalc>.

#include "gi/vectorizer/OdGiTransformed.h"
#include "gi/vectorizer/OdGiWorldDrawImpl.h"
#include "ge/OdGeExtents3d.h"

class OdGiFastExtCalc : public OdGiTransformed<OdGiWorldDrawImpl> {
public:
    OdGiFastExtCalc();
    ~OdGiFastExtCalc() override;

    // The calculator's own box: empty (minimum 1e20, maximum -1e20) until
    // something is added to it.
    void getExtents(OdGeExtents3d& extents) const;
    const OdGeExtents3d& currentBox() const { return *m_pCurrentBox; }

    // Kind 7; aborted once the drawable being drawn has given its own extents.
    OdInt32 regenerationKind() const override;
    bool regenAbort() const override;

    using OdGiTransformed<OdGiWorldDrawImpl>::pushModelTransform;
    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void popModelTransform() override;
    void circle(const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& third) override;
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override;
    void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdInt32 arcType) override;
    void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal,
                     const OdGeVector3d& startVector, double sweepAngle, OdInt32 arcType) override;
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal,
                  OdInt32 baseMarker) override;
    void polygon(OdInt32 count, const OdGePoint3d* points) override;
    void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData* pEdgeData,
              const OdGiFaceData* pFaceData, const OdGiVertexData* pVertexData) override;
    void shell(OdInt32 vertexCount, const OdGePoint3d* vertices, OdInt32 faceListSize, const OdInt32* faceList,
               const OdGiEdgeData* pEdgeData, const OdGiFaceData* pFaceData,
               const OdGiVertexData* pVertexData) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle) override;
    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              double height, double widthFactor, double obliquingAngle, const OdString& msg) override;
    void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d* endPoints, OdInt32 arcType) override;
    // The segments read as the polyline's plane and elevation place them; the first
    // line segment drawn adds its start point, whichever segment it is.
    void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 toIndex) override;
    // Sample points between the curve's own start and end parameters.
    void nurbs(const OdGeNurbCurve3d& curve) override;
    // World points: added to the result itself, whatever transform is pushed.
    void worldLine(const OdGePoint3d points[2]) override;
    // The four corners spanned by u and v from origin.
    void image(const OdGiImageBGRA32* pImage, const OdGePoint3d& origin, const OdGeVector3d& u,
               const OdGeVector3d& v, OdInt32 transparencyMode) override;
    using OdGiTransformed<OdGiWorldDrawImpl>::polypoint;
    // Each point; with normals and a thickness, each point moved along its normal too.
    void polypoint(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* pColors,
                   const OdGeVector3d* pNormals, const OdInt32* pMarkers) override;
    // The first and the last dot.
    void pointRow(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step) override;
    void draw(const OdGiDrawable* pDrawable) override;
    // The box given stands for the whole drawable: nothing it draws after counts.
    void setExtents(const OdGePoint3d* newExtents) override;

private:
    struct BoxNode;

    void addBox(const OdGeExtents3d& box);
    void addPoints(OdInt64 count, const OdGePoint3d* points);
    void addTextBox(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                    const OdGiTextStyleData& style, const OdChar* msg, OdInt32 length, OdUInt32 flags);
    bool isStopped() const { return (m_flags & kStop) != 0; }

    // Bits of m_flags.
    static constexpr OdUInt8 kStop = 0x1;             // the current drawable gave its own extents
    static constexpr OdUInt8 kDrawHiddenFirst = 0x2;  // draw hidden drawables before any other
    static constexpr OdUInt8 kDrawHiddenLater = 0x4;  // draw hidden drawables after others
    static constexpr OdUInt8 kDrawnOne = 0x8;         // a drawable has been drawn

    OdGeExtents3d m_extents;
    BoxNode* m_pBoxStack = nullptr;
    OdGeExtents3d* m_pCurrentBox;
    OdUInt8 m_flags = kDrawHiddenFirst | kDrawHiddenLater;
};
