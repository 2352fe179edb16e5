// CKestraneDoc: the drawing document. It owns everything a drawing is made of and is the one
// place through which shapes enter and leave it: the drawing model (layers, page grid, zoom,
// scales and units, current attributes) with the tables of its version document, the colour
// palette and the dash styles, and the dimension standard, formats and unit formatter. Its
// changes reach its views as update hints.
//
// A new drawing (OnNewDocument) takes the application's stored defaults category by category
// (through CAppServices), or the factory settings for a category without them and for every
// category while Alt is held. DeleteContents deletes the layers and the palette; the pattern,
// gradient and fill-item tables stay for the next fill.
#pragma once

#include "annotation/DimFormat.h"
#include "annotation/DimStandard.h"
#include "annotation/DimUnit.h"
#include "document/AppServices.h"
#include "document/DrawingModel.h"
#include "document/VersionDoc.h"
#include "shapes/DashTable.h"
#include "shapes/DrawingDocument.h"

#include <afxwin.h>

class CKestraneDoc : public CVersionDoc, public CDrawingModel, public CDrawingDocument {
    DECLARE_DYNCREATE(CKestraneDoc)

public:
    CKestraneDoc();
    ~CKestraneDoc() override;

    // Framework document life cycle.
    BOOL OnNewDocument() override;
    void DeleteContents() override;
    BOOL SaveModified() override;
    // The archive form (".kd4", stationery); both directions raise an archive exception for now.
    void Serialize(CArchive& ar) override;
    // A drawing window closes only after the save question, even when other windows show the
    // drawing; other windows (reports) follow the framework's rule.
    BOOL CanCloseFrame(CFrameWnd* pFrame) override;
    // The drawing closes with its last drawing view, whatever other windows of it remain.
    void OnChangedViewList() override;

    // Fills every member as a new drawing has it: the stored defaults unless factory is true
    // (Alt held at OnNewDocument), the factory settings otherwise. The document must be empty.
    void FillNewDocument(bool factory);
    // The printable page in points: the application's printer page when it has one, else
    // 558 x 805.
    SIZE GetPrinterPageSize() const;

    // Drawing-model hooks.
    void UpdateViews(LPARAM hint, CObject* pHint) override;
    void SetModified() override;
    int ShowMessage(UINT stringId, UINT type, LPCSTR argument) override;
    BOOL AskLayerName(CString& name) override;
    CString GetDocumentTitle() const override;
    void UpdateFrameTitles() override;
    void ApplyUnitsToDimensions(const ScaleUnitsSettings& settings) override;
    CString LoadText(UINT stringId) const override;

    // What the drawing context reads.
    HPALETTE GetPaletteHandle() const override;
    int GetPackedItemCount() const override;
    const CPackedItem* GetPackedItem(int i) const override;
    CPackedDIB* GetPatternEntry(int i) const override;
    const uint8_t* GetDashTable() const override { return &m_dashTable[0][0]; }
    bool GetHideFills() const override { return m_hideFills != 0; }
    BOOL GetPackedItemBitmap(int i, CGdiObject& object, int argument) const override;

    // The document-defaults categories: each stores or loads, by the archive's direction, the
    // settings of its category (the application keeps them as the category's data block).
    // Loading reads the whole block before it changes the document: a damaged block raises the
    // archive exception and leaves the document as it was.
    void SerializeDimEndMarksDefaults(CArchive& ar);
    void SerializeDimFormatsDefaults(CArchive& ar);
    void SerializeDimStandardsDefaults(CArchive& ar);
    void SerializeDrawAndPageSetupDefaults(CArchive& ar);
    void SerializeFieldNamesDefaults(CArchive& ar);
    void SerializeFillPatternsColorsDefaults(CArchive& ar);
    void SerializeLineSettingsDefaults(CArchive& ar);
    void SerializeScaleAndLayerSetupDefaults(CArchive& ar);
    void SerializeTextSettingsDefaults(CArchive& ar);

    // Factory settings, one area each.
    void MakeFactoryPalette();
    void MakeFactoryPatterns();
    void MakeFactoryGradients();
    void MakeFactoryFillItems();
    void MakeFactoryFieldNames();
    void MakeFactoryDashTable();
    void MakeFactoryLayerAndUnits();
    void MakeFactoryPage();

    CDimUnit m_dimUnit;
    DimStandard m_dimStandard;
    DimFormat m_dimFormats[3];
    CPalette m_palette;
    uint8_t m_dashTable[kDashPatternCount][kDashPatternSize] = {};
    int32_t m_printRegistrationMarks = 0;

    // String ids of the texts a new drawing uses.
    enum : UINT { kStrFirstFieldName = 674 };

protected:
    // Tells the user that the stored defaults of a category could not be applied (a damaged
    // block raises the archive exception); the new drawing takes the factory settings for it.
    virtual void ReportDamagedDefault(LPCSTR category, CException* e);

private:
    // Set once a drawing view has shown the document: its last one closes the document.
    bool m_hadDrawingView = false;

    // Loads a category when its flag is set; false when not set, not stored or damaged (after
    // the report). The category's part of the document is unchanged unless it loaded.
    bool LoadDefault(LPCSTR category, DocumentDefaultSerializer serializer);
};

// The drawing the user works on: the main window's active frame's document when it is a
// drawing, else null.
CKestraneDoc* GetActiveKestraneDoc();
