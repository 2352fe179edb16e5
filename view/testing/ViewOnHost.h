// A drawing view made on a test's host window, as a frame makes its view but in a style of the
// test's choosing.
#pragma once

#include "document/KestraneDoc.h"
#include "view/KestraneView.h"

#include <afxpriv.h>

// A view of doc as a child of host; null when the window could not be made. The window owns the
// view (it is deleted with the window). The initial update is left to the caller. A test may make
// a view of its own class derived from the drawing view.
template <class View = CKestraneView>
inline View* CreateViewOnHost(CKestraneDoc& doc, CWnd& host, DWORD style, UINT id = AFX_IDW_PANE_FIRST,
                              const RECT& rect = {0, 0, 300, 300}) {
    auto* view = new View;
    CCreateContext context{};
    context.m_pCurrentDoc = &doc;
    // A failed Create has already deleted the view with its window.
    if (!view->Create(nullptr, nullptr, style, rect, &host, id, &context)) return nullptr;
    return view;
}
