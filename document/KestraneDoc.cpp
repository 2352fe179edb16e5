#include "document/KestraneDoc.h"

#include "document/Prompts.h"
#include "document/ScaleTables.h"
#include "resources/shell_resource.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CKestraneDoc, CVersionDoc)

CKestraneDoc::CKestraneDoc() {
    // The tables are filled by a new document or a reader; these are their counts.
    m_patternCount = 71;
    m_gradientCount = 8;
    m_units.m_angleSnap.Rebuild();
}

CKestraneDoc::~CKestraneDoc() {
    // Layers go before the tables their shapes refer to; the reports and saved views go with
    // their lists.
    DeleteAllLayers();
}

CString CKestraneDoc::LoadText(UINT stringId) {
    CString text;
    text.LoadString(stringId);
    return text;
}

int CKestraneDoc::ShowMessage(UINT stringId, UINT type, LPCSTR argument) {
    return CPrompts::Current().ShowMessage(stringId, type, argument);
}

void CKestraneDoc::Beep() const { CPrompts::Current().Beep(MB_OK); }

void CKestraneDoc::ApplyUnitsToDimensions(const ScaleUnitsSettings& settings) {
    if (settings.standard != nullptr) {
        m_dims.m_dimStandard.Copy(*settings.standard);
    } else {
        m_dims.m_dimStandard.Init(::IsEnglishUnits(settings.unitsCode) ? 0 : 1);
    }
    const CLayer* layer = GetActiveLayer();
    m_dims.m_dimUnit.scaleIndex = layer != nullptr ? layer->m_scaleIndex : m_units.m_scaleIndex;
    m_dims.m_dimUnit.SetUnits(static_cast<int16_t>(settings.unitsCode), settings.hideMetricUnits,
                              static_cast<int16_t>(settings.linearPlaces), m_units.m_resolution,
                              static_cast<int16_t>(settings.angleUnits), static_cast<int16_t>(settings.angularPlaces));
    for (int16_t type = 0; type < 3; ++type) m_dims.m_dimFormats[type].InitForType(type, m_dims.m_dimStandard.unitKind);
}

void CKestraneDoc::SetDashTable(const uint8_t* table, Marking marking) {
    std::memcpy(m_dashTable, table, sizeof(m_dashTable));
    Mark(marking);
}

void CKestraneDoc::Mark(Marking marking) {
    if (marking == kModified) SetModifiedFlag(TRUE);
}

HPALETTE CKestraneDoc::GetPaletteHandle() const {
    return static_cast<HPALETTE>(m_palette.GetSafeHandle());
}

CKestraneDoc* GetActiveKestraneDoc() {
    auto* mainFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (mainFrame == nullptr) return nullptr;
    CFrameWnd* frame = mainFrame->GetActiveFrame();
    CDocument* doc = frame != nullptr ? frame->GetActiveDocument() : nullptr;
    return doc != nullptr && doc->IsKindOf(RUNTIME_CLASS(CKestraneDoc)) ? static_cast<CKestraneDoc*>(doc) : nullptr;
}
