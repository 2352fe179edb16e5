#pragma once
// OdGsSelectionConveyor: the conveyor of one selection pass over a view. It is a
// selection-processing node itself (it forwards the selection operations to its
// select proc), built for the view as it is when the pass starts:
//   perspective view:             clipper -> perspective preprocessor -> transform -> select proc
//   parallel view with clipping:  clipper -> select proc
//   parallel view without:        select proc
// The clipper has no boundary; it cuts at the view's back clip (when enabled) and,
// in perspective, always in front of the camera at 0.95 of the focal length, or at
// the front clip when that is nearer. Geometry enters at entry(). It lives on the
// stack of the pass: its reference counting does nothing.

#include "gi/clip/OdGiOrthoClipper.h"
#include "gi/clip/OdGiSelectProc.h"
#include "gi/conveyor/OdGiPerspectivePreprocessor.h"
#include "gi/conveyor/OdGiXform.h"
#include "gs/view/OdGsUpdateTarget.h"
#include "runtime/OdRxObjectImpl.h"

class TGsViewImpl;

class OdGsSelectionConveyorImpl : public OdGiSelectProc {
public:
    // The node classes must be registered (else OdError 255, nothing kept).
    explicit OdGsSelectionConveyorImpl(const TGsViewImpl& view);
    ~OdGsSelectionConveyorImpl() override;
    OdGsSelectionConveyorImpl(const OdGsSelectionConveyorImpl&) = delete;
    OdGsSelectionConveyorImpl& operator=(const OdGsSelectionConveyorImpl&) = delete;

    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override;

    OdGiConveyorInput& input() override { return m_pEntry->input(); }
    OdGiConveyorOutput& output() override { return m_pSelectProc->output(); }
    bool set(const OdGePoint2d* points, OdInt32 count, OdInt32 mode, OdGsSelectionReactor* pReactor) override
    {
        return m_pSelectProc->set(points, count, mode, pReactor);
    }
    void get(OdArray<OdGePoint2d>& points, OdInt32& mode) const override { m_pSelectProc->get(points, mode); }
    void checkDrawable(OdInt32 flags) override { m_pSelectProc->checkDrawable(flags); }
    void setDeviation(const OdGiDeviation* pDeviation) override;
    void setDeviation(const OdArray<double>& deviations) override;
    void setDrawContext(OdGiConveyorContext* pDrawContext) override;

    // The first node of the chain, and whether it is the select proc itself.
    OdGiConveyorNode& entry() const { return *m_pEntry; }
    OdGiSelectProc& selectProc() const { return *m_pSelectProc; }
    OdGiOrthoClipper* clipper() const { return m_pClipper.get(); }
    OdGiPerspectivePreprocessor* perspectivePreprocessor() const { return m_pPerspective.get(); }
    OdGiXform* transform() const { return m_pXform.get(); }

    // The share of the focal length in front of the camera where a perspective
    // selection stops at the latest.
    static constexpr double kFrontShare = 0.95;

private:
    OdGiSelectProcPtr m_pSelectProc;
    OdGiPerspectivePreprocessorPtr m_pPerspective;
    OdGiXformPtr m_pXform;
    OdGiOrthoClipperPtr m_pClipper;
    OdGiConveyorNode* m_pEntry = nullptr;
};

typedef OdStaticRxObject<OdGsSelectionConveyorImpl> OdGsSelectionConveyor;

// The vectorizer's update target during a selection pass: geometry goes into the
// conveyor's entry, and the vectorizer's notices (a drawable complete, a selection
// marker changed) reach the select proc as its per-drawable decision with the same
// value. It lives on the stack of the pass.
class OdGsSelectionTargetImpl : public OdGsUpdateTarget {
public:
    explicit OdGsSelectionTargetImpl(OdGsSelectionConveyorImpl& conveyor) : m_conveyor(conveyor) {}

    OdGiConveyorInput& input() override { return m_conveyor.input(); }
    OdGiConveyorOutput& output() override { return m_conveyor.output(); }
    void onVectorizerNotice(Notice notice) override { m_conveyor.checkDrawable(notice); }

private:
    OdGsSelectionConveyorImpl& m_conveyor;
};

typedef OdStaticRxObject<OdGsSelectionTargetImpl> OdGsSelectionTarget;
