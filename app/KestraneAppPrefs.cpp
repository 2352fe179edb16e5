// The application's preferences in the registry profile: "ApplicationDefaults" (how the program
// starts and behaves) and "DocumentDefaults" (which settings a new drawing takes from a stored
// copy). Values are read once at start-up and written only when a preferences dialog is
// confirmed.
#include "app/ApplicationDefaultsDlg.h"
#include "app/DocDefaultsDlg.h"
#include "app/KestraneApp.h"
#include "document/KestraneDoc.h"
#include "shapes/DrawingPreferences.h"
#include "view/ViewPreferences.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace {

// These section names and the value names used below are where users' stored settings live.
// Changing one makes the program read its defaults instead of what was saved.
constexpr char kApplicationDefaults[] = "ApplicationDefaults";
constexpr char kDocumentDefaults[] = "DocumentDefaults";
constexpr UINT kArchiveBufferSize = 4096;
// Growth step of the memory file that collects a block, so its buffer may end up larger than the
// content.
constexpr UINT kGrowBytes = 1024;

// Indexed by the DocumentDefault enum, as is the serializer table below, so all three must change
// together. An entry short would leave a null pointer that the name comparison in
// IsDocumentDefaultSet would then read. Each string is also the stem of the category's block name:
// "LineSettings" keeps its data in "LineSettingsData".
constexpr LPCSTR kDocumentDefaultNames[CKestraneApp::ddCount] = {
    "DimEndMarks", "DimFormats", "DimStandards", "DrawAndPageSetup", "FieldNames", "FillPatternsColors",
    "HideGridLines", "HidePageBreaks", "LineSettings", "OpenAtCenter", "ScaleAndLayerSetup", "ShowRulers",
    "SnapToObject", "TextSettings",
};

// The serializer of each "DocumentDefaults" category that keeps a data block; null for the
// display switches and "SnapToObject", whose value is the whole setting.
constexpr DocumentDefaultSerializer kDocumentDefaultSerializers[CKestraneApp::ddCount] = {
    &SerializeDimEndMarksDefaults,
    &SerializeDimFormatsDefaults,
    &SerializeDimStandardsDefaults,
    &SerializeDrawAndPageSetupDefaults,
    &SerializeFieldNamesDefaults,
    &SerializeFillPatternsColorsDefaults,
    nullptr,
    nullptr,
    &SerializeLineSettingsDefaults,
    nullptr,
    &SerializeScaleAndLayerSetupDefaults,
    nullptr,
    nullptr,
    &SerializeTextSettingsDefaults,
};

}  // namespace

// Copies the members one way into the shared preference objects, any nonzero value counting as
// true. It has to run after the members change, or the shared objects keep the old settings.
void CKestraneApp::PublishDisplayPreferences() const {
    DrawingPreferences& prefs = DrawingPreferences::Current();
    prefs.hideLineStyles = m_bHideLineStyles != 0;
    prefs.zoomLineWeights = m_bZoomLineWeights != 0;
    ViewPreferences::Current().showCursorPosition = m_bShowCursorPosition != 0;
    ViewPreferences::Current().crossCursor = m_bCrossCursor != 0;
}

// The range check guards the table: ddCount itself and negative indexes give null.
LPCSTR CKestraneApp::DocumentDefaultName(int nIndex) {
    return nIndex >= 0 && nIndex < ddCount ? kDocumentDefaultNames[nIndex] : nullptr;
}

// The last argument of each read applies when the value is absent, so on an empty profile the
// cross cursor and linked dimensions start on and the other stored settings start at 0. Publishing
// comes last because it passes on the values just read.
void CKestraneApp::LoadApplicationDefaults() {
    m_bCrossCursor = static_cast<int32_t>(GetProfileInt(kApplicationDefaults, "CrossCursor", 1));
    m_nWindowAtStartUp = static_cast<int32_t>(GetProfileInt(kApplicationDefaults, "WindowAtStartUp", 0));
    m_bHideLineStyles = static_cast<int32_t>(GetProfileInt(kApplicationDefaults, "HideLineStyles", 0));
    m_bShowCursorPosition = static_cast<int32_t>(GetProfileInt(kApplicationDefaults, "ShowCursorPosition", 0));
    m_bToolDisplay = static_cast<int32_t>(GetProfileInt(kApplicationDefaults, "ToolDisplay", 0));
    m_bToolSaveLocation = static_cast<int32_t>(GetProfileInt(kApplicationDefaults, "ToolSaveLocation", 0));
    m_bZoomLineWeights = static_cast<int32_t>(GetProfileInt(kApplicationDefaults, "ZoomLineWeights", 0));
    m_bLinkedDimensions = static_cast<int32_t>(GetProfileInt(kApplicationDefaults, "LinkedDimensions", 1));
    m_bRemoveLinksOnOpen = 1;
    m_bClickClickDrawing = 1;
    PublishDisplayPreferences();
}

