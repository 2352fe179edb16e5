#pragma once
// OdGsModelSectionRecord: the live section that cuts a model's geometry, as the model's
// shared settings describe it, and what the model caches for it: the section-geometry
// manager, the section object made from the settings, and the section designated for
// one space. Each is looked for until it is found, then kept for the model's life.
//
// Beside the caches the model keeps a flag word; bit 0 is set while an update of one
// of its containers runs on several workers of a device that asks for it.
//
// The workers of one update ask for the live section as their contexts are made, so
// the lookups lock while two or more toolkit threads run.

#include "ge/OdGePoint3d.h"
#include "ge/OdGeVector3d.h"
#include "gi/context/OdGiSectionGeometryManager.h"
#include "runtime/OdArray.h"
#include "runtime/OdMutex.h"

#include <atomic>

class OdDbStub;
class OdGsModel;

// What the model's settings say of its live section: without bSection no section is
// made, without bTop or bBottom that height is not given.
struct OdGsModelSectionSettings {
    bool bSection = false;
    bool bTop = false;
    bool bBottom = false;
    OdArray<OdGePoint3d> vertices;
    OdGeVector3d verticalDirection;
    double topHeight = 0.0;
    double bottomHeight = 0.0;
};

class OdGsModelSectionRecord {
public:
    enum Flags : OdUInt32 {
        // An update of one of the model's containers runs on several workers.
        kMultiWorkerUpdate = 0x1,
    };

    OdGsModelSectionRecord() = default;
    OdGsModelSectionRecord(const OdGsModelSectionRecord&) = delete;
    OdGsModelSectionRecord& operator=(const OdGsModelSectionRecord&) = delete;

    OdGsModelSectionSettings& settings() { return m_settings; }
    std::atomic<OdUInt32>& flags() { return m_flags; }

    // The manager of the graphics context of the model's first view; null when the
    // model has no views, the view no context or the context no manager.
    OdGiSectionGeometryManager* manager(const OdGsModel& model);
    // The section made from the settings by the manager (the database of the first
    // view's context); null without the section switch, vertices or a manager.
    OdRxObject* liveSection(const OdGsModel& model);
    // The section the manager designates for the space. The first space asked for
    // that has one keeps it: any other space then answers null.
    OdDbStub* designatedSection(const OdGsModel& model, OdDbStub* spaceId);
    // The settings id that came with the designated section.
    OdDbStub* designatedSettingsId() const { return m_pSettingsId; }

private:
    OdGiSectionGeometryManager* managerLocked(const OdGsModel& model);

    OdGsModelSectionSettings m_settings;
    std::atomic<OdUInt32> m_flags{0};
    OdMutex m_lock;
    OdGiSectionGeometryManagerPtr m_pManager;
    OdDbStub* m_pSectionId = nullptr;
    OdDbStub* m_pSpaceId = nullptr;
    OdDbStub* m_pSettingsId = nullptr;
    OdRxObjectPtr m_pLiveSection;
};
