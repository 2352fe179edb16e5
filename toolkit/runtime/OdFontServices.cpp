/*
 * Defines the font interfaces' class descriptions and their registry key.
 */
#include "runtime/OdFontServices.h"

OD_RX_DEFINE_CLASS(TextFont, OdRxObject)
OD_RX_DEFINE_CLASS(OdDbFontServices, OdRxObject)

const OdChar odFontServicesName[] = u"OdDbFontServices";
