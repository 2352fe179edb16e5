#ifndef ODGECOMPOSITECURVE3D_H
#define ODGECOMPOSITECURVE3D_H

#include "ge/OdGeCurve3d.h"
#include "runtime/OdSharedPtr.h"

class OdGeCompositeCurve3dImpl;

// A public 3D curve owned jointly by the lists that hold it.
typedef OdSharedPtr<OdGeCurve3d> OdGeCurve3dPtr;
typedef OdArray<OdGeCurve3dPtr> OdGeCurve3dPtrArray;

// The public 3D composite curve (OdGeCompositeCurve3dImpl): a chain of curves parametrised by
// arc length over [0, sum of the curves' lengths], each curve taking the stretch its length
// covers. The composite holds its curves through shared pointers: a list obtained with
// getCurveList or given to the constructor or setCurveList shares the curve objects, so
// transforming or reversing the composite changes them for every holder. Copies of a composite
// own copies of the curves.
class OdGeCompositeCurve3d : public OdGeCurve3d {
public:
    // Shares the list (and so its curves).
    explicit OdGeCompositeCurve3d(const OdGeCurve3dPtrArray& curveList);
    OdGeCompositeCurve3d(const OdGeCompositeCurve3d& source);
    // Copies the values in place when both are composites, else takes a copy of the other's
    // implementation.
    OdGeCompositeCurve3d& operator=(const OdGeCompositeCurve3d& compCurve);

    void getCurveList(OdGeCurve3dPtrArray& curveList) const;
    // The list becomes numCurves new copies of the given curves.
    OdGeCompositeCurve3d& setCurveList(OdGeCurve3d** curveList, int numCurves);
    // Shares the given list.
    OdGeCompositeCurve3d& setCurveList(const OdGeCurve3dPtrArray& curveList);
    // The parameter of the curve segNum receives for the composite parameter param; a
    // parameter beyond the curves (or any parameter of an empty composite) reports code 5
    // and leaves segNum unwritten.
    double globalToLocalParam(double param, int& segNum) const;
    // A segNum outside the list throws OdError_InvalidIndex.
    double localToGlobalParam(double param, int segNum) const;

private:
    OdGeCompositeCurve3dImpl* compositeImpl() const;
};

#endif
