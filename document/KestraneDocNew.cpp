// The drawing document's life cycle: a new drawing filled from the stored defaults or the
// factory settings, emptying, and the questions asked when its windows close.
#include "document/AppServices.h"
#include "document/DocumentDefaults.h"
#include "document/EditValue.h"
#include "document/KestraneDoc.h"

#include "document/FactoryDefaults.h"
#include "document/Prompts.h"
#include "platform/input/KeyState.h"
#include "resources/resource.h"
#include "shapes/BitmapUtilities.h"
#include "shapes/DashTable.h"
#include "shapes/PackedDIB.h"
#include "shapes/PackedItem.h"

#include <array>
#include <cstring>

namespace {

// The factory patterns never change: their hashes are made once per process rather than by
// building 71 bitmaps for every new drawing.
const std::array<int32_t, kFactoryPatternCount>& FactoryPatternHashes() {
    static const std::array<int32_t, kFactoryPatternCount> hashes = [] {
        std::array<int32_t, kFactoryPatternCount> values{};
        for (int i = 0; i < kFactoryPatternCount; ++i) {
            CPackedDIB pattern;
            pattern.CopyFrom(MakeFactoryPatternBlock(i).Get());
            HBITMAP bitmap = pattern.CreateBitmap();
            values[static_cast<size_t>(i)] = HashBitmapBits(bitmap);
            if (bitmap != nullptr) ::DeleteObject(bitmap);
        }
        return values;
    }();
    return hashes;
}

constexpr SIZE kFallbackPageSize{558, 805};

// Classes of the application and view layers, known here by name only. Their names are looked
// for along the object's own class chain: only serial classes are registered by name.
bool IsKindOfNamed(const CObject* object, LPCSTR className) {
    if (object == nullptr) return false;
    for (const CRuntimeClass* c = object->GetRuntimeClass(); c != nullptr; c = c->m_pBaseClass) {
        if (std::strcmp(c->m_lpszClassName, className) == 0) return true;
    }
    return false;
}

bool IsDefaultSet(LPCSTR valueName) {
    CAppServices* services = CAppServices::Installed();
    if (services == nullptr) return std::strcmp(valueName, "SnapToObject") == 0;
    return services->IsDocumentDefaultSet(valueName);
}

// The factory settings, one area each.

void MakeFactoryLayerAndUnits(CKestraneDoc& doc) {
    doc.DeleteAllLayers();
    EditValue(
        doc, [](UnitsSettings& units) { units.m_scaleIndex = ScaleUnitsSettings::kDefaultScaleIndex; },
        CKestraneDoc::kUnmarked);
    CString pattern;
    pattern.LoadString(IDS_LAYER_NAME);
    auto* layer = new CLayer;
    CString name;
    name.Format(pattern.GetString(), 1);
    layer->SetName(name);
    layer->SetScaleIndex(ScaleUnitsSettings::kDefaultScaleIndex);
    layer->SetGridStep(3);
    doc.AppendLayer(layer);
    doc.SetReadActiveLayer(0);

    ScaleUnitsSettings r;
    r.unitsCode = 1;
    r.hideMetricUnits = 1;
    r.angleUnits = 0;
    r.linearPlaces = 2;
    r.angularPlaces = 1;
    r.scaleIndex = ScaleUnitsSettings::kDefaultScaleIndex;
    doc.SetScaleAndUnits(r);
}

void MakeFactoryFieldNames(CKestraneDoc& doc) {
    FieldNames names;
    for (UINT i = 0; i < 5; ++i) names.m_fieldNames[i].LoadString(IDS_FIELD_NAME_FIRST + i);
    doc.SetFieldNames(names, CKestraneDoc::kUnmarked);
}

void MakeFactoryPalette(CKestraneDoc& doc) {
    CPalette palette;
    CreateFactoryPalette(palette);
    doc.SetPalette(static_cast<HPALETTE>(palette.Detach()), CKestraneDoc::kUnmarked);
}

void MakeFactoryPatterns(CKestraneDoc& doc) {
    CFillTables& fills = doc.GetFillTables();
    for (int i = 0; i < kFactoryPatternCount; ++i) {
        fills.ReplacePattern(i, MakeFactoryPatternBlock(i).Get(), FactoryPatternHashes()[static_cast<size_t>(i)]);
    }
    fills.SetPatternCount(kFactoryPatternCount);
}

void MakeFactoryGradients(CKestraneDoc& doc) {
    CFillTables& fills = doc.GetFillTables();
    for (int i = 0; i < kFactoryGradientCount; ++i) MakeFactoryGradient(i, fills.GetGradientTable()[i]);
    fills.SetGradientCount(kFactoryGradientCount);
}

void MakeFactoryFillItems(CKestraneDoc& doc) {
    for (int i = 0; i < kFactoryPatternCount; ++i) {
        CPackedItem item;
        item.m_kind = CPackedItem::kPattern;
        item.m_target = &doc.GetPatternTable()[i];
        doc.AddPackedItem(item);
    }
    for (int i = 0; i < kFactoryGradientCount; ++i) {
        CPackedItem item;
        item.m_kind = CPackedItem::kGradient;
        item.m_target = &doc.GetGradientTable()[i];
        doc.AddPackedItem(item);
    }
}

void MakeFactoryDashTable(CKestraneDoc& doc) { doc.SetDashTable(DefaultDashTable(), CKestraneDoc::kUnmarked); }

void MakeFactoryPage(CKestraneDoc& doc) {
    doc.EditPrinterSettings([](CPrinterSettings& printer) { printer.InitDefault(); }, CKestraneDoc::kUnmarked);
    const SIZE pageSize = doc.GetPrinterPageSize();
    EditValue(
        doc,
        [&](PageSetup& page) {
            page.m_pageSize = pageSize;
            page.m_pageCount = {1, 1};
            page.m_pageOrderAcross = 0;
            page.m_printLastPageFirst = 0;
        },
        CKestraneDoc::kUnmarked);
}

// Loads a category when its flag is set; false when not set, not stored or damaged (after the
// report).
bool LoadDefault(CKestraneDoc& doc, LPCSTR category, DocumentDefaultSerializer serializer) {
    CAppServices* services = CAppServices::Installed();
    if (services == nullptr || !services->IsDocumentDefaultSet(category)) return false;
    // A stored block that cannot be applied must not keep the user from making drawings: it is
    // reported and the category takes the factory settings.
    try {
        return services->LoadDocumentDefault(category, &doc, serializer);
    } catch (CException* e) {
        // The report names the stored block, so that the user can tell which default is damaged.
        if (auto* archiveError = dynamic_cast<CArchiveException*>(e); archiveError != nullptr) {
            archiveError->m_strFileName.Format("DocumentDefaults\\%sData", category);
        }
        CPrompts::Current().ReportError(*e, MB_OK | MB_ICONEXCLAMATION);
        e->Delete();
    }
    return false;
}

}  // namespace

