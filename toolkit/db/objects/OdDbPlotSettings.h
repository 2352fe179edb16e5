#pragma once
// OdDbPlotSettings: how a layout is plotted. Its own members come with the code
// that uses them.

#include "db/core/OdDbObject.h"

class OdDbPlotSettings : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbPlotSettings)

    static void rxInit();
    static void rxUninit();

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbPlotSettings(OdDbObjectImpl* pImpl = nullptr) : OdDbObject(pImpl) {}
};
typedef OdSmartPtr<OdDbPlotSettings> OdDbPlotSettingsPtr;
