#pragma once
// OdDbSectionSettings: how the pieces a section cuts are drawn, held in the
// database and referenced by a section. Settings are kept per section type and,
// inside a type, per geometry kind (the single bits 1, 2, 4, 8 and 16); each
// (type, kind) pair has one record of drawing properties whose defaults are
// those of plain entity traits. Records are made on first access, by getters as
// well (on an object open for read). Getters begin with the read guard, setters
// with the write guard.

#include "db/core/OdCmColor.h"
#include "db/core/OdDbObject.h"
#include "runtime/OdString.h"

#include <map>

// The drawing properties of one geometry kind of one section type.
struct SectionGeometrySettings {
    OdInt32 firstInteger = 1;
    OdInt32 secondInteger = 0;
    OdString patternName;
    OdUInt8 switch1 = 0;
    OdCmColor color;  // by layer
    double linetypeScale = 1.0;
    OdString plotStyleName = u"ByColor";
    OdString layerName = u"0";
    OdString linetypeName = u"Continuous";
    OdInt32 lineWeight = -1;  // by layer
    OdInt32 integer3 = 0;
    OdInt32 integer4 = 0;
    OdUInt8 switch2 = 0;
    double angle = 0.0;
    double reals[2] = {1.0, 1.0};
    OdUInt8 bytes[2] = {0, 1};
};

// The settings of one section type: its geometry kinds, keyed by kind bit.
struct SectionTypeSettings {
    OdInt32 sectionType = 2;  // rewritten with the map key on every access
    OdUInt32 optionBits = 0x11;
    OdDbObjectIdArray objects;
    OdInt32 count = 0;
    OdString name;
    std::map<OdInt32, SectionGeometrySettings> geometry;

    // The record of the kind, made with its defaults when absent.
    SectionGeometrySettings& kind(OdInt32 geometryKind) { return geometry[geometryKind]; }
};

class OdDbSectionSettingsImpl : public OdDbObjectImpl {
public:
    // The record of the type, made with its defaults when absent.
    SectionTypeSettings& type(OdInt32 sectionType);

    OdInt32 m_nCurrentSectionType = 1;
    std::map<OdInt32, SectionTypeSettings> m_types;
};

class OdDbSectionSettings : public OdDbObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbSectionSettings)

    // A new settings object; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbSectionSettings> createObject();

    OdInt32 currentSectionType() const;

    // The value of one (type, kind) record.
    bool getSwitch1(OdInt32 sectionType, OdInt32 geometryKind) const;
    bool getSwitch2(OdInt32 sectionType, OdInt32 geometryKind) const;
    OdInt32 getInteger3(OdInt32 sectionType, OdInt32 geometryKind) const;
    OdInt32 getInteger4(OdInt32 sectionType, OdInt32 geometryKind) const;
    // The whole record of one (type, kind) pair, for the section geometry builder.
    const SectionGeometrySettings& geometrySettings(OdInt32 sectionType, OdInt32 geometryKind) const;

    // Writes the value into the record of every kind whose bit is set in the
    // mask; the type's record is made even for an empty mask.
    void setSwitch1(OdInt32 sectionType, OdUInt32 geometryMask, bool value);
    void setSwitch2(OdInt32 sectionType, OdUInt32 geometryMask, bool value);
    void setInteger3(OdInt32 sectionType, OdUInt32 geometryMask, OdInt32 value);
    void setInteger4(OdInt32 sectionType, OdUInt32 geometryMask, OdInt32 value);

    // Whether a record exists, without making one (no guard).
    bool hasTypeRecord(OdInt32 sectionType) const;
    bool hasKindRecord(OdInt32 sectionType, OdInt32 geometryKind) const;

    static void rxInit();
    static void rxUninit();

    OdDbSectionSettingsImpl* settingsImpl() const { return static_cast<OdDbSectionSettingsImpl*>(impl()); }

protected:
    OdDbSectionSettings();

private:
    template <class Write>
    void setForKinds(OdInt32 sectionType, OdUInt32 geometryMask, Write write);
};
typedef OdSmartPtr<OdDbSectionSettings> OdDbSectionSettingsPtr;
