#pragma once
// TransformClipHistory: the transform and clip stack recorded while a drawable is
// cached, so that its geometry can later be replayed in the same frame. Each step is
// a code (kPushTransform with its matrix, kPopTransform, kPushClip with a copy of the
// boundary, kPopClip). A transform push followed by its pop cancels out. The history
// carries its own lock for the update workers that read it.

#include "ge/OdGeMatrix3d.h"
#include "gi/conveyor/OdGiClipBoundaryData.h"
#include "runtime/OdMutex.h"

#include <vector>

class TransformClipHistory {
public:
    enum Code : OdUInt8 { kPushTransform = 0, kPopTransform = 1, kPushClip = 2, kPopClip = 3 };

    void pushTransform(const OdGeMatrix3d& xfm);
    void popTransform();
    void pushClip(const OdGiClipBoundaryData& boundary);
    void popClip();

    const std::vector<OdUInt8>& codes() const { return m_codes; }
    const std::vector<OdGeMatrix3d>& transforms() const { return m_transforms; }
    const std::vector<OdGiClipBoundaryData>& clips() const { return m_clips; }
    bool isEmpty() const { return m_codes.empty(); }
    OdMutex& lock() { return m_lock; }

private:
    std::vector<OdUInt8> m_codes;
    std::vector<OdGeMatrix3d> m_transforms;
    std::vector<OdGiClipBoundaryData> m_clips;
    OdMutex m_lock;
};
