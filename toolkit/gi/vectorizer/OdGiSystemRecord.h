#pragma once
// OdGiSystemRecord: a record of the graphics system, the first of the graphics
// interface's statics (OdGiStatics.cpp): an empty name, a scale of 1.0, two counts
// of 1, the identity matrix and no object. Nothing else of the program reads it.

#include "ge/OdGeMatrix3d.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

struct OdGiSystemRecord {
    OdString name;
    double scale = 1.0;
    OdUInt32 firstCount = 1;
    OdUInt32 secondCount = 1;
    OdGeMatrix3d matrix;
    OdRxObjectPtr pObject;
};

const OdGiSystemRecord& odgiSystemRecord();
