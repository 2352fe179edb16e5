// The layer array of the scale-and-layer-setup defaults: the array's archive form (a count, then
// each layer as an object of class CLayer), each layer carrying only its settings (flags, name,
// scale, grid step) and never its shapes or links. Written without a mode switch on the layers,
// so that no later archive run can lose shapes to it.
#pragma once

#include "document/Layer.h"

#include <afx.h>
#include <afxtempl.h>

#include <memory>
#include <vector>

void WriteLayerSettingsArray(CArchive& ar, const CTypedPtrArray<CObArray, CLayer*>& layers);
// Reads new layers; a stream that ends early, names another class or refers back to an object
// raises the archive exception, with nothing left allocated.
std::vector<std::unique_ptr<CLayer>> ReadLayerSettingsArray(CArchive& ar);
