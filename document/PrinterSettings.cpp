/*
 * Keeps a printer choice as two global memory blocks, a device mode and its device names, and
 * loads, stores, edits and installs them. Blocks are copied on their way in and out, so this
 * object, its callers and the application never share a handle. Loading checks both stored blocks
 * before it replaces anything. Selecting the printer for the application first saves the
 * application's own pair, which restoring, at the latest in the destructor, hands back. The
 * printer's name is not stored but derived from the blocks.
 */
#include "document/PrinterSettings.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

IMPLEMENT_SERIAL(CPrinterSettings, CObject, 1)

namespace {

const char kNoPrinterName[] = "printer not set...";

// The device-mode fields these settings read or write end with the form name.
constexpr size_t kDevModeUsedSize = offsetof(DEVMODEA, dmFormName) + sizeof(DEVMODEA::dmFormName);
// The fallback copies this many bytes out of a DEVMODEA, so the assertion keeps that copy inside
// the structure.
constexpr size_t kFallbackDevModeSize = 156;
static_assert(sizeof(DEVMODEA) >= kFallbackDevModeSize);
constexpr DWORD kFallbackFields = 0x00016103;
constexpr DWORD kCustomPaperFields = 0x0001000E;

using LockedGlobal = CGlobalLock<BYTE>;

// The locked block viewed as a device mode, when it is large enough to be one.
DEVMODEA* DevModeIn(const LockedGlobal& view) {
    return view.Size() >= kDevModeUsedSize ? reinterpret_cast<DEVMODEA*>(view.Get()) : nullptr;
}

// Checks the sizes a block claims against the bytes really there: a dmSize of 156 with a
// dmDriverExtra of 100 needs at least 256 bytes. The header is copied into a zeroed local, so a
// block shorter than the full structure is not read past its end.
bool IsUsableDevMode(const std::vector<BYTE>& bytes) {
    if (bytes.size() < kDevModeUsedSize) return false;
    DEVMODEA mode{};
    std::memcpy(&mode, bytes.data(), std::min(bytes.size(), sizeof(mode)));
    return mode.dmSize >= kDevModeUsedSize && size_t{mode.dmSize} + mode.dmDriverExtra <= bytes.size();
}

// The text must start inside the block and meet a zero before the block ends, so that reading it
// as a string stays within the bytes.
bool IsTerminatedTextAt(const std::vector<BYTE>& bytes, size_t offset) {
    return offset < bytes.size() && std::find(bytes.begin() + static_cast<std::ptrdiff_t>(offset), bytes.end(), 0) !=
                                        bytes.end();
}

bool IsUsableDevNames(const std::vector<BYTE>& bytes) {
    if (bytes.size() < sizeof(DEVNAMES)) return false;
    DEVNAMES names{};
    std::memcpy(&names, bytes.data(), sizeof(names));
    return IsTerminatedTextAt(bytes, names.wDriverOffset) && IsTerminatedTextAt(bytes, names.wDeviceOffset) &&
           IsTerminatedTextAt(bytes, names.wOutputOffset);
}

// Reads one stored block; an empty vector stands for none.
std::vector<BYTE> ReadStoredBlock(CArchive& ar, bool (*usable)(const std::vector<BYTE>&)) {
    uint32_t size = 0;
    ar >> size;
    // The size is checked before the allocation, so a damaged count cannot ask for a huge buffer.
    if (size > CPrinterSettings::kMaxBlockSize) AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<BYTE> bytes(size);
    if (size > 0) ar.EnsureRead(bytes.data(), size);
    // An empty block skips the check, because having no device mode or names is a valid state.
    if (size > 0 && !usable(bytes)) AfxThrowArchiveException(CArchiveException::badIndex);
    return bytes;
}

void WriteStoredBlock(CArchive& ar, const CGlobalBlock& block) {
    const LockedGlobal view(block);
    // The size goes first, as ReadStoredBlock expects; an empty block is stored as a zero size
    // alone.
    ar << static_cast<uint32_t>(view.Size());
    if (view.Size() > 0) ar.Write(view.Get(), static_cast<UINT>(view.Size()));
}

CGlobalBlock BlockOf(const std::vector<BYTE>& bytes) {
    if (bytes.empty()) return {};
    CGlobalBlock block = CGlobalBlock::CopyOf(bytes.data(), bytes.size());
    // An empty result already means that no block was stored, so a failed allocation must throw to
    // be told apart from it.
    if (!block) AfxThrowMemoryException();
    return block;
}

CGlobalBlock MakeFallbackDevMode() {
    DEVMODEA mode{};
    std::strcpy(reinterpret_cast<char*>(mode.dmDeviceName), "dummy");
    mode.dmSpecVersion = 0x0401;
    mode.dmSize = kFallbackDevModeSize;
    mode.dmDriverExtra = 0;
    mode.dmFields = kFallbackFields;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    mode.dmPaperSize = DMPAPER_A4;
    mode.dmCopies = 1;
    mode.dmYResolution = 300;
    mode.dmTTOption = DMTT_DOWNLOAD;
    std::strcpy(reinterpret_cast<char*>(mode.dmFormName), "A4");
    return CGlobalBlock::CopyOf(&mode, kFallbackDevModeSize);
}

// The fallback's device names: offsets, default flag, then "winspool", "dummy" and "FILE:" with
// their zeros.
struct FallbackDevNames {
    BYTE bytes[29] = {};
    FallbackDevNames() {
        static const char kTexts[] = "winspool\0dummy\0FILE:";
        static_assert(sizeof(DEVNAMES) + sizeof(kTexts) == sizeof(bytes));
        // The offsets count from the start of the block: the texts begin after the 8 bytes of
        // DEVNAMES, "dummy" at 8 + 9 = 17 and "FILE:" at 17 + 6 = 23. With the last zero the block
        // is 8 + 21 = 29 bytes.
        const DEVNAMES names{8, 17, 23, 0};
        std::memcpy(bytes, &names, sizeof(names));
        std::memcpy(bytes + sizeof(names), kTexts, sizeof(kTexts));
    }
};

CGlobalBlock MakeFallbackDevNames() {
    const FallbackDevNames fallback;
    return CGlobalBlock::CopyOf(fallback.bytes, sizeof(fallback.bytes));
}

// Whether block holds the program-made fallback's device names: no printer was ever chosen.
bool IsFallbackDevNames(const CGlobalBlock& block) {
    const LockedGlobal view(block);
    const FallbackDevNames fallback;
    // Size and content must both match; a block that differs in a single byte counts as a chosen
    // printer.
    return view && view.Size() == sizeof(fallback.bytes) &&
           std::memcmp(view.Get(), fallback.bytes, sizeof(fallback.bytes)) == 0;
}

}  // namespace

