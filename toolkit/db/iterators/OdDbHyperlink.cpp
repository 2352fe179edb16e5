/*
 * Holds hyperlinks by value in an ordered array and guards access to it by index. The add and
 * insert methods build a value through newHyperlink and hand it to the array; the remove methods
 * all end in removeAt, which checks the range. One process-wide hook, kept in an atomic, is called
 * from the destructor of each hyperlink value, temporaries included.
 */
#include "db/iterators/OdDbHyperlink.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

#include <atomic>

OD_RX_DEFINE_CLASS(OdDbHyperlinkCollection, OdRxObject)

namespace {

OdDbHyperlinkImpl newHyperlink(const OdString& name, const OdString& description, const OdString& location)
{
    OdDbHyperlinkImpl link;
    link.setName(name);
    link.setDescription(description);
    link.setLocation(location);
    return link;
}

}  // namespace

namespace {

std::atomic<OdDbHyperlinkDestructionHook> g_destructionHook{nullptr};

}  // namespace

OdDbHyperlinkDestructionHook odDbSetHyperlinkDestructionHook(OdDbHyperlinkDestructionHook hook)
{
    // The exchange swaps and answers the old hook in one step, so a caller can put it back later.
    return g_destructionHook.exchange(hook);
}

OdDbHyperlinkImpl::~OdDbHyperlinkImpl()
{
    // Loaded once, so a hook cleared by another thread between test and call cannot lead to a null
    // call. Members are destroyed after this body, which is why the hook can still read the texts.
    // The destructor is implicitly noexcept, so a hook must not let an exception out.
    if (OdDbHyperlinkDestructionHook hook = g_destructionHook.load())
        hook(this);
}

OdString OdDbHyperlinkImpl::displayText() const
{
    if (!m_description.isEmpty())
        return m_description;
    if (!m_location.isEmpty())
        return m_name + u" - " + m_location;
    return m_name;
}

bool OdDbHyperlinkImpl::reserved1() const
{
    throw OdError(eNotImplementedYet);
}

int OdDbHyperlinkImpl::reserved2() const
{
    throw OdError(eNotImplementedYet);
}

void OdDbHyperlinkCollection::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbHyperlinkCollection", OdRxObject::desc());
}

void OdDbHyperlinkCollection::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdDbHyperlinkCollectionPtr OdDbHyperlinkCollectionImpl::createObject()
{
    // Attaching takes over the reference the new object starts with instead of adding a second.
    return OdDbHyperlinkCollectionPtr(new OdRxObjectImpl<OdDbHyperlinkCollectionImpl>(), kOdRxObjAttach);
}

void OdDbHyperlinkCollectionImpl::addFirst(const OdString& name, const OdString& description,
                                           const OdString& location)
{
    m_items.insertAt(0, newHyperlink(name, description, location));
}

void OdDbHyperlinkCollectionImpl::addLast(const OdString& name, const OdString& description,
                                          const OdString& location)
{
    m_items.append(newHyperlink(name, description, location));
}

void OdDbHyperlinkCollectionImpl::insertAt(int index, const OdString& name, const OdString& description,
                                           const OdString& location)
{
    // An index out of range is ignored here, whereas removeAt and item throw.
    if (index < 0 || index > count())
        return;
    m_items.insertAt(OdUInt32(index), newHyperlink(name, description, location));
}

void OdDbHyperlinkCollectionImpl::removeFirst()
{
    removeAt(0);
}

void OdDbHyperlinkCollectionImpl::removeLast()
{
    // On an empty collection this passes -1, which removeAt refuses.
    removeAt(count() - 1);
}

void OdDbHyperlinkCollectionImpl::removeAt(int index)
{
    if (index < 0 || index >= count())
        throw OdError_InvalidIndex();
    m_items.removeAt(OdUInt32(index));
}

OdDbHyperlink* OdDbHyperlinkCollectionImpl::item(int index) const
{
    if (index < 0 || index >= count())
        throw OdError_InvalidIndex();
    // The array is copied on write: the element handed out must be this collection's own.
    return const_cast<OdArray<OdDbHyperlinkImpl>&>(m_items).asArrayPtr() + index;
}
