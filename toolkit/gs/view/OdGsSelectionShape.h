#pragma once
// OdGsSelectionShape: the query shape with which a selection pass asks a cached
// container's spatial index for what may be hit. It is chosen from the view (its
// projection, clip planes, field and place on the device), the container's
// extents and the selection window (points in eye coordinates, none for the
// whole view):
// - empty extents: everything (OverallSpace);
// - a depth range (the view's clip planes met with the extents' eye-space z
//   range) that is empty: nothing (NoSpace);
// - a parallel view: a block over the window (widened by one pixel) or over the
//   whole view field, through the depth range;
// - a perspective view: the pyramid from the camera through the window or the
//   whole field, cut at the depth range.
// A block or pyramid that holds all of the extents gives way to the extents' own
// box; one that misses them to NoSpace; a parallel block that only crosses them
// is shrunk to them first. The shape lives as long as this object.

#include "gi/si/OdSiBBox.h"
#include "gi/si/OdSiVolume.h"
#include "gi/si/OverallSpace.h"
#include "runtime/OdaCommon.h"

#include <optional>

class OdGePoint2d;
class OdGsViewImpl;
class OdSiSpatialIndex;

class OdGsSelectionShape {
public:
    OdGsSelectionShape(const OdGsViewImpl& view, const OdGeExtents3d& extents, OdInt32 count,
                       const OdGePoint2d* points);
    OdGsSelectionShape(const OdGsSelectionShape&) = delete;
    OdGsSelectionShape& operator=(const OdGsSelectionShape&) = delete;

    const OdSiShape& shape() const { return *m_pShape; }

    // The box a cached container is selected in: its index's extents, met with
    // the view's scene extents (or, while the view has none, the container's
    // own extents) where they overlap; the limiting extents alone when the
    // index has none.
    static OdGeExtents3d containerBox(const OdGsViewImpl& view, const OdSiSpatialIndex& index,
                                      const OdGeExtents3d& nodeExtents);
    // Queries the container's index with the shape chosen for that box.
    static void queryContainer(const OdGsViewImpl& view, const OdSiSpatialIndex& index,
                               const OdGeExtents3d& nodeExtents, OdInt32 count, const OdGePoint2d* points,
                               OdSiVisitor& visitor);

    // The two shapes that need no geometry, made once.
    static const OverallSpace& overallSpace();
    static const NoSpace& noSpace();

private:
    void chooseParallelBlock(const OdGsViewImpl& view, double lower, double upper, OdInt32 count,
                             const OdGePoint2d* points);
    void choosePerspectiveVolume(const OdGsViewImpl& view, double lower, double upper, OdInt32 count,
                                 const OdGePoint2d* points);
    void fitToExtents(const OdGeExtents3d& extents);
    void shrinkBlock(const OdGeExtents3d& extents);

    std::optional<OdSi::BBox> m_block;
    std::optional<OdSi::Volume> m_volume;
    const OdSiShape* m_pShape = nullptr;
};
