#pragma once
// How database code names an object in a message, and the repairs of bad values
// it reports: counted in the audit record when one is given, else told to the
// host as a warning.

#include "runtime/OdString.h"

class OdDbAuditInfo;
class OdDbFiler;
class OdDbObject;

// The object's class name and its handle in hexadecimal in parentheses: "(0)"
// for an object without an id; "Null" for no object.
OdString describeObjectForMessage(const OdDbObject* pObject);

// The audit record the filer's controller reports to; null without a controller.
OdDbAuditInfo* auditInfoOfFiler(const OdDbFiler* pFiler);

// A colour index from 1 to 255 stays; any other becomes 7 (white), reported
// through the host's message texts 509 (the value's name), 527 (what is valid)
// and 524 (the default): to pAuditInfo with one error found and fixed, else as
// a warning to the host of the object's database (nothing without one).
void repairColorIndex1To255(OdInt16& colorIndex, const OdDbObject* pObject, OdDbAuditInfo* pAuditInfo);
