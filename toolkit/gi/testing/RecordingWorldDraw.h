/*
 * Lets drawing code run against a world draw that keeps what was drawn instead of showing it.
 * geometry hands out the recorder held inside the draw, whose overrides append to primitives or,
 * for styled text, to texts. Both lists keep their own order, but the order between a text and a
 * primitive is lost.
 */
#pragma once
// Test support: a world draw whose geometry records the polylines, arcs, circles and styled texts drawn
// through it (the other operations do nothing), with a settable regeneration kind.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdGiTextStyleData.h"
#include "runtime/OdString.h"
#include "runtime/testing/NullGiInterfaces.h"

#include <string>
#include <vector>

class RecordingWorldGeometry : public NullGiGeometryOf<OdGiWorldGeometry> {
public:
    // Filled by position in the overrides below, so its field order must not change; normal stays
    // default where none was passed.
    struct Primitive {
        std::string kind;  // "polyline", "arc3", "circle"
        std::vector<OdGePoint3d> points;
        OdGeVector3d normal;
        double radius = 0.0;
        OdInt32 code = 0;  // the polyline's marker, the arc's type
    };

    using NullGiGeometryOf<OdGiWorldGeometry>::circle;
    using NullGiGeometryOf<OdGiWorldGeometry>::circularArc;
    using NullGiGeometryOf<OdGiWorldGeometry>::text;
    void setExtents(const OdGePoint3d*) override {}
    void polyline(OdInt32 count, const OdGePoint3d* points, const OdGeVector3d* pNormal, OdInt32 marker) override
    {
        Primitive p{"polyline", std::vector<OdGePoint3d>(points, points + count), OdGeVector3d(), 0.0, marker};
        if (pNormal)
            p.normal = *pNormal;
        primitives.push_back(p);
    }
    void circularArc(const OdGePoint3d& start, const OdGePoint3d& point, const OdGePoint3d& end,
                     OdInt32 arcType) override
    {
        primitives.push_back(Primitive{"arc3", {start, point, end}, OdGeVector3d(), 0.0, arcType});
    }
    void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
    {
        // code has no meaning for a circle and is set to 0.
        primitives.push_back(Primitive{"circle", {center}, normal, radius, 0});
    }

    void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
              const OdChar* msg, OdInt32 length, bool raw, const OdGiTextStyleData* pStyle) override
    {
        // The size is read now because the style may not outlive the call; a null style gives 0.0.
        const double size = pStyle ? pStyle->textSize() : 0.0;
        // The string is built from msg alone and length is stored beside it, so "abc" with length
        // 2 is kept as "abc" and 2.
        texts.push_back(Text{position, normal, direction, OdString(msg), length, raw, size});
    }

    std::vector<Primitive> primitives;

    struct Text {
        OdGePoint3d position;
        OdGeVector3d normal, direction;
        OdString text;
        OdInt32 length = 0;
        bool raw = false;
        double size = 0.0;  // the style's text size
    };
    std::vector<Text> texts;
};

class RecordingWorldDrawImpl : public NullGiDrawOf<OdGiWorldDraw> {
public:
    OdInt32 regenerationKind() const override { return kind; }
    OdGiWorldGeometry& geometry() const override { return recorder; }

    OdInt32 kind = 2;
    // Mutable because geometry is const yet hands out a reference through which drawing appends
    // records. Held by value, it lives as long as the draw.
    mutable OdStaticRxObject<RecordingWorldGeometry> recorder;
};

// A stack object: its reference counting does nothing.
using RecordingWorldDraw = OdStaticRxObject<RecordingWorldDrawImpl>;
