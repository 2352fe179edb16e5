#include "present/OdDbLayoutPlotDefaults.h"

#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/objects/OdDbLayout.h"
#include "db/objects/OdDbLayoutViewports.h"
#include "ge/OdGeExtents2d.h"
#include "ge/OdGeTol.h"

#include <cmath>

namespace {

// Whether the settings lack a sheet, which the defaults then give them.
bool lacksSheet(const OdDbLayout* pLayout)
{
    double width = 0.0;
    double height = 0.0;
    pLayout->paperSize(width, height);
    return std::fabs(width) <= kOdGePaperTol || std::fabs(height) <= kOdGePaperTol;
}

}  // namespace

bool applyLayoutPlotDefaults(OdDbLayout* pLayout, OdDbDatabase* pDb)
{
    // A layout opened for read is opened for write only when the defaults change it.
    if (lacksSheet(pLayout) && !pLayout->isWriteEnabled())
        pLayout->upgradeOpenSelf();
    if (!applyPlotSettingsDefaults(pLayout, pDb))
        return false;
    OdDbHostAppServices* pHost = pDb->appServices();
    OdDbPlotSettingsValidator* pValidator = pHost ? pHost->plotSettingsValidator() : nullptr;
    if (!pValidator)
        return true;
    pValidator->validate(pLayout, 0);
    pValidator->refresh(pLayout, 1);
    OdGeExtents2d sheet;  // starts empty: (1e20, 1e20) to (-1e20, -1e20)
    layoutPaperExtents(pLayout, sheet);
    pDb->setPaperLimitsMin(sheet.minPoint());
    pDb->setPaperLimitsMax(sheet.maxPoint());
    return true;
}
