// CPrinterSettings: the printer of one drawing. It owns a device mode (DEVMODEA) and device names
// (DEVNAMES), each in a movable global block or none, and, while it is installed as the
// application's printer, owned copies of the printer that was installed before it. The destructor
// gives that printer back first, then frees every block it holds.
//
// Archive form, both directions: uint32 device-mode size (GlobalSize, 0 for none), its bytes,
// uint32 device-names size, its bytes. A loaded block must be one Windows can use as it stands:
// a device mode whose stated size and driver extra lie inside it and reach the form name, device
// names whose three offsets point at terminated texts inside it; anything else raises the archive
// exception and leaves the settings unchanged.
#pragma once

#include <afx.h>
#include <afxwin.h>

#include "platform/mfc/GlobalBlock.h"

#include <cstdint>

class CPrinterSettings : public CObject {
    DECLARE_SERIAL(CPrinterSettings)

public:
    enum : short { kPortrait = DMORIENT_PORTRAIT, kLandscape = DMORIENT_LANDSCAPE };
    // A stored block larger than this is damage: no printer driver's device mode comes near it.
    static constexpr uint32_t kMaxBlockSize = 0x10000;

    CPrinterSettings();
    ~CPrinterSettings() override;
    CPrinterSettings(const CPrinterSettings&) = delete;
    CPrinterSettings& operator=(const CPrinterSettings&) = delete;

    void Serialize(CArchive& ar) override;
    // The storing half of Serialize.
    void Store(CArchive& ar) const;

    // Takes copies of the application's default printer (true), or, when there is none, the
    // fallback printer "dummy" on "FILE:" with A4 portrait paper (false; the name is kept).
    bool InitDefault();
    // Whether this machine has any printer at all. Without one, Page Setup and Print say so in
    // one message (IDS_NO_PRINTER) instead of opening their dialogs.
    static bool AnyPrinterInstalled();
    static void ReportNoPrinter();
    // The device mode's device name, or "printer not set..." without a device mode.
    const CString& GetName() const;

    // The Page Setup dialog (the program's template, margins and page painting off) on copies of
    // these settings; when confirmed they take the dialog's printer. A stored printer that is no
    // longer installed gives way once to the default printer. Whether the user confirmed.
    bool DoPageSetup(CWnd* pParent);

    // A user paper size, width and length in tenths of a millimetre.
    void SetCustomPaperSize(short width, short length);
    void SetOrientation(short orientation);
    short GetOrientation();

    // Makes copies of these settings the application's printer, remembering copies of the one
    // that was there; RestoreAppPrinter gives that one back. Neither changes the settings.
    void SelectAsAppPrinter() const;
    void RestoreAppPrinter() const;

    // Replaces both blocks with copies of the given ones (either may be null for none).
    void CopyFrom(HGLOBAL devMode, HGLOBAL devNames);
    // New copies of the blocks; empty for none.
    CGlobalBlock CopyDevMode() const;
    CGlobalBlock CopyDevNames() const;
    // The blocks as held (still owned here).
    HGLOBAL GetDevMode() const { return m_devMode.Get(); }
    HGLOBAL GetDevNames() const { return m_devNames.Get(); }
    bool IsInstalled() const { return m_installed != 0; }

    // A new movable block holding a copy of block (empty for null or on failure).
    static CGlobalBlock CopyBlock(HGLOBAL block);

private:
    void FreeBlocks();
    void RefreshName() const;

    CGlobalBlock m_devMode;
    CGlobalBlock m_devNames;
    // The application's printer while these settings stand in for it.
    mutable CGlobalBlock m_savedDevMode;
    mutable CGlobalBlock m_savedDevNames;
    mutable uint8_t m_installed = 0;
    mutable CString m_name;  // the device mode's, read again when asked
};
