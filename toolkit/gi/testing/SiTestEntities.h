#pragma once
// Test support for the spatial index: an entity with a box that a test may move
// or take away, and a visitor that records what a query reports.

#include "gi/si/OdSiShape.h"

#include <utility>
#include <vector>

class SiBoxEntity : public OdSiEntity {
public:
    SiBoxEntity() : m_hasBox(false) {}
    SiBoxEntity(const OdGePoint3d& lo, const OdGePoint3d& hi) : m_box(lo, hi) {}
    bool extents(OdGeExtents3d& extents) const override
    {
        if (m_hasBox)
            extents = m_box;
        return m_hasBox;
    }
    void setBox(const OdGePoint3d& lo, const OdGePoint3d& hi) { m_box.set(lo, hi); }

private:
    OdGeExtents3d m_box;
    bool m_hasBox = true;
};

class SiRecordingVisitor : public OdSiVisitor {
public:
    void visit(OdSiEntity* pEntity, bool completelyInside) override { visits.emplace_back(pEntity, completelyInside); }

    std::vector<OdSiEntity*> entities() const
    {
        std::vector<OdSiEntity*> result;
        for (const auto& visit : visits)
            result.push_back(visit.first);
        return result;
    }

    std::vector<std::pair<OdSiEntity*, bool>> visits;
};
