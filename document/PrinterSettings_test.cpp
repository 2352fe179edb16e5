/*
 * Checks printer settings by the raw bytes of their two global blocks and by their archive form.
 * Small builders make device modes, device names and the expected stored stream as plain byte
 * vectors, so a test can damage one byte and compare whole blocks exactly. The settings are filled
 * through InitDefault, CopyFrom or a load, then read back through their handles or stored again.
 * Tests that need an application printer create a TestWinApp first, and the fallback test requires
 * that no application exists.
 */
#include "document/PrinterSettings.h"

#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace {

// Copies the bytes out under a lock, so the result stays valid after the block is freed or
// replaced. A null handle gives an empty vector.
Bytes BlockBytes(HGLOBAL block) {
    const CGlobalLock<const uint8_t> p(block);
    if (!p) return {};
    return Bytes(p.Get(), p.Get() + p.Size());
}

CGlobalBlock BlockOf(const Bytes& bytes) {
    return CGlobalBlock::CopyOf(bytes.data(), bytes.size(), GMEM_MOVEABLE);
}

// A device mode of a named printer, with the size Windows gives a device mode without extra.
Bytes DevModeBytes(const char* device, short orientation) {
    // The structure starts zeroed and the name is copied without its terminator, so device must be
    // shorter than the 32-byte name field to stay terminated.
    DEVMODEA mode{};
    std::memcpy(mode.dmDeviceName, device, std::strlen(device));
    mode.dmSize = sizeof(mode);
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = orientation;
    Bytes out(sizeof(mode));
    std::memcpy(out.data(), &mode, sizeof(mode));
    return out;
}

// Lays out the 8-byte header and then the driver, device and output texts, each with its
// terminator. For "Office" that is 8 + 9 + 7 + 6 = 30 bytes.
Bytes DevNamesBytes(const char* device) {
    Bytes out(sizeof(DEVNAMES));
    const std::string texts = std::string("winspool") + '\0' + device + '\0' + "LPT1:" + '\0';
    // Offsets count from the start of the block: the driver at 8, the device at 17 after
    // "winspool" and its terminator, and for "Office" the output at 17 + 6 + 1 = 24.
    const DEVNAMES names{8, static_cast<WORD>(8 + 9), static_cast<WORD>(8 + 9 + std::strlen(device) + 1), 0};
    std::memcpy(out.data(), &names, sizeof(names));
    out.insert(out.end(), texts.begin(), texts.end());
    return out;
}

void SetBlocks(CPrinterSettings& settings, const Bytes& devMode, const Bytes& devNames) {
    // The temporary blocks live until the end of this statement, long enough for CopyFrom to take
    // its own copies.
    settings.CopyFrom(BlockOf(devMode).Get(), BlockOf(devNames).Get());
}

Bytes Stored(CPrinterSettings& settings) {
    return StoreBytes([&](CArchive& ar) { settings.Serialize(ar); });
}

// Builds the expected stream by hand instead of through Serialize, so a change to the stored
// layout shows up as a difference.
Bytes StoredBlocks(const Bytes& devMode, const Bytes& devNames) {
    Bytes out;
    AppendInt32(out, static_cast<int32_t>(devMode.size()));
    out.insert(out.end(), devMode.begin(), devMode.end());
    AppendInt32(out, static_cast<int32_t>(devNames.size()));
    out.insert(out.end(), devNames.begin(), devNames.end());
    return out;
}

TEST(PrinterSettings, StartsWithoutPrinter) {
    CPrinterSettings settings;
    EXPECT_EQ(settings.GetName(), CString("printer not set..."));
    EXPECT_EQ(settings.GetDevMode(), nullptr);
    EXPECT_EQ(settings.GetDevNames(), nullptr);
    // Without a device mode the orientation reads as portrait.
    EXPECT_EQ(settings.GetOrientation(), CPrinterSettings::kPortrait);
    // No blocks store as two zero sizes.
    EXPECT_EQ(Stored(settings), Bytes(8, 0));
}

