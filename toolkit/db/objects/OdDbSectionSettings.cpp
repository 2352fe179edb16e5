/*
 * Stores section settings in two levels, by section type and then by geometry kind. Getters go
 * through geometrySettings() and name one kind, while setters go through setForKinds() and take a
 * mask of kinds, so one call can write several. Both reach the type's record through type(), which
 * makes it when it is absent; hasTypeRecord() and hasKindRecord() only look.
 */
#include "db/objects/OdDbSectionSettings.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbSectionSettings, OdDbObject)

namespace {
// Each kind is a single bit, so that setForKinds() can test it against a mask.
constexpr OdInt32 kSectionGeometryKinds[] = {1, 2, 4, 8, 16};
}  // namespace

SectionTypeSettings& OdDbSectionSettingsImpl::type(OdInt32 sectionType)
{
    // Indexing adds a default record for a type not seen before, so even a getter under the read
    // guard can grow the map. Writing the type below gives a new record its own key.
    SectionTypeSettings& settings = m_types[sectionType];
    settings.sectionType = sectionType;
    return settings;
}

OdDbSectionSettings::OdDbSectionSettings() : OdDbObject(new OdDbSectionSettingsImpl) {}

OdSmartPtr<OdDbSectionSettings> OdDbSectionSettings::createObject()
{
    return odDbCreateObject<OdDbSectionSettings>();
}

OdInt32 OdDbSectionSettings::currentSectionType() const
{
    assertReadEnabled();
    return settingsImpl()->m_nCurrentSectionType;
}

// The reference leads into this object's records, so it must not outlive the settings object.
const SectionGeometrySettings& OdDbSectionSettings::geometrySettings(OdInt32 sectionType,
                                                                     OdInt32 geometryKind) const
{
    assertReadEnabled();
    return settingsImpl()->type(sectionType).kind(geometryKind);
}

bool OdDbSectionSettings::getSwitch1(OdInt32 sectionType, OdInt32 geometryKind) const
{
    return geometrySettings(sectionType, geometryKind).switch1 != 0;
}

bool OdDbSectionSettings::getSwitch2(OdInt32 sectionType, OdInt32 geometryKind) const
{
    return geometrySettings(sectionType, geometryKind).switch2 != 0;
}

OdInt32 OdDbSectionSettings::getInteger3(OdInt32 sectionType, OdInt32 geometryKind) const
{
    return geometrySettings(sectionType, geometryKind).integer3;
}

OdInt32 OdDbSectionSettings::getInteger4(OdInt32 sectionType, OdInt32 geometryKind) const
{
    return geometrySettings(sectionType, geometryKind).integer4;
}

// A mask of 5 writes kinds 1 and 4. Bits outside the table are ignored, and a mask of 0 writes no
// kind but still leaves a record for the type. The callable receives one kind's settings at a time
// and changes a single field.
template <class Write>
void OdDbSectionSettings::setForKinds(OdInt32 sectionType, OdUInt32 geometryMask, Write write)
{
    assertWriteEnabled();
    SectionTypeSettings& type = settingsImpl()->type(sectionType);
    for (OdInt32 kind : kSectionGeometryKinds) {
        if (geometryMask & OdUInt32(kind))
            write(type.kind(kind));
    }
}

void OdDbSectionSettings::setSwitch1(OdInt32 sectionType, OdUInt32 geometryMask, bool value)
{
    setForKinds(sectionType, geometryMask, [value](SectionGeometrySettings& s) { s.switch1 = value ? 1 : 0; });
}

void OdDbSectionSettings::setSwitch2(OdInt32 sectionType, OdUInt32 geometryMask, bool value)
{
    setForKinds(sectionType, geometryMask, [value](SectionGeometrySettings& s) { s.switch2 = value ? 1 : 0; });
}

void OdDbSectionSettings::setInteger3(OdInt32 sectionType, OdUInt32 geometryMask, OdInt32 value)
{
    setForKinds(sectionType, geometryMask, [value](SectionGeometrySettings& s) { s.integer3 = value; });
}

void OdDbSectionSettings::setInteger4(OdInt32 sectionType, OdUInt32 geometryMask, OdInt32 value)
{
    setForKinds(sectionType, geometryMask, [value](SectionGeometrySettings& s) { s.integer4 = value; });
}

bool OdDbSectionSettings::hasTypeRecord(OdInt32 sectionType) const
{
    return settingsImpl()->m_types.count(sectionType) != 0;
}

bool OdDbSectionSettings::hasKindRecord(OdInt32 sectionType, OdInt32 geometryKind) const
{
    // Uses find() because type() would add the record being asked about. The kind is a plain key
    // here, not a mask: 5 does not stand for 1 and 4.
    const auto it = settingsImpl()->m_types.find(sectionType);
    return it != settingsImpl()->m_types.end() && it->second.geometry.count(geometryKind) != 0;
}

void OdDbSectionSettings::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbSectionSettings", OdDbObject::desc(), &odDbNewInstance<OdDbSectionSettings>);
}

void OdDbSectionSettings::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
