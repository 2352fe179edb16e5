#pragma once
// OdGsBaseVectorizeView: the vectorizing view with the user's graphics context, through
// which persistent drawables are opened. Without a context of its own the view answers
// the context of a vectorizer obtained for the question. The context is counted.

#include "gi/context/OdGiContext.h"
#include "gs/view/OdGsViewImpl.h"

class OdGsBaseVectorizeView : public OdGsViewImpl {
public:
    OdGsBaseVectorizeView() = default;
    ~OdGsBaseVectorizeView() override;

    OdGiContext* userGiContext() const override;
    // Invalidates the view even when the context is the current one.
    void setUserGiContext(OdGiContext* pContext) override;

private:
    OdSmartPtr<OdGiContext> m_pUserContext;
};
