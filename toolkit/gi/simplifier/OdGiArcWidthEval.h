#pragma once
// ArcWidthEval: the radial offsets that widen the samples of a polyline arc into a
// band. For an arc of radius r sampled into n points with start width ws and end
// width we, evaluate(i) is (sample i - centre) scaled to half the width
// interpolated linearly by sample index. Needs n >= 2 and r > 0 (the caller draws
// anything else as a thin arc). An index at or beyond the samples throws
// OdError_InvalidIndex.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdError.h"

class ArcWidthEval {
public:
    ArcWidthEval(const OdArray<OdGePoint3d>& samples, const OdGePoint3d& center, double startWidth,
                 double endWidth, double radius)
        : m_samples(samples), m_center(center), m_startScale(startWidth * 0.5 / radius),
          m_stepScale((endWidth - startWidth) * 0.5 / radius / double(samples.size() - 1))
    {
    }
    virtual ~ArcWidthEval() = default;
    ArcWidthEval(const ArcWidthEval&) = delete;
    ArcWidthEval& operator=(const ArcWidthEval&) = delete;

    virtual OdGeVector3d evaluate(OdUInt32 index) const
    {
        if (index >= m_samples.size())
            throw OdError_InvalidIndex();
        return (m_samples.getPtr()[index] - m_center) * (m_startScale + double(index) * m_stepScale);
    }

private:
    const OdArray<OdGePoint3d>& m_samples;
    OdGePoint3d m_center;
    double m_startScale;
    double m_stepScale;
};