TEST(PrinterSettings, FallbackPrinterWithoutApplication) {
    // With no application object there is no default printer to copy, which forces InitDefault
    // onto its fallback.
    ASSERT_EQ(AfxGetApp(), nullptr);
    CPrinterSettings settings;
    EXPECT_FALSE(settings.InitDefault());
    const Bytes devMode = BlockBytes(settings.GetDevMode());
    // The exact size also keeps the copy into mode below within bounds.
    ASSERT_EQ(devMode.size(), 156u);
    DEVMODEA mode{};
    std::memcpy(&mode, devMode.data(), devMode.size());
    EXPECT_STREQ(reinterpret_cast<const char*>(mode.dmDeviceName), "dummy");
    EXPECT_EQ(mode.dmSpecVersion, 0x0401);
    EXPECT_EQ(mode.dmSize, 156);
    EXPECT_EQ(mode.dmDriverExtra, 0);
    // The flags for orientation, paper size, copies, y resolution, TrueType option and form name:
    // 0x1 + 0x2 + 0x100 + 0x2000 + 0x4000 + 0x10000.
    EXPECT_EQ(mode.dmFields, 0x00016103u);
    EXPECT_EQ(mode.dmOrientation, 1);
    EXPECT_EQ(mode.dmPaperSize, 9);
    EXPECT_EQ(mode.dmCopies, 1);
    EXPECT_EQ(mode.dmYResolution, 300);
    EXPECT_EQ(mode.dmTTOption, 2);
    EXPECT_STREQ(reinterpret_cast<const char*>(mode.dmFormName), "A4");
    const Bytes names = BlockBytes(settings.GetDevNames());
    // The first eight bytes are four little-endian words: driver at 8, device at 8 + 9 = 17,
    // output at 17 + 6 = 23, and no default flag.
    const Bytes want = {8, 0, 17, 0, 23, 0, 0, 0, 'w', 'i', 'n', 's', 'p', 'o', 'o', 'l', 0,
                        'd', 'u', 'm', 'm', 'y', 0, 'F', 'I', 'L', 'E', ':', 0};
    EXPECT_EQ(names, want);
    // The stored form carries the two blocks with their sizes.
    EXPECT_EQ(Stored(settings), StoredBlocks(devMode, want));
    // The fallback is no printer the user chose, also after a store and load.
    EXPECT_EQ(settings.GetName(), CString("printer not set..."));
    CPrinterSettings loaded;
    LoadBytes(Stored(settings), [&](CArchive& ar) { loaded.Serialize(ar); });
    EXPECT_EQ(loaded.GetName(), CString("printer not set..."));
}

TEST(PrinterSettings, DefaultPrinterOfTheApplicationIsCopied) {
    TestWinApp app;
    // SelectPrinter takes the device names before the device mode. Release hands both blocks to
    // the application, so the temporaries no longer free them.
    app.SelectPrinter(BlockOf(DevNamesBytes("Plotter")).Release(), BlockOf(DevModeBytes("Plotter", 2)).Release(), TRUE);
    CPrinterSettings settings;
    EXPECT_TRUE(settings.InitDefault());
    EXPECT_EQ(settings.GetName(), CString("Plotter"));
    // Equal bytes under a different handle show that the settings own a copy, which outlasts a
    // change of the application's printer.
    EXPECT_NE(settings.GetDevMode(), app.m_hDevMode);
    EXPECT_EQ(BlockBytes(settings.GetDevMode()), BlockBytes(app.m_hDevMode));
    EXPECT_EQ(BlockBytes(settings.GetDevNames()), BlockBytes(app.m_hDevNames));
    EXPECT_EQ(settings.GetOrientation(), CPrinterSettings::kLandscape);
}

TEST(PrinterSettings, OrientationAndCustomPaper) {
    CPrinterSettings settings;
    settings.InitDefault();
    settings.SetOrientation(CPrinterSettings::kLandscape);
    EXPECT_EQ(settings.GetOrientation(), CPrinterSettings::kLandscape);
    settings.SetCustomPaperSize(2100, 2970);
    DEVMODEA mode{};
    std::memcpy(&mode, BlockBytes(settings.GetDevMode()).data(), 156);
    // 0x1000E combines the form name, paper width, paper length and paper size flags. The mask
    // leaves the other flags unchecked.
    EXPECT_EQ(mode.dmFields & 0x1000Eu, 0x1000Eu);
    // Paper size 0 and an empty form name leave the width and length to describe the sheet, here
    // 210 by 297 mm.
    EXPECT_EQ(mode.dmPaperSize, 0);
    EXPECT_EQ(mode.dmPaperWidth, 2100);
    EXPECT_EQ(mode.dmPaperLength, 2970);
    EXPECT_EQ(mode.dmFormName[0], 0);
    // Setting the paper leaves the landscape orientation chosen earlier in place.
    EXPECT_EQ(mode.dmOrientation, 2);
}

TEST(PrinterSettings, StoreAndLoadKeepTheBlocksByteForByte) {
    CPrinterSettings source;
    SetBlocks(source, DevModeBytes("Office", 2), DevNamesBytes("Office"));
    const Bytes bytes = Stored(source);
    EXPECT_EQ(bytes, StoredBlocks(DevModeBytes("Office", 2), DevNamesBytes("Office")));
    CPrinterSettings target;
    // The target already holds the fallback printer, so the load has to replace blocks and not
    // merely fill empty settings.
    target.InitDefault();
    LoadBytes(bytes, [&](CArchive& ar) { target.Serialize(ar); });
    EXPECT_EQ(Stored(target), bytes);
    EXPECT_EQ(target.GetName(), CString("Office"));
    // Empty blocks load as none.
    LoadBytes(Bytes(8, 0), [&](CArchive& ar) { target.Serialize(ar); });
    EXPECT_EQ(target.GetDevMode(), nullptr);
    // The name "Office" was read just before, so this also shows that the name follows the blocks
    // and does not go stale.
    EXPECT_EQ(target.GetName(), CString("printer not set..."));
}

