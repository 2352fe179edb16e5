// CKestraneApp: the program's one application object. InitInstance starts the program (GDI+,
// the command line, COM, the resource and memory check, the single-instance rule, OLE, the
// profile, the preferences, the document templates, the main frame, the file types, the shell
// command, the window placement and the QuickTime probe); ExitInstance undoes what start-up
// acquired. It also keeps the preferences (application defaults and the document-default
// flags, read from and written to the registry profile under the maker's key) and the
// attribute set of the attribute applicator, and answers what a new drawing asks of the
// application (CAppServices).
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include "app/QuickTime.h"
#include "app/ShellReportWindows.h"
#include "app/ViewTemplate.h"
#include "document/AppServices.h"
#include "document/Prompts.h"
#include "shapes/AttributeSet.h"
#include "ui/AboutDlg.h"
#include "ui/AttributeEditorDialogs.h"
#include "ui/CloneUnitsDialogs.h"
#include "ui/RenameDlg.h"
#include "view/ViewServices.h"

#include <cstdint>
#include <functional>

class CFileDialog;
class CKestraneDoc;
struct DrawingFileIdentity;
class CMainFrame;
class CSymbolLibraryDoc;
class CVxShape;

class CKestraneApp : public CWinApp, public CAppServices, public CViewServices {
public:
    CKestraneApp();
    ~CKestraneApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    // Opens a file for every route (dialog, recent files, command line, DDE, dropped files): a
    // path in quotes loses them; a missing or empty file is refused with "Failed to open
    // document."; a drawing already open is brought to the front; a symbol library opens through
    // its template; every other file becomes a drawing through the reader its identity chooses
    // (IdentifyDrawingFile: by its bytes, by its extension where they cannot tell). Null, after
    // one message naming the file, when nothing opened.
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override;
    // The Open dialog's types ("name|pattern|...||"): drawing files, each template's type,
    // stationery, Tolvane drawings, bitmaps, all files.
    CString GetOpenFilter() const;
    bool RunSaveAsDialog(CString& path, int& type, LPCSTR filter, LPCSTR title) override;
    bool RemoveLinksOnOpen() override;

    // False (after telling the user) when system resources or memory are too low to go on.
    bool CheckMemory() override;
    // "Untitled-1", "Untitled-2", ...: one counter for drawings and symbol libraries.
    CString GetNextUntitledName() override;
    // Hands the last number out again when it was the one given after `given` numbers.
    static void GiveBackUntitledNumber(int given);
    static int GetUntitledCount();
    bool IsDocumentOpen(const CDocument* pDoc) const;
    bool AnyDocumentOpen() const;
    // The attribute applicator's pick-up click on a shape, and the set it fills.
    void OnAttributeToolClick(CVxShape* pShape) override;
    CAttributeSet& GetAttributeSet() override { return m_attributeSet; }
    // The library of the active window, when that is a symbol library's.
    CSymbolLibraryDoc* GetActiveSymbolLibrary() const;
    // What the About box tells of the active document.
    CAboutDlg::DocumentFigures GetActiveDocumentFigures() const;
    // Whether QuickTime offers a picture importer (enables image export).
    bool CanImportPict() const override;
    // Find/Replace of the main frame lets a closing drawing view go.
    void OnDrawingViewClosing(IFindReplaceView* view) override;

    // Preferences: "ApplicationDefaults" and "DocumentDefaults" of the profile.
    void LoadApplicationDefaults();
    void SaveApplicationDefaults();
    void LoadDocumentDefaultFlags();
    // A category's data block: the byte image of an archive written by the category's
    // serializer, kept as the binary value category + "Data" of "DocumentDefaults". Reading
    // returns false when the block is absent; a damaged block raises the serializer's archive
    // exception.
    bool ReadDocumentDefaultBlock(LPCSTR lpszCategory, const std::function<void(CArchive&)>& serialize);
    void WriteDocumentDefaultBlock(LPCSTR lpszCategory, const std::function<void(CArchive&)>& serialize);
    // The same with the document's category serializers.
    bool LoadDocumentDefault(LPCSTR lpszCategory, CKestraneDoc* pDoc, DocumentDefaultSerializer serializer) override;
    void SaveDocumentDefault(LPCSTR lpszCategory, CKestraneDoc* pDoc, DocumentDefaultSerializer serializer);
    // Whether the "DocumentDefaults" value of this name is set (false for an unknown name).
    bool IsDocumentDefaultSet(LPCSTR lpszValueName) override;
    // Writes the fourteen "DocumentDefaults" values, "SnapToObject" from the document's snap
    // state, each set category followed by its data block taken from the document.
    void SaveDocumentDefaults(CKestraneDoc* pDoc);
    bool RunApplicationDefaultsDialog();
    // The New Document Defaults dialog on the active drawing; true when it was confirmed.
    bool RunDocumentDefaultsDialog(CKestraneDoc* pDoc);

    // File-type registration under HKEY_CLASSES_ROOT (verb bits: 1 open, 2 print and print-to,
    // 4 new-file entry).
    void RegisterDocumentType(CDocTemplate* pTemplate, int nIconIndex, UINT nVerbs, LPCSTR lpszDdeApp);
    void RegisterExtraDocumentType(UINT nIDDocString, int nIconIndex, UINT nVerbs, LPCSTR lpszDdeApp);