BOOL CKestraneDoc::OnNewDocument() {
    CAppServices* services = CAppServices::Installed();
    if (services != nullptr && !services->CheckMemory()) return FALSE;
    if (!CDocument::OnNewDocument()) return FALSE;
    if (services != nullptr) SetTitle(services->GetNextUntitledName().GetString());
    FillNewDocument(IsKeyDownNow(VK_MENU));
    return TRUE;
}

// The category's part of the document is unchanged unless it loaded.
void CKestraneDoc::FillNewDocument(bool factory) {
    // Scale, units and layers. A block of a later layout loads nothing: the factory layer then.
    if (factory || !LoadDefault(*this, "ScaleAndLayerSetup", &SerializeScaleAndLayerSetupDefaults) ||
        GetLayerCount() == 0) {
        MakeFactoryLayerAndUnits(*this);
    } else {
        ScaleUnitsSettings r;
        r.unitsCode = m_units.m_unitsCode;
        r.hideMetricUnits = m_units.m_hideMetricUnits;
        r.angleUnits = m_units.m_angleSnap.m_angleUnits;
        r.linearPlaces = m_units.m_linearPlaces;
        r.angularPlaces = m_units.m_angularPlaces;
        r.scaleIndex = m_units.m_scaleIndex;
        r.customRatio = &m_units.m_customRatio;
        SetScaleAndUnits(r);
    }

    if (factory || !LoadDefault(*this, "FieldNames", &SerializeFieldNamesDefaults)) MakeFactoryFieldNames(*this);

    // Dimensions: the standard and formats stay as the units left them unless stored ones apply.
    if (factory) {
        m_attributes.m_dimEndMarks[0] = m_attributes.m_dimEndMarks[1] = 6;
    } else {
        LoadDefault(*this, "DimStandards", &SerializeDimStandardsDefaults);
        LoadDefault(*this, "DimFormats", &SerializeDimFormatsDefaults);
        if (!LoadDefault(*this, "DimEndMarks", &SerializeDimEndMarksDefaults)) {
            m_attributes.m_dimEndMarks[0] = m_attributes.m_dimEndMarks[1] = 6;
        }
    }

    // Fills. The stored palette and patterns bring no gradients with them: the factory ones
    // complete the set, so that the palettes offer every pattern and gradient in either case.
    GetFillTables().TruncateItems(0);
    if (factory || !LoadDefault(*this, "FillPatternsColors", &SerializeFillPatternsColorsDefaults)) {
        MakeFactoryPalette(*this);
        MakeFactoryPatterns(*this);
        m_attributes.m_fill = FillModel(kKindColor, 0x01000000);
    }
    MakeFactoryGradients(*this);
    MakeFactoryFillItems(*this);

    if (factory || !LoadDefault(*this, "LineSettings", &SerializeLineSettingsDefaults)) {
        MakeFactoryDashTable(*this);
    }

    // Display.
    m_display.m_hideFills = 0;
    m_display.m_hideText = 0;
    m_display.m_hidePageBreaks = !factory && IsDefaultSet("HidePageBreaks") ? 1 : 0;
    m_display.m_hideGridLines = !factory && IsDefaultSet("HideGridLines") ? 1 : 0;
    m_display.m_showRulers = !factory && IsDefaultSet("ShowRulers") ? 1 : 0;
    m_display.m_standardRulers = 0;
    m_display.m_snapToObject = factory || IsDefaultSet("SnapToObject") ? 1 : 0;
    m_zoom.m_zoomShift = 0;
    m_zoom.m_prevZoomShift = 0;
    m_zoom.m_zoomFactor = 0.0;
    m_zoom.m_prevZoomFactor = 0.0;
    m_zoom.m_prevScrollPos = {0, 0};

    if (factory || !LoadDefault(*this, "DrawAndPageSetup", &SerializeDrawAndPageSetupDefaults)) {
        MakeFactoryPage(*this);
    }

    m_display.m_zeroPoint = LongPoint{0, 0};
    if (!factory) LoadDefault(*this, "TextSettings", &SerializeTextSettingsDefaults);
    SetModifiedFlag(FALSE);
}

