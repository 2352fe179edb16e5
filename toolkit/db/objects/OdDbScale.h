#pragma once
// Annotation scales. A database keeps them twice: as scale records (OdDbScale)
// in its "ACAD_SCALELIST" dictionary, and as context records in the two
// annotation-scale collections of its object-context manager, where each is
// entered under its name. A new scale list is filled with 33 default scales,
// "1:1" first (the only one with the unit flag, and the current scale).

#include "db/core/OdDbObject.h"
#include "db/objects/OdDbObjectContextData.h"
#include "runtime/OdString.h"

class OdDbObjectContextCollection;

class OdDbScaleImpl : public OdDbObjectImpl {
public:
    OdString m_name;
    double m_paperUnits = 1.0;
    double m_drawingUnits = 1.0;
    OdUInt8 m_bUnitScale = 0;
    OdUInt8 m_bSecondFlag = 0;
};

class OdDbScale : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbScale)

    // A new record; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbScale> createObject();

    OdString scaleName() const;
    // Renames the record and its context records in both collections; the old
    // name goes into an undo entry (code 0).
    void setScaleName(const OdString& name);
    double paperUnits() const;
    void setPaperUnits(double units);
    double drawingUnits() const;
    void setDrawingUnits(double units);
    // Paper units over drawing units; 0 when the drawing units are within kOdGePaperTol of 0.
    double scale() const;
    bool isUnitScale() const;
    void setIsUnitScale(bool bUnit);
    bool secondFlag() const;

    // Puts back the name an undo entry of code 0 holds.
    void applyPartialUndo(OdDbDwgFiler* pFiler, const OdRxClass* pClass) override;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbScale();

private:
    OdDbScaleImpl* scaleImpl() const { return static_cast<OdDbScaleImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbScale> OdDbScalePtr;

// The context record of a scale in "ACDB_ANNOTATIONSCALES".
class OdDbAnnotationScale : public OdDbObjectContext {
    OD_RX_DECLARE_CLASS(OdDbAnnotationScale)

    // A scale's context is known by its scale record.
    OdDbObjectId contextId() const override { return m_scaleId; }
    OdString getName() const override { return m_name; }

    // A new record made by the class's description: OdError 255 while it is not
    // registered, OdError_NotThatKindOfClass when it makes something else.
    static OdSmartPtr<OdDbAnnotationScale> createObject();

    // Takes the scale record's values and its id.
    void fillFrom(const OdDbScale* pScale);
    // Paper units per drawing unit (0 when the drawing units are 0); always eOk.
    OdResult getScale(double& scale) const;

    OdString m_name;
    double m_paperUnits = 1.0;
    double m_drawingUnits = 1.0;
    OdUInt8 m_bUnitScale = 0;
    OdUInt8 m_bSecondFlag = 0;
    OdDbObjectId m_scaleId;
};
typedef OdSmartPtr<OdDbAnnotationScale> OdDbAnnotationScalePtr;

// The context record of a scale in "ACDB_ANNOTATIONSCALE_VIEW_COLLECTION".
class OdDbAnnotationScaleView : public OdDbAnnotationScale {
    OD_RX_DECLARE_CLASS(OdDbAnnotationScaleView)

    static OdSmartPtr<OdDbAnnotationScaleView> createObject();
};
typedef OdSmartPtr<OdDbAnnotationScaleView> OdDbAnnotationScaleViewPtr;

// Fills the database's "ACAD_SCALELIST" (made when missing) with the default
// scales and their context records, unless it has entries. The named-objects
// dictionary or the entry not being a dictionary throws
// OdError_NotThatKindOfClass before anything is added.
void fillDefaultScaleList(OdDbDatabase* pDb);

// Enters the scale records of the scale-list dictionary in both collections,
// unless "ACDB_ANNOTATIONSCALES" already holds records. A null id does nothing.
void syncScaleContexts(const OdDbObjectId& scaleListId);

// Enters a context record of the collection's kind for the scale under its
// name, unless the collection has one of that name.
void addScaleContext(const OdDbScale* pScale, OdDbObjectContextCollection* pCollection);

// The first scale of the database's "ACAD_SCALELIST" (made with the default
// scales when missing) whose unit flag is set, or null.
OdDbScalePtr findFlaggedScale(OdDbDatabase* pDb);

// The current annotation scale of the database: the one set, else the context
// named by the variable "CANNOSCALE", else "1:1", else the first context of
// "ACDB_ANNOTATIONSCALES" (made from the scale list first); the one found is
// made current. Null when the collection holds none.
OdDbAnnotationScalePtr cannoscale(OdDbDatabase* pDb);
