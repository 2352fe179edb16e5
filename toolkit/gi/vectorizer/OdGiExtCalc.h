#pragma once
// OdGiExtCalc: a vectorizer that measures what is drawn into it. Every point it
// receives, under the current model transform, goes into its box; circles and
// arcs go in by their exact boxes, mapped by the transform (so a turned arc may
// count a little larger than it is). Text is drawn through the graphics
// context's drawText into the calculator itself, so its outlines reach the box.
// A drawable that gives its own extents (setExtents) counts by that box alone.
//
// Its regeneration kind is 7, through the world-draw and the viewport-draw face
// alike. Use it as OdStaticRxObject<OdGiExtCalc>, bound to a context with
// setContext (null binds DummyContext).

#include "gi/vectorizer/OdGiBaseVectorizer.h"
#include "gi/vectorizer/OdGiTransformStack.h"
#include "ge/OdGeExtents3d.h"

class OdGiExtCalc : public OdGiBaseVectorizer {
public:
    // Copies the accumulated box into extents and answers true when something
    // was measured; otherwise leaves extents as the caller set it and answers false.
    bool getExtents(OdGeExtents3d& extents) const;
    // Forgets what was measured.
    void resetExtents();

    OdInt32 regenerationKind() const override;
    // True while the drawable being drawn has given its own extents.
    bool regenAbort() const override;

    // The calculator keeps its own model transforms; a pop with nothing pushed
    // does nothing.
    void getModelTransform(OdGeMatrix3d& xfm) const override;
    void getModelTransformInverse(OdGeMatrix3d& xfm) const override;
    void pushModelTransform(const OdGeMatrix3d& xfm) override;
    void pushModelTransform(const OdGeVector3d& normal) override;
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
    // Each point is measured as the two-point polyline the plain geometry makes of it.
    using OdGiBaseVectorizer::polypoint;
    void polypoint(OdInt32 count, const OdGePoint3d* points, const OdCmEntityColor* pColors,
                   const OdGeVector3d* pNormals, const OdInt32* pMarkers) override;
    void pointRow(OdInt32 count, const OdGePoint3d& start, const OdGeVector3d& step) override;
    // Draws the drawable's world part (no visibility test, no viewport part).
    void draw(const OdGiDrawable* pDrawable) override;
    void setExtents(const OdGePoint3d* newExtents) override;

private:
    void addPoint(const OdGePoint3d& point);
    void addModelBox(const OdGeExtents3d& box);
    void drawText(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& u,
                  const OdGeVector3d& v, const OdChar* msg, OdInt32 length, bool raw,
                  const OdGiTextStyleData& style);

    OdGiTransformStack m_modelTransforms;
    bool m_stopDrawable = false;
    OdGeExtents3d m_extents;
};
