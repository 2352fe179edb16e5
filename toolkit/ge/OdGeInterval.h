#ifndef ODGEINTERVAL_H
#define ODGEINTERVAL_H

#include "ge/OdGeTol.h"

// The parameter range of a curve: a lower and an upper bound, each of which may be absent.
// A bound that is absent keeps its stored value (0.0 unless set), which getBounds, lowerBound
// and upperBound still return. The tolerance widens contains and isSinglePoint; every interval
// the library builds has tolerance kOdGeIntervalTol.
class OdGeInterval {
public:
    explicit OdGeInterval(double tol = kOdGeIntervalTol);
    OdGeInterval(double lower, double upper, double tol = kOdGeIntervalTol);

    // Flags equal and both stored bounds within kOdGeDefaultTol, whatever the flags and tolerances say.
    bool operator==(const OdGeInterval& other) const;
    bool operator!=(const OdGeInterval& other) const { return !(*this == other); }

    bool contains(double value) const;
    void getBounds(double& lower, double& upper) const;
    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    double tolerance() const { return m_tol; }
    bool isBounded() const { return m_boundedAbove && m_boundedBelow; }
    bool isBoundedAbove() const { return m_boundedAbove; }
    bool isBoundedBelow() const { return m_boundedBelow; }
    bool isSinglePoint() const;
    // upper - lower, or -1.0 unless bounded on both sides.
    double length() const;

    // Both unbounded: equal; one bounded and the other not: different; else within the
    // larger tolerance.
    bool lowerBoundsEqual(const OdGeInterval& other) const;
    bool upperBoundsEqual(const OdGeInterval& other) const;

    // False (result untouched) when the intervals are disjoint; otherwise result receives the
    // common part (its tolerance is kept).
    bool intersectWith(const OdGeInterval& other, OdGeInterval& result) const;

    OdGeInterval& set(double lower, double upper);
    OdGeInterval& set();   // unbounded, both bounds 0.0
    // Stores value as the upper bound and, when boundedBelow is true, also as the lower bound;
    // the interval is then bounded below only (open above), otherwise bounded above only.
    OdGeInterval& setOneBound(bool boundedBelow, double value);
    OdGeInterval& setLower(double value);
    OdGeInterval& setUpper(double value);
    OdGeInterval& setTolerance(double tol);

private:
    double m_tol;
    double m_upper;
    double m_lower;
    bool m_boundedAbove;
    bool m_boundedBelow;
};

#endif
