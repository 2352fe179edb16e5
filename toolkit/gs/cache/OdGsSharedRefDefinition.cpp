/*
 * Gives shared-reference records a default invalidation that does nothing.
 */
#include "gs/cache/OdGsSharedRefDefinition.h"

void OdGsSharedRefDefinition::invalidate(OdGsNode*, OdGsViewImpl*, OdUInt32) {}
