/*
 * Keeps the current traits and stamps them on what is drawn. The world draw owns one traits object
 * and one geometry, and the geometry holds a reference to those traits. A drawable sets traits and
 * then draws, and each draw call copies the colour and fill type in force at that moment, so later
 * trait changes leave earlier records alone. Draw flags and linetype are not part of a call and
 * are read from the traits object. Nothing is cleared between draws, so calls pile up for the life
 * of the object.
 */
#pragma once
// Test support: a world draw that records what a drawable sends it: each polygon,
// polyline and text call with its points and the traits' colour and fill type at the
// time, and the traits' draw flags, linetype and colour as set.

#include "runtime/OdCmEntityColor.h"
#include "runtime/testing/NullGiInterfaces.h"

#include <string>
#include <vector>

struct RecordedGiCall {
    std::string kind;  // "polygon", "polyline" or "text"
    std::vector<OdGePoint3d> points;
    OdCmEntityColor color;
    OdInt32 fillType = 0;
    OdString text;
};

class RecordingSubEntityTraits : public NullGiSubEntityTraits {
public:
    void setTrueColor(const OdCmEntityColor& color) override { m_color = color; }
    OdCmEntityColor trueColor() const override { return m_color; }
    void setFillType(OdInt32 fillType) override { m_fillType = fillType; }
    OdInt32 fillType() const override { return m_fillType; }
    void setDrawFlags(OdUInt32 flags) override
    {
        // Every set is kept, repeats included, so flags that were raised and put back before
        // drawing ended can still be seen.
        m_drawFlags = flags;
        m_drawFlagHistory.push_back(flags);
    }
    OdUInt32 drawFlags() const override { return m_drawFlags; }
    void setLineType(OdDbStub* id) override { m_lineType = id; }
    OdDbStub* lineType() const override { return m_lineType; }

    OdCmEntityColor m_color;
    OdInt32 m_fillType = 0;
    OdUInt32 m_drawFlags = 0;
    std::vector<OdUInt32> m_drawFlagHistory;
    OdDbStub* m_lineType = nullptr;
};

class RecordingWorldGeometry : public NullGiWorldGeometry {
public:
    explicit RecordingWorldGeometry(RecordingSubEntityTraits& traits) : m_traits(traits) {}

    void polygon(OdInt32 n, const OdGePoint3d* points) override { record("polygon", n, points); }
    void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, OdInt32) override
    {
        record("polyline", n, points);
    }
    void text(const OdGePoint3d& position, const OdGeVector3d&, const OdGeVector3d&, const OdChar* msg,
              OdInt32 length, bool, const OdGiTextStyleData*) override
    {
        record("text", 1, &position);
        // record() has just appended this call, so back() is the one the message belongs to.
        m_calls.back().text = OdString(msg, length);
    }

    std::vector<RecordedGiCall> m_calls;

private:
    void record(const char* kind, OdInt32 n, const OdGePoint3d* points)
    {
        RecordedGiCall call;
        call.kind = kind;
        // The points are copied, as the caller's array need not outlive the call.
        call.points.assign(points, points + n);
        call.color = m_traits.m_color;
        call.fillType = m_traits.m_fillType;
        m_calls.push_back(call);
    }
    RecordingSubEntityTraits& m_traits;
};

class RecordingWorldDraw : public NullGiDrawOf<OdGiWorldDraw> {
public:
    OdInt32 regenerationKind() const override { return m_regenerationKind; }
    // With a limit of 2 this turns true once the second text is recorded; polygons and polylines
    // do not count, and 0 aborts from the start.
    bool regenAbort() const override { return m_nAbortAfter >= 0 && textCount() >= m_nAbortAfter; }
    OdGiSubEntityTraits& subEntityTraits() const override { return m_traits; }
    OdGiContext* giContext() const override { return m_pContext; }
    OdGiWorldGeometry& geometry() const override { return m_geometry; }

    const std::vector<RecordedGiCall>& calls() const { return m_geometry.m_calls; }
    int count(const char* kind) const
    {
        int n = 0;
        for (const RecordedGiCall& c : calls())
            n += c.kind == kind ? 1 : 0;
        return n;
    }
    int textCount() const { return count("text"); }

    OdInt32 m_regenerationKind = 2;
    int m_nAbortAfter = -1;  // abort once this many texts were drawn; -1 never
    OdGiContext* m_pContext = nullptr;
    // Must stay declared before m_geometry, whose initializer binds to it. Both are mutable
    // because the const accessors hand out non-const references.
    mutable OdStaticRxObject<RecordingSubEntityTraits> m_traits;
    mutable OdStaticRxObject<RecordingWorldGeometry> m_geometry{m_traits};
};
