#pragma once
// OdGsBaseViewVectorizer: the ready-to-use view. One object is both a vectorizing view
// (OdGsBaseVectorizeView, the primary base) and the graphics-system vectorizer that
// draws it (OdGsBaseVectorizer). Wherever the view asks for a vectorizer it gets its
// own embedded part, bound to it once at construction; giving it back does nothing.
//
// The counted form OdRxObjectImpl<OdGsBaseViewVectorizer, OdGsViewImpl> is what the
// run-time class "OdGsViewImpl" creates: every face of the object (view, viewport,
// draw contexts) shares its one count, and the last release through any of them
// destroys the whole object once. Destruction runs the vectorizer part first, then the
// view part.

#include "gs/view/OdGsBaseVectorizeView.h"
#include "gs/view/OdGsBaseVectorizer.h"

class OdGsBaseViewVectorizer : public OdGsBaseVectorizeView, public OdGsBaseVectorizer {
public:
    // The view part's flags lose 0x80 and 0x100 and gain 0x1; then the vectorizer part
    // is bound to the view part. OdError 255 when a node class is missing.
    OdGsBaseViewVectorizer();
    ~OdGsBaseViewVectorizer() override;

    // A new counted object (one reference); allocation failure throws std::bad_alloc.
    static OdSmartPtr<OdGsViewImpl> createObject();

    // What view-scaled linetype components are sized by: the view's rectangle in eye
    // coordinates, measured by its width, at scale 1.
    void rangeCorners(OdGePoint2d& lowerLeft, OdGePoint2d& upperRight) const override;
    double rangeMeasure() const override;
    double scaleValue() const override { return 1.0; }

    OdGsViewVectorizer* getVectorizer(bool bForUpdate) override;
    void releaseVectorizer(OdGsViewVectorizer* pVectorizer) override;
    void clearLinetypeCache() override { linetypeRedirector().clearCache(); }

    // The view's answer first, then the vectorizer's faces.
    OdRxObjectPtr queryExtension(const OdRxClass* pProtocolClass) const override;
    OdRxClass* rxClass() const override { return OdGsViewImpl::rxClass(); }
};
