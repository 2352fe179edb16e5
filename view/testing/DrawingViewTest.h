// A fixture with a drawing view on a quiet test drawing in a hidden host window, for tests of
// what the view does with the drawing (selection, undo). The drawing counts its beeps.
#pragma once

#include "document/Layer.h"
#include "document/testing/TestKestraneDoc.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/gtest_wine.h"
#include "view/KestraneView.h"

#include <afxpriv.h>

class CBeepingTestDoc : public CTestKestraneDoc {
public:
    void Beep() const override { ++beeps; }
    mutable int beeps = 0;
};

class DrawingViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_doc.MakeNewDrawing();
        // Topmost: other test programs of the run share the desktop, and their windows must not come
        // between a tracking loop and the pointer it asks about.
        ASSERT_TRUE(
            m_host.CreateEx(WS_EX_TOPMOST, nullptr, "host", WS_OVERLAPPEDWINDOW, 0, 0, 400, 400, nullptr, nullptr));
        m_view = new CKestraneView;  // deleted by its window
        CCreateContext context{};
        context.m_pCurrentDoc = &m_doc;
        const RECT rect = {0, 0, 300, 300};
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, &m_host, AFX_IDW_PANE_FIRST, &context));
        m_view->OnInitialUpdate();
        m_doc.hints.clear();
    }
    void TearDown() override {
        m_host.DestroyWindow();
        DrainThreadMessages();
    }
    // The drawing's archive form: equal bytes, equal drawings.
    Bytes State() {
        return StoreBytes([&](CArchive& ar) { m_doc.Serialize(ar); }, &m_doc);
    }
    CLayer& Layer() { return *m_doc.GetActiveLayer(); }
    // The selection, head first.
    std::vector<CVxShape*> Selected() {
        std::vector<CVxShape*> out;
        for (POSITION pos = m_view->GetSelection().GetHeadPosition(); pos != nullptr;)
            out.push_back(m_view->GetSelection().GetNext(pos));
        return out;
    }

    TestWinApp m_app;
    CBeepingTestDoc m_doc;
    CWnd m_host;
    CKestraneView* m_view = nullptr;
};