// The value names must match those in LoadApplicationDefaults letter for letter, since nothing
// else ties the two lists together.
void CKestraneApp::SaveApplicationDefaults() {
    WriteProfileInt(kApplicationDefaults, "CrossCursor", m_bCrossCursor);
    WriteProfileInt(kApplicationDefaults, "WindowAtStartUp", m_nWindowAtStartUp);
    WriteProfileInt(kApplicationDefaults, "HideLineStyles", m_bHideLineStyles);
    WriteProfileInt(kApplicationDefaults, "ShowCursorPosition", m_bShowCursorPosition);
    WriteProfileInt(kApplicationDefaults, "ToolDisplay", m_bToolDisplay);
    WriteProfileInt(kApplicationDefaults, "ToolSaveLocation", m_bToolSaveLocation);
    WriteProfileInt(kApplicationDefaults, "ZoomLineWeights", m_bZoomLineWeights);
    WriteProfileInt(kApplicationDefaults, "LinkedDimensions", m_bLinkedDimensions);
}

void CKestraneApp::LoadDocumentDefaultFlags() {
    for (int i = 0; i < ddCount; ++i) {
        // With an empty profile only SnapToObject, index 12, starts as 1; the other thirteen start
        // as 0.
        const int nDefault = i == ddSnapToObject ? 1 : 0;
        m_documentDefaults[i] = static_cast<int32_t>(GetProfileInt(kDocumentDefaults, kDocumentDefaultNames[i], nDefault));
    }
}

// Does not look at the category's flag. A block stays in the profile after its flag is cleared, so
// a caller that cares must ask IsDocumentDefaultSet first.
bool CKestraneApp::ReadDocumentDefaultBlock(LPCSTR lpszCategory, const std::function<void(CArchive&)>& serialize) {
    CString valueName(lpszCategory);
    valueName += "Data";
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!GetProfileBinary(kDocumentDefaults, valueName.GetString(), &pData, &nBytes) || pData == nullptr) {
        delete[] pData;
        return false;
    }
    // The bytes are freed whatever the serializer throws.
    std::unique_ptr<BYTE[]> bytes(pData);
    // The memory file borrows the buffer without owning it. Declaring the owner first means the
    // archive and the file are destroyed before the bytes are freed.
    CMemFile file(bytes.get(), nBytes);
    CArchive ar(&file, CArchive::load, kArchiveBufferSize);
    serialize(ar);
    ar.Close();
    return true;
}

// The block is built wholly in memory first, so a serializer that throws leaves the stored block
// as it was.
void CKestraneApp::WriteDocumentDefaultBlock(LPCSTR lpszCategory, const std::function<void(CArchive&)>& serialize) {
    CMemFile file(kGrowBytes);
    {
        CArchive ar(&file, CArchive::store, kArchiveBufferSize);
        serialize(ar);
        // Closing flushes what the archive still buffers; the length taken below would otherwise
        // miss the tail of the block.
        ar.Close();
    }
    const UINT nBytes = static_cast<UINT>(file.GetLength());
    // Detach passes ownership of the buffer to this function. CMemFile allocates with malloc,
    // hence free rather than delete[].
    BYTE* pBytes = file.Detach();
    CString valueName(lpszCategory);
    valueName += "Data";
    WriteProfileBinary(kDocumentDefaults, valueName.GetString(), pBytes, nBytes);
    std::free(pBytes);
}

bool CKestraneApp::RunApplicationDefaultsDialog() {
    // The View menu's Show Cursor Position changes the published preference directly.
    m_bShowCursorPosition = ViewPreferences::Current().showCursorPosition ? 1 : 0;
    // The dialog edits copies, so cancelling leaves the settings, the published preferences and
    // the profile as they are.
    CApplicationDefaultsDlg dlg;
    dlg.m_bCrossCursor = m_bCrossCursor;
    dlg.m_nWindowAtStartUp = m_nWindowAtStartUp;
    dlg.m_bHideLineStyles = m_bHideLineStyles;
    dlg.m_bShowCursorPosition = m_bShowCursorPosition;
    dlg.m_bToolDisplay = m_bToolDisplay;
    dlg.m_bToolSaveLocation = m_bToolSaveLocation;
    dlg.m_bZoomLineWeights = m_bZoomLineWeights;
    dlg.m_bLinkedDimensions = m_bLinkedDimensions;
    dlg.m_bRemoveLinksOnOpen = m_bRemoveLinksOnOpen;
    if (dlg.DoModal() != IDOK) return false;
    m_bCrossCursor = dlg.m_bCrossCursor;
    m_nWindowAtStartUp = dlg.m_nWindowAtStartUp;
    m_bHideLineStyles = dlg.m_bHideLineStyles;
    m_bShowCursorPosition = dlg.m_bShowCursorPosition;
    m_bToolDisplay = dlg.m_bToolDisplay;
    m_bToolSaveLocation = dlg.m_bToolSaveLocation;
    m_bZoomLineWeights = dlg.m_bZoomLineWeights;
    m_bLinkedDimensions = dlg.m_bLinkedDimensions;
    // Lasts for this run only, because SaveApplicationDefaults does not write it and the next load
    // sets it back to 1.
    m_bRemoveLinksOnOpen = dlg.m_bRemoveLinksOnOpen;
    PublishDisplayPreferences();
    SaveApplicationDefaults();
    return true;
}

