/*
 * Keeps chains of overrules on class descriptions, one chain per list index, and finds the first
 * overrule that applies to an object. Overrules are tried in the order they were added.
 * findApplicableOverrule searches only while the global switch is on; adding and removing work
 * either way.
 */
#include "runtime/OdRxOverrule.h"

#include "runtime/OdError.h"
#include "runtime/OdRxClassImpl.h"

#include <atomic>

namespace {

std::atomic<bool> g_overruling{false};

// The lists live in the class-description base; OdRxObject's own description
// and foreign descriptions have none.
OdRxBaseClassImpl* listKeeper(const OdRxClass* pClass)
{
    return dynamic_cast<OdRxBaseClassImpl*>(const_cast<OdRxClass*>(pClass));
}

}  // namespace

void OdRxOverrule::addOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, unsigned listIndex)
{
    if (listIndex >= kOdRxOverruleListCount)
        throw OdError_InvalidIndex();
    if (!pClass || !pOverrule)
        throw OdError(eInvalidInput);
    OdRxBaseClassImpl* pKeeper = listKeeper(pClass);
    if (!pKeeper)
        throw OdError(eNotApplicable);
    // pLink is the address of a link, first the list head and then a node's pNext, so an empty
    // list needs no special case.
    OdRxOverruleNode** pLink = &pKeeper->overruleList(listIndex);
    while (*pLink)
        pLink = &(*pLink)->pNext;
    *pLink = new OdRxOverruleNode{pOverrule, nullptr};
}

bool OdRxOverrule::removeOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, unsigned listIndex)
{
    // A null class ends up here as a null keeper, so removal answers false where adding would
    // throw.
    OdRxBaseClassImpl* pKeeper = listKeeper(pClass);
    if (!pKeeper || listIndex >= kOdRxOverruleListCount)
        return false;
    for (OdRxOverruleNode** pLink = &pKeeper->overruleList(listIndex); *pLink; pLink = &(*pLink)->pNext) {
        OdRxOverruleNode* pNode = *pLink;
        // Takes out the first match alone: adding doesn't check for duplicates, so an overrule
        // added twice needs two removals. The node is deleted, the overrule is not.
        if (pNode->pOverrule == pOverrule) {
            *pLink = pNode->pNext;
            delete pNode;
            return true;
        }
    }
    return false;
}

void OdRxOverrule::setIsOverruling(bool bOverrule)
{
    // Relaxed order covers the flag alone; it doesn't make list changes visible to other threads.
    g_overruling.store(bOverrule, std::memory_order_relaxed);
}

bool OdRxOverrule::isOverruling()
{
    return g_overruling.load(std::memory_order_relaxed);
}

OdRxOverrule* odrxFirstApplicableOverrule(const OdRxOverruleNode* pNode, const OdRxObject* pObject)
{
    for (; pNode; pNode = pNode->pNext) {
        if (pNode->pOverrule->isApplicable(pObject)) {
            // Leaves the rest of the chain with the overrule, so a search can go on behind it.
            // Each later match of the same overrule overwrites this.
            pNode->pOverrule->m_pNextNode = pNode->pNext;
            return pNode->pOverrule;
        }
    }
    return nullptr;
}

OdRxOverrule* findApplicableOverrule(const OdRxObject* pObject, unsigned listIndex)
{
    // The switch is tested first, so that while overruling is off no description is looked up.
    if (!OdRxOverrule::isOverruling() || !pObject || listIndex >= kOdRxOverruleListCount)
        return nullptr;
    OdRxBaseClassImpl* pKeeper = listKeeper(pObject->rxClass());
    if (!pKeeper)
        return nullptr;
    // Reads the list of the object's own class; parent classes are not walked here.
    return odrxFirstApplicableOverrule(pKeeper->overruleList(listIndex), pObject);
}