// The printable page in points of the drawing's printer (installed as the application's printer
// while it is measured), else 558 x 805.
SIZE CKestraneDoc::GetPrinterPageSize() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return kFallbackPageSize;
    m_printerSettings.SelectAsAppPrinter();
    SIZE size = kFallbackPageSize;
    PRINTDLGA pd{};
    pd.lStructSize = sizeof(pd);
    CDC dc;
    if (app->GetPrinterDeviceDefaults(&pd) && app->CreatePrinterDC(dc)) {
        size = {::MulDiv(dc.GetDeviceCaps(HORZSIZE), 720, 254), ::MulDiv(dc.GetDeviceCaps(VERTSIZE), 720, 254)};
    }
    m_printerSettings.RestoreAppPrinter();
    return size;
}

void CKestraneDoc::DeleteContents() {
    DeleteAllLayers();
    m_reports.DeleteAll();
    m_savedViews.DeleteAll();
    m_palette.DeleteObject();
    m_keptViewSettings.reset();
}

BOOL CKestraneDoc::SaveModified() {
    UpdateAllViews(nullptr, kHintEndPending, nullptr);
    return CVersionDoc::SaveModified();
}

BOOL CKestraneDoc::CanCloseFrame(CFrameWnd* pFrame) {
    if (IsKindOfNamed(pFrame, "CChildFrame")) return SaveModified();
    return CVersionDoc::CanCloseFrame(pFrame);
}

void CKestraneDoc::OnChangedViewList() {
    for (POSITION pos = GetFirstViewPosition(); pos != nullptr;) {
        if (IsKindOfNamed(GetNextView(pos), "CKestraneView")) {
            m_hadDrawingView = true;
            CVersionDoc::OnChangedViewList();
            return;
        }
    }
    // The last drawing view went: the drawing closes, whatever report windows of it remain.
    if (m_hadDrawingView && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    CVersionDoc::OnChangedViewList();
}
