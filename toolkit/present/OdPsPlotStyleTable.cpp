/*
 * Defines the class descriptors of the plot-style interfaces and their service name.
 */
#include "present/OdPsPlotStyleTable.h"

OD_RX_DEFINE_CLASS(OdPsPlotStyle, OdRxObject)
OD_RX_DEFINE_CLASS(OdPsPlotStyleTable, OdRxObject)
OD_RX_DEFINE_CLASS(OdPlotStyleServices, OdRxObject)

const OdChar kPlotStyleServicesName[] = u"PlotStyleServices";
