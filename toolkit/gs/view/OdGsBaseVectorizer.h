#pragma once
// OdGsBaseVectorizer: the graphics system's vectorizer over one view: the base
// vectorizer's conveyor, faces and traits, bound to the view it draws. The view is
// not counted: it outlives the vectorizer's work on it. Reference counting is left
// to the concrete class.

#include "gi/context/OdGsView.h"
#include "gi/vectorizer/OdGiBaseVectorizer.h"

class OdGsBaseVectorizer : public OdGiBaseVectorizer {
public:
    // Binds the vectorizer to the view it draws.
    virtual void setUp(OdGsView& view) { m_pGsView = &view; }
    // The view being drawn; null before setUp.
    OdGsView* view() const override { return m_pGsView; }

    // Makes the next primitive take the traits in force again, as after a change
    // of the traits (what is drawn outside a drawable's own traits needs this).
    void setTraitsModified() { setTraitsChanged(kTraitsModifiedMark, true); }

    static constexpr OdUInt32 kTraitsModifiedMark = 0x4;

    // The vectorizer as the one object that the view's property bridges are
    // displayed with (its world-draw face; any face casts back to the vectorizer).
    OdRxObject* drawingView() { return static_cast<OdGiWorldDraw_*>(this); }

private:
    OdGsView* m_pGsView = nullptr;
};
