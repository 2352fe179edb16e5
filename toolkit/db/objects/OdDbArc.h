#pragma once
// OdDbArc: a circular arc: the circle's centre, radius and normal, and a start
// and end angle, stored in radians in [0, 2 pi) counter-clockwise from the
// plane's x axis. Getters begin with the read guard, setters with the write guard.

#include "db/objects/OdDbCircle.h"

class OdDbArc : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbArc)

    // A new arc; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbArc> createObject();

    OdGePoint3d center() const;
    void setCenter(const OdGePoint3d& centre);
    double radius() const;
    // A negative or non-finite radius throws OdError code 5.
    void setRadius(double radius);
    OdGeVector3d normal() const;
    // A zero-length normal throws OdError code 5; others are stored at unit length.
    void setNormal(const OdGeVector3d& normal);
    double thickness() const;
    void setThickness(double thickness);
    // The angles are stored normalised into [0, 2 pi): any whole number of turns,
    // negative or positive, is taken off. A non-finite angle throws OdError code 5.
    double startAngle() const;
    void setStartAngle(double angle);
    double endAngle() const;
    void setEndAngle(double angle);

    static void rxInit();
    static void rxUninit();

protected:
    OdDbArc();

public:
    OdDbCircleImpl* arcImpl() const { return static_cast<OdDbCircleImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbArc> OdDbArcPtr;

// The angle in [0, 2 pi): OdError code 5 for a non-finite one.
double odDbNormalizedArcAngle(double angle);
