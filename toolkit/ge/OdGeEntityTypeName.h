#ifndef ODGEENTITYTYPENAME_H
#define ODGEENTITYTYPENAME_H

#include "runtime/OdString.h"

// The name of an entity type id (OdGe::EntityId, 0 to 81), "???" for any other id.
OdString geEntityTypeName(int typeId);

#endif
