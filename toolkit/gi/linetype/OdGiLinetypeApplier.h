#pragma once
// OdGiLinetypeApplier ("OdGiLinetypeApplier"): lays a linetype pattern along one
// bounded curve, in the curve's parameter space, and reports every dot, dash and
// embedded element to a SegTaker. It draws nothing itself. Each apply reads the
// curve and the taker only for the length of the call.

#include "gi/linetype/OdGiLinetype.h"
#include "runtime/OdRxObject.h"

class OdGeCurve3d;

class OdGiLinetypeApplier : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiLinetypeApplier)

    // Receives what apply lays, as curve parameters.
    class SegTaker {
    public:
        virtual void addDot(double param) = 0;
        // A drawn piece between two parameters (from < to).
        virtual void addSegment(double fromParam, double toParam) = 0;
        // An embedded shape or text; its scale and offset are already scaled.
        virtual void addShape(double param, const OdGiLinetypeDash& element) = 0;
        // Asked every tenth element; true ends the application.
        virtual bool isAborted() { return false; }

    protected:
        SegTaker() = default;
        SegTaker(const SegTaker&) = default;
        SegTaker& operator=(const SegTaker&) = default;
        ~SegTaker() = default;
    };

    // Fit modes of apply.
    enum FitMode { kFitWhenClosed = 0, kFitAlways = 1, kFitNever = 2 };

    virtual void setDeviation(double deviation) = 0;
    // Shares the pattern and normalises it (a pattern with nothing drawable gets
    // a leading dot).
    virtual void setLinetype(const OdGiLinetype& linetype, double scale) = 0;
    // Lays the pattern along the curve; any fit mode but 0, 1 and 2 keeps the
    // previous decision. False only when nothing was reported. A curve whose
    // interval is not bounded on both sides throws OdError 147.
    virtual bool apply(const OdGeCurve3d* pCurve, SegTaker* pTaker, int fitMode) = 0;
    virtual void getLinetype(OdGiLinetype& linetype) const = 0;
    virtual double linetypeScale() const = 0;
    // Stores pattern and scale as they are, without normalising.
    virtual void setLinetypeExact(const OdGiLinetype& linetype, double scale) = 0;
    // The scaled sum of the absolute dash lengths.
    virtual double patternLength() = 0;
    // Whether some dash is longer than kOdGeDefaultTol.
    virtual bool hasPositiveDash() const = 0;

    // Registers the class under OdRxObject (313 when registered already);
    // unregisters it (255 when not registered).
    static void rxInit();
    static void rxUninit();
    // 255 when the class is not registered; OdError_NotThatKindOfClass when it
    // makes something else.
    static OdSmartPtr<OdGiLinetypeApplier> createObject();
};
typedef OdSmartPtr<OdGiLinetypeApplier> OdGiLinetypeApplierPtr;
