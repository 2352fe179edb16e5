#include "gs/view/OdGsBaseVectorizeView.h"

OdGsBaseVectorizeView::~OdGsBaseVectorizeView()
{
    // Drawables are let go while the context that opens them is still held.
    try {
        eraseAll();
    } catch (...) {
        // Nothing can be reported from a destructor.
    }
    m_pUserContext.release();
}

OdGiContext* OdGsBaseVectorizeView::userGiContext() const
{
    if (m_pUserContext)
        return m_pUserContext.get();
    OdGsVectorizerGuard vectorizer(const_cast<OdGsBaseVectorizeView&>(*this), false);
    return vectorizer.get() ? vectorizer->drawContext() : nullptr;
}

void OdGsBaseVectorizeView::setUserGiContext(OdGiContext* pContext)
{
    m_pUserContext = pContext;
    invalidate();
}
