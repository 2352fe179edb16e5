/*
 * Defines the run-time class data of the abstract reader, with OdRxObject as its base.
 */
#include "gi/context/OdBaseTextIterator.h"

OD_RX_DEFINE_CLASS(OdBaseTextIterator, OdRxObject)
