/*
 * Defines the slot declared in OdGiVisualStyleTraits, naming its base class OdGiDrawableTraits.
 */
#include "runtime/OdGiVisualStyleTraits.h"

OD_GI_DEFINE_SLOT(OdGiVisualStyleTraits, OdGiDrawableTraits)