CPrinterSettings::CPrinterSettings() : m_name(kNoPrinterName) {}

CPrinterSettings::~CPrinterSettings() {
    RestoreAppPrinter();
    FreeBlocks();
}

// The source handle stays with its owner and the returned copy belongs to the caller. A handle
// that cannot be locked gives an empty block.
CGlobalBlock CPrinterSettings::CopyBlock(HGLOBAL block) {
    const LockedGlobal view(block);
    if (!view) return {};
    return CGlobalBlock::CopyOf(view.Get(), view.Size());
}

void CPrinterSettings::FreeBlocks() {
    m_devMode = {};
    m_devNames = {};
}

void CPrinterSettings::RefreshName() const {
    const LockedGlobal view(m_devMode);
    // The fallback keeps the document printable to a file, but it is no printer the user chose.
    if (IsFallbackDevNames(m_devNames)) {
        m_name = kNoPrinterName;
    } else if (const DEVMODEA* mode = DevModeIn(view)) {
        const char* name = reinterpret_cast<const char*>(mode->dmDeviceName);
        // A device name that fills its whole field may have no closing zero, so its length is
        // bounded by the field.
        m_name = CString(name, static_cast<int>(strnlen(name, sizeof(mode->dmDeviceName))));
    } else {
        m_name = kNoPrinterName;
    }
}

void CPrinterSettings::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        Store(ar);
        return;
    }
    // Everything that can throw on bad input or lack of memory runs on locals first, so a refused
    // stream leaves the current settings untouched.
    const std::vector<BYTE> devMode = ReadStoredBlock(ar, IsUsableDevMode);
    const std::vector<BYTE> devNames = ReadStoredBlock(ar, IsUsableDevNames);
    CGlobalBlock newDevMode = BlockOf(devMode);
    CGlobalBlock newDevNames = BlockOf(devNames);
    // A loaded document is no application's printer: the saved copies are forgotten.
    m_savedDevMode = {};
    m_savedDevNames = {};
    // With the flag cleared, a later RestoreAppPrinter hands nothing to the application.
    m_installed = 0;
    m_devMode = std::move(newDevMode);
    m_devNames = std::move(newDevNames);
    RefreshName();
}

