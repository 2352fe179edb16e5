// Page Setup on a drawing's printer.
#include "document/PrinterSettings.h"
#include "document/Prompts.h"
#include "resources/resource.h"

#include <afxdlgs.h>
#include <cderr.h>
#include <winspool.h>

namespace {

// Whether the printer that the device names name is installed here. The blocks have been checked
// when they were made or loaded: the offsets lie inside and the texts are terminated.
bool IsInstalledPrinter(const CGlobalBlock& devNames) {
    const CGlobalLock<DEVNAMES> names(devNames);
    if (!names) return false;
    HANDLE printer = nullptr;
    const bool found =
        ::OpenPrinterA(reinterpret_cast<LPSTR>(names.Get()) + names->wDeviceOffset, &printer, nullptr) &&
        printer != nullptr;
    if (printer != nullptr) ::ClosePrinter(printer);
    return found;
}

}  // namespace

bool CPrinterSettings::AnyPrinterInstalled() {
    DWORD needed = 0;
    DWORD returned = 0;
    ::EnumPrintersA(PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS, nullptr, 2, nullptr, 0, &needed, &returned);
    return needed > 0;
}

void CPrinterSettings::ReportNoPrinter() {
    CPrompts::Current().ShowMessage(IDS_NO_PRINTER, MB_OK | MB_ICONEXCLAMATION, nullptr);
}

bool CPrinterSettings::DoPageSetup(CWnd* pParent) {
    if (!AnyPrinterInstalled()) {
        ReportNoPrinter();
        return false;
    }
    bool confirmed = false;
    // One more showing after a stored printer was not found and the default one was taken: the
    // default printer exists, so a second miss is not retried.
    for (int showing = 0; showing < 2 && !confirmed; ++showing) {
        CPageSetupDialog dlg(PSD_DISABLEMARGINS | PSD_DISABLEPAGEPAINTING | PSD_ENABLEPAGESETUPTEMPLATE, pParent);
        dlg.m_psd.hInstance = AfxGetResourceHandle();
        dlg.m_psd.lpPageSetupTemplateName = MAKEINTRESOURCEA(IDD_PAGE_SETUP);
        // A printer that is not installed (the fallback printer among them) is not handed to the
        // dialog, which then starts from the default printer or says that there is none.
        if (IsInstalledPrinter(m_devNames)) {
            dlg.m_psd.hDevMode = CopyDevMode().Release();
            dlg.m_psd.hDevNames = CopyDevNames().Release();
        }
        confirmed = dlg.DoModal() == IDOK;
        const DWORD error = confirmed ? 0 : ::CommDlgExtendedError();
        // The dialog may have replaced the blocks it was given: what it holds now is ours.
        const CGlobalBlock devMode = CGlobalBlock::Adopt(dlg.m_psd.hDevMode);
        const CGlobalBlock devNames = CGlobalBlock::Adopt(dlg.m_psd.hDevNames);
        dlg.m_psd.hDevMode = nullptr;
        dlg.m_psd.hDevNames = nullptr;
        if (confirmed) CopyFrom(devMode.Get(), devNames.Get());
        if (confirmed || error != PDERR_PRINTERNOTFOUND || !InitDefault()) break;
    }
    RefreshName();
    return confirmed;
}
