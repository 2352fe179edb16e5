/*
 * Implements the section geometry manager interface with real sections but fixed answers to the
 * geometry requests. Each override first appends its own name to one shared list, so a test can
 * check which requests came and in what order. Only createSection builds anything; the sections it
 * returns are ones that isSectionFlagSet then answers true for.
 */
#pragma once
// A section geometry manager for tests: makes sections as the database
// presentation does (points, heights, state, live sectioning, an attached
// settings object) and records what it was asked; it generates no geometry.

#include "db/objects/OdDbSection.h"
#include "gi/context/OdGiSectionGeometryManager.h"
#include "ge/OdGeExtents3d.h"
#include "runtime/OdError.h"

#include <string>
#include <vector>

class RecordingSectionGeometryManager : public OdGiSectionGeometryManager {
public:
    OdDbStub* designatedSection(OdDbStub*, OdDbStub*& settingsId) const override
    {
        m_calls.push_back("designatedSection");
        settingsId = nullptr;
        return nullptr;
    }
    OdRxObjectPtr createSection(OdDbDatabase* pDb, const OdArray<OdGePoint3d>& vertices,
                                const OdGeVector3d& verticalDirection, const double* pTopHeight,
                                const double* pBottomHeight) const override
    {
        m_calls.push_back("createSection");
        // The first and last points are read further down, so an empty array must stop here; the
        // call has been recorded by then.
        if (vertices.isEmpty())
            throw OdError_InvalidIndex();
        OdDbSectionPtr pSection = createSectionFromPoints(vertices, verticalDirection);
        if (pDb)
            pSection->setDatabaseDefaults(pDb);
        if (pTopHeight)
            pSection->setHeight1(*pTopHeight);
        if (pBottomHeight)
            pSection->setHeight2(*pBottomHeight);
        // Either height makes the section a volume, even when the points close on themselves.
        // Without heights, equal first and last points make it a boundary, which includes a single
        // point since it equals itself. Otherwise the state stays as created.
        if (pTopHeight || pBottomHeight)
            pSection->setState(OdDbSection::kVolume);
        else if (vertices[0].isEqualTo(vertices[vertices.size() - 1]))
            pSection->setState(OdDbSection::kBoundary);
        pSection->enableLiveSection(true);
        OdDbSectionSettingsPtr pSettings = OdDbSectionSettings::createObject();
        pSettings->setSwitch1(1, 8, true);
        pSettings->setSwitch2(1, 2, false);
        pSettings->setInteger3(1, 8, 0);
        pSettings->setInteger4(1, 8, 0);
        pSection->setSettings(pSettings);
        return OdRxObjectPtr(pSection.get());
    }
    bool isSectionFlagSet(const OdRxObject* pObject) const override
    {
        m_calls.push_back("isSectionFlagSet");
        // Goes by class alone: the query gives null for an object that is no section.
        return !OdDbSection::query(pObject).isNull();
    }
    bool generateSectionGeometry(const OdRxObject*, const OdRxObject*, const OdGeMatrix3d&, OdGiSectionGeometry&,
                                 bool) const override
    {
        m_calls.push_back("generateSectionGeometry");
        // The output geometry is left just as the caller passed it.
        return false;
    }
    OdGiSectionGeometryMapPtr createSectionGeometryMap() const override
    {
        m_calls.push_back("createSectionGeometryMap");
        return OdGiSectionGeometryMapPtr();
    }
    int classifyExtents(const OdRxObject*, const OdGeExtents3d&) const override
    {
        m_calls.push_back("classifyExtents");
        return -2;
    }

    // Mutable because the overrides that append to it are const; nothing here clears it between
    // calls.
    mutable std::vector<std::string> m_calls;
};
