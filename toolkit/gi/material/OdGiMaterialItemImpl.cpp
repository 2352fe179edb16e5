/*
 * Registers the two item classes with the runtime and holds the parts of their implementations
 * that are not inline. Each rxInit ties a descriptor to a pseudo constructor for the Impl type,
 * and createObject then makes nodes by interface class alone. The item class has to be registered
 * before a render item is made, because the render item's constructor creates its wrapped item
 * through it.
 */
#include "gi/material/OdGiMaterialItemImpl.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiMaterialItem, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiMaterialRenderItem, OdGiMaterialItem)

void OdGiMaterialItem::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiMaterialItem", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiMaterialItemImpl, OdGiMaterialItem>);
}

void OdGiMaterialItem::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiMaterialItemPtr OdGiMaterialItem::createObject()
{
    return odgiCreateNode<OdGiMaterialItem>();
}

void OdGiMaterialRenderItem::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiMaterialRenderItem", OdGiMaterialItem::desc(),
                          &odgiNodePseudoConstructor<OdGiMaterialRenderItemImpl, OdGiMaterialRenderItem>);
}

void OdGiMaterialRenderItem::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiMaterialRenderItemPtr OdGiMaterialRenderItem::createObject()
{
    return odgiCreateNode<OdGiMaterialRenderItem>();
}

OdGiMaterialTextureEntryPtr OdGiMaterialItemImpl::newTextureEntry()
{
    return OdGiMaterialTextureEntry::createObject();
}

OdGiMaterialItemImpl::~OdGiMaterialItemImpl()
{
    // Released by hand because members are destroyed in reverse order, which would let the
    // attached object go first.
    m_pEntry.release();
    m_pAttached.release();
}

OdGiMaterialTextureEntryPtr OdGiMaterialItemImpl::createTextureEntry()
{
    // Through the virtual remove, so that an override takes part.
    removeTextureEntry();
    // The old entry is already gone, so a throw from newTextureEntry leaves the item without one.
    m_pEntry = newTextureEntry();
    return m_pEntry;
}

OdGiMaterialRenderItemImpl::OdGiMaterialRenderItemImpl() : m_pItem(OdGiMaterialItem::createObject()) {}

OdGiMaterialRenderItemImpl::~OdGiMaterialRenderItemImpl()
{
    m_pItem.release();
    for (OdGiMaterialTextureEntryPtr& pEntry : m_pEntries)
        pEntry.release();
}
