#include "db/objects/OdDbPlotSettings.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbPlotSettings, OdDbObject)

void OdDbPlotSettings::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbPlotSettings", OdDbObject::desc(), &odDbNewInstance<OdDbPlotSettings>);
}

void OdDbPlotSettings::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
