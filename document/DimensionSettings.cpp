/*
 * Brings a drawing's dimension settings into line with new units, in an order that matters: the
 * standard first, the formatter next, the formats last.
 */
#include "document/DimensionSettings.h"

#include "document/ScaleTables.h"

void DimensionSettings::FollowUnits(const ScaleUnitsSettings& settings, int32_t scaleIndex, int32_t resolution) {
    if (settings.standard != nullptr) {
        m_dimStandard.Copy(*settings.standard);
    } else {
        m_dimStandard.Init(::IsEnglishUnits(settings.unitsCode) ? 0 : 1);
    }
    m_dimUnit.scaleIndex = scaleIndex;
    m_dimUnit.SetUnits(static_cast<int16_t>(settings.unitsCode), settings.hideMetricUnits,
                       static_cast<int16_t>(settings.linearPlaces), resolution,
                       static_cast<int16_t>(settings.angleUnits), static_cast<int16_t>(settings.angularPlaces));
    // The formats take their unit kind from the standard, so both branches above must have filled
    // it by now.
    for (int16_t type = 0; type < 3; ++type) m_dimFormats[type].InitForType(type, m_dimStandard.unitKind);
}
