#pragma once
// The camera arithmetic the viewport data adapters share: converting between a
// graphics camera (target, direction, up vector) and a record's stored view
// (target, direction, twist, centre offset). A length or offset within
// kOdGeDefaultTol of zero counts as zero.

#include "ge/OdGePoint2d.h"
#include "ge/OdGePoint3d.h"
#include "ge/OdGeTol.h"
#include "ge/OdGeVector3d.h"
#include "runtime/OdaCommon.h"

bool odDbIsZeroLength(double value);
// Whether a centre offset moves the target at all.
bool odDbIsViewOffset(const OdGePoint2d& offset);
// The stored target moved by the offset along the view's x axis (up x
// direction, normalised) and its up vector; the stored target for no offset.
OdGePoint3d odDbOffsetTarget(const OdGePoint3d& target, const OdGePoint2d& offset, const OdGeVector3d& upVector,
                             const OdGeVector3d& direction);
// A stored direction of zero length reads as +Z.
OdGeVector3d odDbReadDirection(const OdGeVector3d& stored);
// The plane y axis of the direction turned about it by minus the twist.
OdGeVector3d odDbUpVector(const OdGeVector3d& direction, double twist);
// The twist that gives the view's x axis: the angle from x to the direction's
// perpendicular vector, measured about the direction.
double odDbTwistOf(const OdGeVector3d& xAxis, const OdGeVector3d& direction);
// Render modes are 0 to 6; any other is stored as 0.
OdUInt8 odDbStoredRenderMode(OdInt32 mode);
