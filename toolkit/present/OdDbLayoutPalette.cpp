/*
 * Chooses the background for a layout, derives a 256-entry palette from it and gives both to the
 * device, and the background to the context. The two standard palettes are built once and shared;
 * a call changes only its own copy.
 */
#include "present/OdDbLayoutPalette.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbLayout.h"
#include "gi/context/OdGsDevice.h"
#include "present/OdGiContextForDbDatabase.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdError.h"

namespace {

constexpr OdUInt32 kWhite = 0xFFFFFF;
constexpr OdUInt32 kBlack = 0x000000;
// What a device shows around a sheet of paper.
constexpr OdUInt32 kAroundPaper = 0xADAEAD;

// A palette entry of an index: the index colour with red and blue swapped.
OdUInt32 deviceColorOf(OdUInt16 index)
{
    // Index 1 is red, 0xFF0000 from the lookup, and becomes 0x0000FF here; green stays in place.
    const OdUInt32 rgb = OdCmEntityColor::lookupRGB(index);
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

OdCmPalette makePalette(OdUInt32 foreground)
{
    OdCmPalette palette{};
    for (OdUInt16 i = 0; i < 256; ++i)
        palette[i] = deviceColorOf(i);
    palette[0] = kBlack;
    palette[7] = foreground;
    return palette;
}

bool isLight(OdUInt32 color)
{
    // Adds the three channels and compares with 381: 0x7F7F7F gives exactly 381 and counts as
    // dark, 0x808080 gives 384 and is light.
    return (color & 0xFF) + (color >> 8 & 0xFF) + (color >> 16 & 0xFF) > 3 * 0x7F;
}

// Whether the layout, or without one the layout the context's database shows, is a sheet.
bool showsPaper(OdGiContextForDbDatabase* pContext, OdDbStub* layoutId)
{
    // A given layout decides alone; the context is needed only without one.
    if (layoutId) {
        const OdDbLayoutPtr pLayout(OdDbObjectId(layoutId).safeOpenObject());
        return pLayout->getBlockTableRecordId() != pLayout->database()->getModelSpaceId();
    }
    if (!pContext)
        throwOdError(eNullPtr);
    OdDbDatabase* pDb = pContext->database();
    if (!pDb)
        throwOdError(eNoDatabase);
    return !pDb->tiledModelMode();
}

}  // namespace

const OdCmPalette& odcmAcadPalette(OdUInt32 background)
{
    static const OdCmPalette dark = makePalette(kWhite);
    static const OdCmPalette light = makePalette(kBlack);
    return isLight(background) ? light : dark;
}

void odDbApplyLayoutPalette(OdGsDevice* pDevice, OdGiContext* pContext, OdDbStub* layoutId,
                            OdUInt32 backgroundColor)
{
    const OdGiContextForDbDatabasePtr pDbContext =
        pContext ? OdGiContextForDbDatabasePtr(pContext) : OdGiContextForDbDatabasePtr();
    const bool bPaper = showsPaper(pDbContext.get(), layoutId);
    OdUInt32 background = bPaper ? kWhite : kBlack;
    // 0x01FF0000 names the colour 0xFF0000, whereas 0x00FF0000 is below the limit and leaves the
    // default.
    if (backgroundColor >= 0x1000000)
        background = backgroundColor & 0xFFFFFF;
    OdCmPalette palette = odcmAcadPalette(background);
    palette[0] = background;
    pDevice->setLogicalPalette(palette.data(), 256);
    if (pDbContext)
        pDbContext->setBackgroundColor(background);
    // A sheet keeps the grey surround even when the caller names a colour, which then shows only
    // in palette entry 0 and the context.
    pDevice->setBackgroundColor(bPaper ? kAroundPaper : background);
}