TEST(PrinterSettings, DamagedBlocksAreRefusedAndChangeNothing) {
    const Bytes good = StoredBlocks(DevModeBytes("Office", 1), DevNamesBytes("Office"));
    Bytes shortMode = DevModeBytes("Office", 1);
    // dmSize still states 156 bytes while only 60 are present.
    shortMode.resize(60);
    Bytes oversizedMode = DevModeBytes("Office", 1);
    // The low byte of the driver extra becomes 16, so the block claims 156 + 16 = 172 bytes but
    // holds 156.
    oversizedMode[offsetof(DEVMODEA, dmDriverExtra)] = 0x10;  // extra beyond the block
    Bytes badOffset = DevNamesBytes("Office");
    // Byte 2 is the low byte of the device offset. The block is 30 bytes long, so 200 points
    // outside it.
    badOffset[2] = 200;  // device offset past the block
    Bytes unterminated = DevNamesBytes("Office");
    // The last byte was the terminator of the output name, so that text now runs to the end of the
    // block.
    unterminated.back() = 'x';
    Bytes huge;
    // The stream ends right after this size, with none of the announced bytes following.
    AppendInt32(huge, 0x7FFFFFFF);
    // A well-formed device mode padded past 64 KiB, all of it present.
    Bytes padded = DevModeBytes("Office", 1);
    // One byte over kMaxBlockSize. The stated size stays 156, so the mode is still consistent in
    // itself and only the size limit can refuse it.
    padded.resize(0x10001);
    struct Case {
        const char* name;
        Bytes bytes;
    };
    // The sound stream is 4 + 156 + 4 + 30 = 194 bytes. Cutting at 40 ends 36 bytes into the
    // device mode. Dropping the last 3 bytes leaves the device mode whole, so that case shows that
    // a good first block is not taken when the second one fails.
    const Case cases[] = {
        {"cut in the device mode", Bytes(good.begin(), good.begin() + 40)},
        {"cut in the device names", Bytes(good.begin(), good.end() - 3)},
        {"device mode shorter than its fields", StoredBlocks(shortMode, DevNamesBytes("Office"))},
        {"driver extra beyond the block", StoredBlocks(oversizedMode, DevNamesBytes("Office"))},
        {"device offset past the block", StoredBlocks(DevModeBytes("Office", 1), badOffset)},
        {"unterminated output name", StoredBlocks(DevModeBytes("Office", 1), unterminated)},
        {"huge size", huge},
        {"block over 64 KiB", StoredBlocks(padded, DevNamesBytes("Office"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPrinterSettings settings;
        settings.InitDefault();
        const Bytes before = Stored(settings);
        // Any archive cause from 0 up passes; which one is reported is left open.
        EXPECT_GE(LoadFailure(c.bytes, [&](CArchive& ar) { settings.Serialize(ar); }), 0);
        EXPECT_EQ(Stored(settings), before);
    }
}

TEST(PrinterSettings, InstallingAndRestoringLeavesTheApplicationPrinter) {
    TestWinApp app;
    app.SelectPrinter(BlockOf(DevNamesBytes("Plotter")).Release(), BlockOf(DevModeBytes("Plotter", 1)).Release(), TRUE);
    // Bytes are kept instead of handles, because installing and restoring exchange copies and the
    // handles may differ afterwards.
    const Bytes appMode = BlockBytes(app.m_hDevMode);
    const Bytes appNames = BlockBytes(app.m_hDevNames);
    {
        // The settings live in an inner block so that the application outlives them; their
        // destructor needs it to give the printer back.
        CPrinterSettings settings;
        SetBlocks(settings, DevModeBytes("Office", 2), DevNamesBytes("Office"));
        settings.SelectAsAppPrinter();
        EXPECT_TRUE(settings.IsInstalled());
        EXPECT_EQ(BlockBytes(app.m_hDevMode), BlockBytes(settings.GetDevMode()));
        EXPECT_NE(app.m_hDevMode, settings.GetDevMode());  // the application holds a copy
        settings.RestoreAppPrinter();
        EXPECT_FALSE(settings.IsInstalled());
        EXPECT_EQ(BlockBytes(app.m_hDevMode), appMode);
        EXPECT_EQ(BlockBytes(app.m_hDevNames), appNames);
        // Installed again and destroyed while installed: the destructor gives the printer back.
        settings.SelectAsAppPrinter();
    }
    EXPECT_EQ(BlockBytes(app.m_hDevMode), appMode);
    EXPECT_EQ(BlockBytes(app.m_hDevNames), appNames);
}

}  // namespace
