#pragma once
// The graphics link reactors: object reactors that a layout helper attaches to
// the viewport object (viewport entity or viewport table record) of each of its
// views. They keep the viewport's graphics view set to their view, bring the
// view in line when the viewport changes and, for a paper-space helper, take the
// view out of the device while the viewport is erased and put it back when the
// erase is undone.
//
// OdDbGsLinkReactorMS serves the model-space helper; OdDbGsLinkReactor (which
// derives from it) a paper-space helper, which it does not own. A reactor holds
// its view by plain pointer (the device owns the view) and its viewport by id;
// the id is cleared when the viewport leaves memory. Heap objects, made through
// createLinkReactor, counted (one reference on return).

#include "db/core/OdDbObject.h"
#include "gi/context/OdGsView.h"

class OdGsPaperLayoutHelper;

class OdDbGsLinkReactorMS : public OdDbObjectReactor {
    OD_RX_DECLARE_CLASS(OdDbGsLinkReactorMS)

    void erased(const OdDbObject* pObject, bool erasing) override;
    // The viewport is going away: the reactor forgets its id.
    void goodbye(const OdDbObject* pObject) override;
    // The view takes the camera of the changed viewport table record (nothing
    // for an erased object); a view without the view extension throws
    // OdError_NotThatKindOfClass.
    void modified(const OdDbObject* pObject) override;

    OdDbObjectId viewportId() const { return m_viewportId; }
    // The view shown for the viewport; null while a paper reactor's viewport is erased.
    OdGsView* view() const { return m_pView; }
    // The view shown for the viewport (for a paper reactor, the view it keeps
    // while the viewport is erased).
    virtual OdGsView* currentView() const { return m_pView; }

    static void rxInit();
    static void rxUninit();

protected:
    OdDbGsLinkReactorMS() = default;

    OdGsView* m_pView = nullptr;
    OdDbObjectId m_viewportId;

    friend OdSmartPtr<OdDbGsLinkReactorMS> createLinkReactor(OdGsView*, OdDbObject*, OdGsPaperLayoutHelper*);
};
typedef OdSmartPtr<OdDbGsLinkReactorMS> OdDbGsLinkReactorMSPtr;

class OdDbGsLinkReactor : public OdDbGsLinkReactorMS {
    OD_RX_DECLARE_CLASS(OdDbGsLinkReactor)

    // Erasing takes the view out of the helper's device (its index kept, -1
    // when it was not there); bringing back puts the same view back at that
    // index (appended when that place is gone) and sets it up from the
    // viewport again. Either way the helper then re-applies its limit of
    // active viewports and follows its layout.
    void erased(const OdDbObject* pObject, bool erasing) override;
    // A changed viewport entity sets its view up again; a change of another
    // watched object re-clips the reactor's own viewport when it is clipped by
    // an entity. Nothing for an erased object.
    void modified(const OdDbObject* pObject) override;
    OdGsView* currentView() const override { return m_pView ? m_pView : m_pSavedView.get(); }

    OdGsPaperLayoutHelper* helper() const { return m_pHelper; }
    OdInt32 savedIndex() const { return m_savedIndex; }

protected:
    OdDbGsLinkReactor() = default;

    OdGsPaperLayoutHelper* m_pHelper = nullptr;
    OdGsViewPtr m_pSavedView;
    OdInt32 m_savedIndex = -1;

    friend OdSmartPtr<OdDbGsLinkReactorMS> createLinkReactor(OdGsView*, OdDbObject*, OdGsPaperLayoutHelper*);
};
typedef OdSmartPtr<OdDbGsLinkReactor> OdDbGsLinkReactorPtr;

// A new reactor linking the view to the viewport object: a paper reactor with a
// helper, else a model one. It joins the object's reactors and the object's
// viewport data sets the object's graphics view to the view. OdError 5 for a null
// view or object; OdError_NotThatKindOfClass for an object without viewport data.
OdDbGsLinkReactorMSPtr createLinkReactor(OdGsView* pView, OdDbObject* pViewport, OdGsPaperLayoutHelper* pHelper);

// Takes the reactor off its viewport. When the viewport showed the reactor's
// view, the link is cleared and the last remaining link reactor of the viewport
// (walked from the end, so the first one in the list wins) sets its own view.
// Nothing when the viewport is gone or no longer opens.
void detachLinkReactor(OdDbGsLinkReactorMS* pReactor);