// The serializer is called before this returns, so capturing the raw document pointer is enough.
// The document must not be null when a block exists.
bool CKestraneApp::LoadDocumentDefault(LPCSTR lpszCategory, CKestraneDoc* pDoc, DocumentDefaultSerializer serializer) {
    return ReadDocumentDefaultBlock(lpszCategory, [pDoc, serializer](CArchive& ar) { serializer(*pDoc, ar); });
}

void CKestraneApp::SaveDocumentDefault(LPCSTR lpszCategory, CKestraneDoc* pDoc, DocumentDefaultSerializer serializer) {
    WriteDocumentDefaultBlock(lpszCategory, [pDoc, serializer](CArchive& ar) { serializer(*pDoc, ar); });
}

// Answers from the flags in memory, not the profile, and compares names with case.
bool CKestraneApp::IsDocumentDefaultSet(LPCSTR lpszValueName) {
    if (lpszValueName == nullptr) return false;
    for (int i = 0; i < ddCount; ++i) {
        if (std::strcmp(kDocumentDefaultNames[i], lpszValueName) == 0) return m_documentDefaults[i] != 0;
    }
    return false;
}

void CKestraneApp::SaveDocumentDefaults(CKestraneDoc* pDoc) {
    for (int i = 0; i < ddCount; ++i) {
        // For snap the document's current state is stored and the flag in memory is passed over.
        if (i == ddSnapToObject) {
            WriteProfileInt(kDocumentDefaults, kDocumentDefaultNames[i],
                            pDoc->GetDisplaySettings().m_snapToObject ? 1 : 0);
            continue;
        }
        WriteProfileInt(kDocumentDefaults, kDocumentDefaultNames[i], m_documentDefaults[i]);
        // Every set category is saved again, not just those newly ticked. If LineSettings was set
        // earlier and only TextSettings is ticked now, both blocks are taken from this document.
        if (m_documentDefaults[i] != 0 && kDocumentDefaultSerializers[i] != nullptr) {
            SaveDocumentDefault(kDocumentDefaultNames[i], pDoc, kDocumentDefaultSerializers[i]);
        }
    }
}

// Only the four display switches are filled in from the current flags; the ten category ticks are
// not, so the dialog does not show which categories are already set. The document is read once the
// dialog is confirmed and must not be null.
bool CKestraneApp::RunDocumentDefaultsDialog(CKestraneDoc* pDoc) {
    CDocDefaultsDlg dlg;
    dlg.m_bHideGridLines = m_documentDefaults[ddHideGridLines];
    dlg.m_bHidePageBreaks = m_documentDefaults[ddHidePageBreaks];
    dlg.m_bOpenAtCenter = m_documentDefaults[ddOpenAtCenter];
    dlg.m_bShowRulers = m_documentDefaults[ddShowRulers];
    if (dlg.DoModal() != IDOK) return false;
    // A ticked category is set from now on; the dialog never clears one.
    const std::pair<int, int> ticks[] = {
        {ddDimEndMarks, dlg.m_bDimEndMarks},         {ddDimFormats, dlg.m_bDimFormats},
        {ddDimStandards, dlg.m_bDimStandards},       {ddDrawAndPageSetup, dlg.m_bDrawAndPageSetup},
        {ddFieldNames, dlg.m_bFieldNames},           {ddFillPatternsColors, dlg.m_bFillPatternsColors},
        {ddLineSettings, dlg.m_bLineSettings},       {ddScaleAndLayerSetup, dlg.m_bScaleAndLayerSetup},
        {ddSnapToObject, dlg.m_bSnapToObject},       {ddTextSettings, dlg.m_bTextSettings},
    };
    for (const auto& [index, ticked] : ticks) {
        if (ticked) m_documentDefaults[index] = 1;
    }
    // Unlike the ticks, the display switches are copied as they stand, so unticking one returns it
    // to 0.
    m_documentDefaults[ddHideGridLines] = dlg.m_bHideGridLines;
    m_documentDefaults[ddHidePageBreaks] = dlg.m_bHidePageBreaks;
    m_documentDefaults[ddOpenAtCenter] = dlg.m_bOpenAtCenter;
    m_documentDefaults[ddShowRulers] = dlg.m_bShowRulers;
    // Must follow the updates above, since it writes the flags and chooses the blocks from them.
    SaveDocumentDefaults(pDoc);
    return true;
}