void CPrinterSettings::Store(CArchive& ar) const {
    WriteStoredBlock(ar, m_devMode);
    WriteStoredBlock(ar, m_devNames);
}

// Returns true when the application's default printer was copied, and false when the made-up
// fallback took its place. The handles in pd remain the application's, hence the copies.
bool CPrinterSettings::InitDefault() {
    FreeBlocks();
    CWinApp* app = AfxGetApp();
    PRINTDLGA pd{};
    pd.lStructSize = sizeof(pd);
    if (app != nullptr && app->GetPrinterDeviceDefaults(&pd)) {
        m_devNames = CopyBlock(pd.hDevNames);
        m_devMode = CopyBlock(pd.hDevMode);
        RefreshName();
        return true;
    }
    m_devMode = MakeFallbackDevMode();
    m_devNames = MakeFallbackDevNames();
    return false;
}

const CString& CPrinterSettings::GetName() const {
    // The name is derived again on each call, so it follows the present blocks; the returned
    // reference shows the new text after a later refresh.
    RefreshName();
    return m_name;
}

void CPrinterSettings::SetCustomPaperSize(short width, short length) {
    const LockedGlobal view(m_devMode);
    DEVMODEA* mode = DevModeIn(view);
    if (mode == nullptr) return;
    mode->dmFields |= kCustomPaperFields;
    // The standard paper size and form name are cleared so that they do not contradict the width
    // and length given. Without a device mode the call changes nothing.
    mode->dmPaperSize = 0;
    mode->dmPaperWidth = width;
    mode->dmPaperLength = length;
    std::memset(mode->dmFormName, 0, sizeof(mode->dmFormName));
}

void CPrinterSettings::SetOrientation(short orientation) {
    const LockedGlobal view(m_devMode);
    DEVMODEA* mode = DevModeIn(view);
    if (mode == nullptr) return;
    mode->dmFields |= DM_ORIENTATION;
    mode->dmOrientation = orientation;
}

short CPrinterSettings::GetOrientation() {
    const LockedGlobal view(m_devMode);
    DEVMODEA* mode = DevModeIn(view);
    // Without a device mode the page is upright.
    if (mode == nullptr) return kPortrait;
    // Reading also marks the orientation as a field in use, so this call can alter the block that
    // is stored later.
    mode->dmFields |= DM_ORIENTATION;
    return mode->dmOrientation;
}

void CPrinterSettings::SelectAsAppPrinter() const {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return;
    // Installing twice keeps the first saved printer, the one to give back.
    if (m_installed == 0) {
        m_savedDevMode = {};
        m_savedDevNames = {};
        PRINTDLGA pd{};
        pd.lStructSize = sizeof(pd);
        // The copies must be made before SelectPrinter runs, because its last argument lets the
        // framework free the handles it held until then.
        if (app->GetPrinterDeviceDefaults(&pd)) {
            m_savedDevNames = CopyBlock(pd.hDevNames);
            m_savedDevMode = CopyBlock(pd.hDevMode);
        }
    }
    m_installed = 1;
    // The framework takes the copies over.
    app->SelectPrinter(CopyBlock(m_devNames.Get()).Release(), CopyBlock(m_devMode.Get()).Release(), TRUE);
}

void CPrinterSettings::RestoreAppPrinter() const {
    CWinApp* app = AfxGetApp();
    // Without a preceding selection the application's printer is left alone. The flag is cleared
    // below, so a second call, such as the destructor's, does not hand over the pair again.
    if (m_installed != 0 && app != nullptr) {
        // The framework takes the saved pair over.
        app->SelectPrinter(m_savedDevNames.Release(), m_savedDevMode.Release(), TRUE);
    }
    m_installed = 0;
    m_savedDevMode = {};
    m_savedDevNames = {};
}

// The caller keeps both handles; a null one leaves the matching block empty.
void CPrinterSettings::CopyFrom(HGLOBAL devMode, HGLOBAL devNames) {
    m_devMode = CopyBlock(devMode);
    m_devNames = CopyBlock(devNames);
    RefreshName();
}

// The copy is the caller's to keep or release, and changing it does not affect these settings.
CGlobalBlock CPrinterSettings::CopyDevMode() const {
    return CopyBlock(m_devMode.Get());
}

CGlobalBlock CPrinterSettings::CopyDevNames() const {
    return CopyBlock(m_devNames.Get());
}