    // Clipboard format of "Kestrane Shape List".
    UINT m_nClipboardFormat = 0;

    // Application defaults, in the order of the profile.
    int32_t m_nWindowAtStartUp = 0;     // 0 new drawing, 1 Open dialog, anything else nothing
    int32_t m_bShowCursorPosition = 0;
    int32_t m_bToolDisplay = 0;          // remember which palettes were shown
    int32_t m_bToolSaveLocation = 0;     // remember the palettes' whole docking state
    int32_t m_bHideLineStyles = 0;
    int32_t m_bZoomLineWeights = 0;
    int32_t m_bCrossCursor = 1;
    int32_t m_bLinkedDimensions = 1;
    // Set at every start-up, never stored.
    int32_t m_bRemoveLinksOnOpen = 1;
    int32_t m_bClickClickDrawing = 1;

    // The fourteen "DocumentDefaults" values, in the profile's order.
    enum DocumentDefault {
        ddDimEndMarks, ddDimFormats, ddDimStandards, ddDrawAndPageSetup, ddFieldNames, ddFillPatternsColors,
        ddHideGridLines, ddHidePageBreaks, ddLineSettings, ddOpenAtCenter, ddScaleAndLayerSetup, ddShowRulers,
        ddSnapToObject, ddTextSettings, ddCount
    };
    static LPCSTR DocumentDefaultName(int nIndex);
    int32_t m_documentDefaults[ddCount] = {};

    CAttributeSet m_attributeSet;
    CImageList m_imageList13;  // bitmap 272, 13 pixels wide
    CImageList m_imageList7;   // bitmap 280, 7 pixels wide
    CMultiDocTemplate* m_pDrawingTemplate = nullptr;
    CMultiDocTemplate* m_pSymbolTemplate = nullptr;
    CViewTemplate m_viewTemplate;  // the report windows' menu and accelerators
    CShellReportWindows m_reportWindows{m_viewTemplate};

    // The Open dialog; the chosen file opens through OpenDocumentFile.
    afx_msg void OnFileOpen();
    afx_msg void OnFileNewDrawing();
    afx_msg void OnFileNewSymbolLibrary();
    // Enabled while there is a symbol-library template to make one.
    afx_msg void OnUpdateFileNewSymbolLibrary(CCmdUI* pCmdUI);
    afx_msg void OnFileCloseAll();
    afx_msg void OnUpdateFileCloseAll(CCmdUI* pCmdUI);
    afx_msg void OnSetDefaults();
    afx_msg void OnHelpManual();
    afx_msg void OnAppAbout();
    afx_msg void OnCrossCursor();
    afx_msg void OnUpdateCrossCursor(CCmdUI* pCmdUI);
    afx_msg void OnHideLineStyles();
    afx_msg void OnUpdateHideLineStyles(CCmdUI* pCmdUI);
    afx_msg void OnZoomLineWeights();
    afx_msg void OnUpdateZoomLineWeights(CCmdUI* pCmdUI);

    // The enumeration callback of the single-instance rule: raises a main frame of this program
    // whose title starts with the product name (lParam) and stops there.
    static BOOL CALLBACK FindRunningInstance(HWND hWnd, LPARAM lParam);

    // Applies the placement stored at the last close ("MainWindow"/"Placement"), or shows the
    // frame maximised when started normally without one; then paints it.
    void RestoreWindowPlacement(CWnd* pFrame);

private:
    // "Failed to open document." naming the file.
    static void ShowFailedToOpen(LPCSTR path);
    // The document already open from path, its window brought to the front; null when none is.
    CDocument* ActivateOpenDocument(LPCSTR path);
    // A new untitled drawing with no window yet, for a file to be read into; null when none was
    // made.
    CKestraneDoc* NewDrawingForFile();
    // The file at path, open in file, of that identity read into a new drawing, which gets its
    // window only once the file is read; null after one message naming the file, with nothing
    // left behind.
    CDocument* OpenDrawing(LPCSTR path, CFile& file, const DrawingFileIdentity& identity);

    // The services the drawing code asks of the shell, installed while the program runs.
    void InstallShellServices();
    void RemoveShellServices();
    // Hands the hide-line-styles and zoom-line-weights flags to the drawing code and the
    // show-cursor-position flag to the drawing views.
    void PublishDisplayPreferences() const;
    // Every open document of both templates gets hint 3 (attributes changed).
    void RefreshAllDocuments();

    HANDLE m_hInstanceMutex = nullptr;  // held for the life of the process
    CPrompts m_prompts;
    CRenameDlgPrompt m_renamePrompt;
    CAttributeEditorDialogs m_attributeEditors;
    CCloneUnitsDialogs m_cloneUnitsDialogs;
    mutable CQuickTime m_quickTime;
    bool m_bExporterAvailable = false;   // a QuickTime graphics exporter was found
    bool m_bComInitialized = false;
    bool m_bOleInitialized = false;

    DECLARE_MESSAGE_MAP()
};

inline CKestraneApp* GetKestraneApp() { return static_cast<CKestraneApp*>(AfxGetApp()); }
