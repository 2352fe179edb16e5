// CImageCommands: pictures in and out of one drawing view: Import Image (any format FreeImage
// reads) at the last click, its folder remembered in "Settings"/"ImageImportFolder"; Import
// (Windows bitmaps and TIFF images) at the origin; files dropped on the view (TIFF images and
// Windows bitmaps at the snapped drop point; a drawing file opens as File > Open opens it); and
// Export File. Every route reads its file through ReadImageFile, which tells what it is by its
// bytes; the group only places the picture. None of them records an undo step. Each new shape
// ends selected alone, and an imported one placed out of sight is scrolled into view; pictures
// larger than 32767 drawing units a side, or reaching past the drawing's coordinates from where
// they are to start, are not added: Import and a drop refuse them from the file's header, before
// its pixels are read. A file that Import, Import Image or a drop refuses (no picture, its rows
// past the file's end, too large, not loading) is named in one message, a picture with no room
// where it is to start in words that say so; a TIFF image is refused in its own words.
// The group does not own its view: the view owns its groups.
#pragma once

#include "document/formats/ImageFileRead.h"
#include "document/formats/ReadOutcome.h"
#include "shapes/LongPoint.h"

#include <afxwin.h>

class CEditingContext;
class IDrawingWindow;
class IScrollingWindow;
class IToolRunner;
class CSnapper;

class CImageCommands : public CCmdTarget {
public:
    CImageCommands(IDrawingWindow& window, IScrollingWindow& scrolling, IToolRunner& tools, CEditingContext& edit,
                   CSnapper& snapper)
        : m_window(window), m_scrolling(scrolling), m_tools(tools), m_edit(edit), m_snapper(snapper) {}

    afx_msg void OnImportImage();
    afx_msg void OnImportBitmap();
    afx_msg void OnExportFile();
    // Export File is enabled while an image exporter exists (FreeImage's always does).
    afx_msg void OnUpdateExport(CCmdUI* pCmdUI);
    // The files of a drop on the view (the view hands its window message over); the drop is
    // given back to the shell.
    void DropFiles(HDROP hDropInfo);

    // A bitmap shape of bitmap (taken over; deleted when no shape is made) with its top-left
    // corner at at, pixels x pixels in size: one drawing unit a pixel, or one display pixel at
    // the zoom; added to the active layer and selected alone. False when nothing was added.
    bool PlaceImage(HBITMAP bitmap, SIZE pixels, const LongPoint& at, bool displayPixels);
    // Whether a picture of pixels has room with its top-left corner at at: kNone; kTooLarge when
    // no drawing coordinates hold it (or no layer takes it); kNoRoom when it would reach past
    // them from at.
    ReadRefusal RoomAt(SIZE pixels, const LongPoint& at, bool displayPixels);
    // The room of a picture starting at at, as its reader asks for it before the pixels come.
    PlacementRoom RoomFrom(const LongPoint& at);
    // Import Image's picture of the file at path placed at the last click; a file refused, or a
    // picture scaled down to fit the drawing file, says so naming the file.
    void ImportImageFile(const CString& path);

private:
    // The picture just placed (selected alone) is brought to the middle of the window when any of
    // it lies out of sight, as a user who imports expects to see it come in: Import places it at
    // the drawing's origin, Import Image at a click the window may have scrolled away from.
    void ShowPlacedPicture();

    IDrawingWindow& m_window;
    IScrollingWindow& m_scrolling;
    IToolRunner& m_tools;
    CEditingContext& m_edit;
    CSnapper& m_snapper;

    DECLARE_MESSAGE_MAP()
};
