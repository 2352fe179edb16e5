#pragma once
// OdGiLinetypeApplierImpl: the dash applier. apply measures the curve, decides
// how many whole repetitions fit and where the pattern starts, then walks the
// pattern converting every scaled length into a parameter step with the curve's
// paramAtLength. A pattern needing more than 10000 repetitions, or whose figures
// are not finite, is not laid: the curve is reported as one piece when some dash
// is drawn. Laying always ends: a pass that leaves the position where it was is
// the last.

#include "ge/OdGeInterval.h"
#include "ge/OdGeTol.h"
#include "gi/linetype/OdGiLinetypeApplier.h"

class OdGiLinetypeApplierImpl : public OdGiLinetypeApplier {
public:
    // Cached figures of the stored pattern; valid until the pattern changes.
    struct PatternStats {
        bool valid = false;
        double sumOfLengths = 0.0;
        double patternLength = 0.0;
        bool hasGapsOrEmbedded = false;
        bool lengthDiffers = false;
    };

    OdGiLinetypeApplierImpl() = default;

    void setDeviation(double deviation) override { m_deviation = deviation; }
    void setLinetype(const OdGiLinetype& linetype, double scale) override;
    bool apply(const OdGeCurve3d* pCurve, SegTaker* pTaker, int fitMode) override;
    void getLinetype(OdGiLinetype& linetype) const override { linetype = m_linetype; }
    double linetypeScale() const override { return m_linetypeScale; }
    void setLinetypeExact(const OdGiLinetype& linetype, double scale) override;
    double patternLength() override;
    bool hasPositiveDash() const override;

    // The decision of the last apply (or the initial one).
    bool fitToCurve() const { return m_fitToCurve; }

protected:
    void computeStats();
    void normalisePattern();
    bool fitPattern();
    void layPattern();
    // The parameter length further on from param.
    double advance(double param, double length) const;
    double scaledLength(OdUInt32 index) const;
    OdGiLinetypeDash scaledElement(OdUInt32 index) const;

    OdGiLinetype m_linetype;
    double m_linetypeScale = 0.0;
    double m_deviation = 0.0;
    bool m_fitToCurve = false;
    const OdGeCurve3d* m_pCurve = nullptr;
    OdGeInterval m_interval{kOdGeIntervalTol};
    double m_effectiveScale = 0.0;
    OdInt32 m_repetitions = 0;
    double m_startOffset = 0.0;
    SegTaker* m_pSegTaker = nullptr;
    PatternStats m_stats;
};
