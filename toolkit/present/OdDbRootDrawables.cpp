/*
 * Adds and removes a view's root drawables by wrapping the object's id in a small drawable on the
 * stack. The wrapper lives only for the call, so the view must take the id from it and not keep
 * its address.
 */
#include "present/OdDbRootDrawables.h"

#include "gi/context/OdGsView.h"
#include "gs/cache/OdGsModel.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"
#include "runtime/OdRxObjectImpl.h"

namespace {

// Stands for the object of an id while the view takes its id; it is never drawn.
class IdDrawable : public OdGiDrawable {
public:
    explicit IdDrawable(OdDbStub* id) : m_id(id) {}
    // Answering true marks the wrapper as a database object known by its id.
    bool isPersistent() const override { return true; }
    OdDbStub* id() const override { return m_id; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits*) const override { return 0; }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}

private:
    OdDbStub* m_id;
};

}  // namespace

void odDbAddRootDrawable(OdGsView* pView, const OdDbObjectId& id, OdGsModel* pModel)
{
    if (!pView || id.isNull())
        throw OdError(eNullPtr);
    OdStaticRxObject<IdDrawable> drawable(id.stub());
    // Erasing first keeps an id from being listed twice; the result is ignored because the id is
    // usually not there yet.
    pView->erase(&drawable);
    pView->add(&drawable, pModel);
}

bool odDbEraseRootDrawable(OdGsView* pView, const OdDbObjectId& id)
{
    if (!pView || id.isNull())
        return false;
    OdStaticRxObject<IdDrawable> drawable(id.stub());
    return pView->erase(&drawable);
}
