#pragma once
// TransformClipHistory: the transform and clip pushes and pops one nesting level of a
// cached container made, so that an update worker can replay the level (apply) or
// take it back (undo) on its own vectorizer. Each step is a code: kPushTransform (with
// the next matrix), kPopTransform, kPushClip (with the next clip record), kPopClip. A
// push followed at once by its pop cancels out.
//
// The history owns its clip records; each keeps its own copy of the boundary as the
// vectorizer received it (its draw-boundary flag cleared) and of the outline pushed
// with it, if any. The clip records are guarded by the history's own lock, taken
// whatever the number of toolkit threads, while they are applied or copied.

#include "ge/OdGeMatrix3d.h"
#include "gi/conveyor/OdGiClipBoundaryData.h"
#include "runtime/OdMutex.h"

#include <memory>
#include <vector>

class TransformClipHistory {
public:
    enum Code : OdUInt32 { kPushTransform = 0, kPopTransform = 1, kPushClip = 2, kPopClip = 3 };

    // One recorded clip boundary.
    struct ClipRecord {
        OdGiClipBoundaryData boundary;
        std::unique_ptr<OdGiClipBoundaryOutline> pOutline;
    };

    // What the history is applied to and undone on: a vectorizer's world geometry.
    class Output {
    public:
        virtual ~Output() = default;
        virtual void pushModelTransform(const OdGeMatrix3d& xfm) = 0;
        virtual void popModelTransform() = 0;
        // pOutline is null for a boundary that was pushed alone.
        virtual void pushClipBoundary(OdGiClipBoundaryData* pBoundary, const OdGiClipBoundaryOutline* pOutline) = 0;
        virtual void popClipBoundary() = 0;
    };

    TransformClipHistory() = default;
    // Copies the codes and matrices and every clip record (under the source's lock).
    TransformClipHistory(const TransformClipHistory& other);
    TransformClipHistory& operator=(const TransformClipHistory&) = delete;

    void pushTransform(const OdGeMatrix3d& xfm);
    // Cancels a transform push that is the last step, else records a pop.
    void popTransform();
    void pushClip(const OdGiClipBoundaryData& boundary, const OdGiClipBoundaryOutline* pOutline = nullptr);
    // Cancels a clip push that is the last step (its record is deleted), else records
    // a pop.
    void popClip();

    // Replays the steps in order. A step whose matrix or clip record is missing
    // raises OdError_InvalidIndex; the steps before it have been applied.
    void apply(Output& output);
    // Takes back the pushes still open at the end of the level, last first.
    void undo(Output& output);

    const std::vector<OdUInt32>& codes() const { return m_codes; }
    const std::vector<OdGeMatrix3d>& transforms() const { return m_transforms; }
    std::size_t numClips() const { return m_clips.size(); }
    const ClipRecord& clip(std::size_t index) const { return *m_clips.at(index); }
    bool isEmpty() const { return m_codes.empty(); }

protected:
    // For the cases that build a history by hand.
    std::vector<OdUInt32> m_codes;
    std::vector<OdGeMatrix3d> m_transforms;
    std::vector<std::unique_ptr<ClipRecord>> m_clips;

private:
    mutable OdMutex m_lock;
};
