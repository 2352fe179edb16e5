#pragma once
// Annotative objects: objects drawn at a size that follows the annotation scale.
//
// An object is marked in its extended data under the application
// "AcadAnnotative": 1001 "AcadAnnotative", 1000 "AnnotativeData", 1002 "{",
// 1070 1 (record version), 1070 annotative flag, 1070 secondary flag, 1002 "}".
// Data read from a file is untrusted: the writers walk it item by item and
// repair a short or misordered record in place (missing items inserted), never
// walking past its "}"; items after it stay as they are.
//
// Three protocol extensions share one interface (OdDbAnnotativeObjectPE): the
// object extension (texts, dimensions: the marker and the per-scale data), the
// style extension (styles: the marker only) and the multileader extension (its
// own stored flag). Each is one static object registered on its classes.
// Result codes: 0 success, 3 not available, 4 not for this kind of object.

#include "db/core/OdDbObject.h"

class OdDbViewport;

extern const OdChar kAnnotativeApp[];  // "AcadAnnotative"

class OdDbAnnotativeObjectPE : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdDbAnnotativeObjectPE)

    virtual bool isAnnotative(const OdDbObject* pObject) const = 0;
    virtual OdResult setAnnotative(OdDbObject* pObject, bool bAnnotative) = 0;
    // Sets the answer to false: 3.
    virtual OdResult unsupportedQuery(const OdDbObject* pObject, bool& bAnswer) const;
    // The record's secondary flag; false without it.
    virtual bool secondaryFlag(const OdDbObject* pObject) const;
    virtual OdResult setSecondaryFlag(OdDbObject* pObject, bool bFlag);
    // Makes every per-scale datum afresh from the object, scaled from the
    // default datum's scale, and stores them when the object is resident.
    virtual OdResult resetScaleDependentData(OdDbObject* pObject);

    // Registers the interface and the three extensions on their classes, which
    // must be registered first.
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdDbAnnotativeObjectPE> OdDbAnnotativeObjectPEPtr;

class OdDbAnnotativeObjectPEImpl : public OdDbAnnotativeObjectPE {
public:
    bool isAnnotative(const OdDbObject* pObject) const override;
    // Writes the marker; false drops every per-scale datum (the collection
    // stays); true gives an object without data its datum for the current
    // scale (OdError 122 outside a database). A block reference answers 4, an
    // object without a context data manager 3.
    OdResult setAnnotative(OdDbObject* pObject, bool bAnnotative) override;
};

class OdDbAnnotativeStylePE : public OdDbAnnotativeObjectPE {
public:
    bool isAnnotative(const OdDbObject* pObject) const override;
    // The marker only.
    OdResult setAnnotative(OdDbObject* pObject, bool bAnnotative) override;
};

class OdDbAnnotativeMLeaderPEImpl : public OdDbAnnotativeObjectPE {
public:
    // The multileader's stored flag (read guard).
    bool isAnnotative(const OdDbObject* pObject) const override;
    // The stored flag and the per-scale data: false drops them, true gives a
    // multileader without data its datum for the current scale (made default).
    OdResult setAnnotative(OdDbObject* pObject, bool bAnnotative) override;
    bool secondaryFlag(const OdDbObject* pObject) const override;
    OdResult setSecondaryFlag(OdDbObject* pObject, bool bFlag) override;
    OdResult resetScaleDependentData(OdDbObject* pObject) override;
    // A query of the multileader extension alone; it always answers false.
    virtual bool unsupportedFlag(const OdDbObject* pObject) const;
};

// Writes the record's annotative flag, repairing the record (see above), and
// registers "AcadAnnotative" in the object's database.
void writeAnnotativeFlag(OdDbObject* pObject, bool bAnnotative);
// The record's annotative flag; false without it.
bool readAnnotativeFlag(const OdDbObject* pObject);
