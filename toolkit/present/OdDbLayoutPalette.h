#pragma once
// The logical palette and background a device gets for a layout: sheets are
// drawn on white paper (the device's own background a light grey around
// them), model space on black, unless the caller names a colour.

#include "runtime/OdaCommon.h"

#include <array>

class OdDbStub;
class OdGiContext;
class OdGsDevice;

// Device colours are 0x00BBGGRR words.
typedef std::array<OdUInt32, 256> OdCmPalette;

// The standard palette of the colour indexes for a background: index 0 is
// black; index 7 is white on a dark background and black on a light one.
const OdCmPalette& odcmAcadPalette(OdUInt32 background);

// Gives pDevice the palette and background for the layout (null: the layout the
// context's database shows) and stores the background in the context (an
// OdGiContextForDbDatabase or null; OdError_NotThatKindOfClass otherwise).
// A colour below 0x1000000 asks for the layout's own background (white paper,
// black model space); above, its low 24 bits are the background. The device's
// background is 0xADAEAD around a sheet. No view is made or changed. Without a
// layout id the context must be there (OdError 20 otherwise).
void odDbApplyLayoutPalette(OdGsDevice* pDevice, OdGiContext* pContext, OdDbStub* layoutId,
                            OdUInt32 backgroundColor);
