#include "gs/cache/OdGsSharedRefDefinition.h"

#include "gs/filer/OdGsFilerSubstitutorImpl.h"

void OdGsSharedRefDefinition::invalidate(OdGsNode*, OdGsViewImpl*, OdUInt32) {}

const OdGsFiler::SubstitutionActuator& OdGsSharedRefDefinition::substitutionActuator()
{
    static const TPtrSubstitutionActuator<OdGsSharedRefDefinition> s_actuator;
    return s_actuator;
}
