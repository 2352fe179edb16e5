#pragma once
// The database layer's variant value types, 10 to 16, and their factories:
//   10 object id, 11 2D point, 12 3D point, 13 byte buffer (OdBinaryData),
//   14 colour (OdCmColor), 15 object id, 16 format data.
// The database registers them with OdVariant when its class is registered and
// removes them when it is unregistered.

#include "runtime/OdString.h"
#include "runtime/OdVariant.h"

// Format data: two numbers whose meaning belongs to their users, and a text.
struct OdDbFormatData {
    OdInt32 m_nFirst = 0;
    OdInt32 m_nSecond = 0;
    OdString m_text;
};

namespace OdDbVariantType {
enum : int {
    kObjectId = 10,
    kPoint2d = 11,
    kPoint3d = 12,
    kBuffer = 13,
    kCmColor = 14,
    kCmObjectId = 15,
    kCmFormatData = 16
};
}  // namespace OdDbVariantType

// The factory of a database type code (10 to 16), else null.
const OdVariant::TypeFactory* odDbVariantTypeFactory(int type);

void odDbRegisterVariantTypes();
void odDbUnregisterVariantTypes();
