/*
 * Checks the palette and background that a device and a drawing context receive for a sheet, for
 * model space and for no layout at all. A small device stores what it is given, and the tests read
 * back its background, palette entries 0, 1 and 7, and the context's background.
 */
#include "present/OdDbLayoutPalette.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbBlockTableRecord.h"
#include "db/objects/OdDbLayout.h"
#include "gi/context/OdDbBaseDatabasePE.h"
#include "gi/context/OdGsDevice.h"
#include "present/OdGiContextForDbDatabase.h"
#include "present/testing/PresentTestSupport.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the palette and background it is given; it has no views.
class PaletteDevice : public OdGsDevice {
public:
    bool setBackgroundColor(OdUInt32 color) override
    {
        m_background = color;
        return true;
    }
    void setLogicalPalette(const OdUInt32* pPalette, OdInt32 count) override
    {
        // Copies the entries, because the caller's palette is a local array that ends with the
        // call.
        m_palette.assign(pPalette, pPalette + count);
    }
    OdInt32 numViews() const override { return 0; }

    // Starts at a value no test expects, so a background that was never set shows up as a failure.
    OdUInt32 m_background = 0x123456;
    std::vector<OdUInt32> m_palette;
};

class LayoutPalette : public PresentTest {
protected:
    LayoutPalette()
    {
        pContext->setDatabase(pDb, false);
        pModelLayout = newLayout(pDb->getModelSpaceId());
        pPaperLayout = newLayout(pDb->getPaperSpaceId());
    }
    // Links layout and block both ways; the palette code itself tells a sheet from model space by
    // the layout's block id.
    OdDbLayoutPtr newLayout(const OdDbObjectId& blockId)
    {
        OdDbLayoutPtr pLayout = OdDbLayout::createObject();
        pDb->addNewObject(pLayout);
        pLayout->setBlockTableRecordId(blockId);
        OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->setLayoutId(pLayout->objectId());
        return pLayout;
    }

    OdStaticRxObject<PaletteDevice> device;
    OdGiContextForDbDatabasePtr pContext = OdGiContextForDbDatabase::createObject();
    OdDbLayoutPtr pModelLayout;
    OdDbLayoutPtr pPaperLayout;
};

TEST_F(LayoutPalette, ASheetIsWhitePaperOnLightGrey)
{
    // The last argument, 0, names no colour, so the sheet gets its default white.
    odDbApplyLayoutPalette(&device, pContext, pPaperLayout->objectId(), 0);
    EXPECT_EQ(device.m_background, 0xADAEADu);
    ASSERT_EQ(device.m_palette.size(), 256u);
    EXPECT_EQ(device.m_palette[0], 0xFFFFFFu);
    EXPECT_EQ(device.m_palette[7], 0x000000u);  // drawn black on the white sheet
    EXPECT_EQ(device.m_palette[1], 0x0000FFu);  // red, as the device takes colours
    EXPECT_EQ(pContext->backgroundColor(), 0xFFFFFFu);
    EXPECT_EQ(device.numViews(), 0);
}

TEST_F(LayoutPalette, ModelSpaceIsBlackUnlessAColourIsNamed)
{
    odDbApplyLayoutPalette(&device, pContext, pModelLayout->objectId(), 0);
    EXPECT_EQ(device.m_background, 0u);
    EXPECT_EQ(device.m_palette[0], 0u);
    EXPECT_EQ(device.m_palette[7], 0xFFFFFFu);
    EXPECT_EQ(pContext->backgroundColor(), 0u);

    // Taken apart, 0x01FF0000 is the marker above the low 24 bits plus the colour 0xFF0000. With
    // no sheet around it, the device, palette entry 0 and the context all get that same colour.
    odDbApplyLayoutPalette(&device, pContext, pModelLayout->objectId(), 0x01FF0000);
    EXPECT_EQ(device.m_background, 0xFF0000u);
    EXPECT_EQ(device.m_palette[0], 0xFF0000u);
    EXPECT_EQ(pContext->backgroundColor(), 0xFF0000u);
}

TEST_F(LayoutPalette, WithoutALayoutTheDatabasesModeDecides)
{
    // With a null layout id, tiled mode off means a sheet is shown and tiled mode on means model
    // space.
    pDb->setTiledModelMode(false);
    odDbApplyLayoutPalette(&device, pContext, nullptr, 0);
    EXPECT_EQ(device.m_background, 0xADAEADu);
    pDb->setTiledModelMode(true);
    odDbApplyLayoutPalette(&device, pContext, nullptr, 0);
    EXPECT_EQ(device.m_background, 0u);
    // With neither layout nor context there is nothing to tell paper from model space, so the call
    // throws.
    EXPECT_EQ(odErrorCodeOf([&] { odDbApplyLayoutPalette(&device, nullptr, nullptr, 0); }), eNullPtr);
}

TEST_F(LayoutPalette, TheDatabaseExtensionPassesItsArgumentsOn)
{
    const OdDbBaseDatabasePEPtr pPE(OdDbDatabase::desc()->getExtension(OdDbBaseDatabasePE::desc()));
    // Reaches the same function through the database's extension. The named colour lands in
    // palette entry 0, while the device background stays grey because the layout is a sheet.
    pPE->setupPalette(&device, pContext, pPaperLayout->objectId(), 0x01336699);
    EXPECT_EQ(device.m_background, 0xADAEADu);
    EXPECT_EQ(device.m_palette[0], 0x336699u);
}

}  // namespace
