#pragma once
// OdDbLinetypeTableRecord: a named linetype and its dash pattern. Getters begin
// with the read guard; the accessors that test their index first (dash length,
// shape scale, offset, number and style) refuse a bad index with
// OdError_InvalidIndex before the guard, the others after it.

#include "db/core/OdDbLinetypePattern.h"
#include "db/objects/OdDbSymbolTable.h"

class OdDbLinetypeTableRecordImpl : public OdDbSymbolTableRecordImpl {
public:
    OdLinetypePattern m_pattern;
    OdString m_description;
    OdUInt8 m_alignment = 'A';
};

class OdDbLinetypeTableRecord : public OdDbSymbolTableRecord {
    OD_RX_DECLARE_CLASS(OdDbLinetypeTableRecord)

    static OdSmartPtr<OdDbLinetypeTableRecord> createObject();

    int numDashes() const;
    // The sum of the absolute dash lengths (cached in the pattern).
    double patternLength() const;
    double dashLengthAt(int index) const;
    double shapeScaleAt(int index) const;
    double shapeRotationAt(int index) const;
    OdGeVector2d shapeOffsetAt(int index) const;
    // 0 unless the dash carries a shape.
    OdUInt16 shapeNumberAt(int index) const;
    bool orientationFlagAt(int index) const;
    OdDbObjectId shapeStyleAt(int index) const;
    OdString textAt(int index) const;
    // The dash becomes a plain dash of the length: its shape or text goes.
    void setDashLengthAt(int index, double length);

    // The pattern itself, for the code that fills it and the drawing code; no guard.
    OdLinetypePattern& pattern() const { return linetypeImpl()->m_pattern; }
    OdDbLinetypeTableRecordImpl* linetypeImpl() const { return static_cast<OdDbLinetypeTableRecordImpl*>(impl()); }

protected:
    OdDbLinetypeTableRecord();

private:
    // OdError_InvalidIndex unless 0 <= index < the number of dashes; no guard.
    const OdLinetypeDash& checkedDash(int index) const;
};
typedef OdSmartPtr<OdDbLinetypeTableRecord> OdDbLinetypeTableRecordPtr;
