/*
 * Implements the behaviour behind a class description: a linked list of protocol extensions, the
 * walk up the parent chain, object creation through a function pointer, and the filling in of
 * names and versions. Extensions are matched by the address of their protocol class and looked up
 * on this description alone, not on its parents. The list owns references to what it stores,
 * whereas init stores the parent and module pointers without taking any, so those must outlive
 * their use here.
 */
#include "runtime/OdRxClassImpl.h"

#include "runtime/OdError.h"

#include <new>

struct OdRxClassProtocolExtImpl::Node {
    OdRxClass* pProtocolClass;  // one reference held
    OdRxObject* pExtension;     // one reference held
    Node* pNext;
};

OdRxClassProtocolExtImpl::~OdRxClassProtocolExtImpl()
{
    clearExtensions();
}

void OdRxClassProtocolExtImpl::clearExtensions()
{
    while (m_pFirstExtension) {
        Node* node = m_pFirstExtension;
        // The node is unlinked before the releases, so code they run never finds a half-released
        // node in the list.
        m_pFirstExtension = node->pNext;
        node->pExtension->release();
        node->pProtocolClass->release();
        delete node;
    }
}

OdRxObjectPtr OdRxClassProtocolExtImpl::addExtension(const OdRxClass* pProtocolClass, OdRxObject* pExtension)
{
    // Tested before the protocol class, so a null extension with a null class finds nothing and
    // returns null instead of throwing.
    if (!pExtension)
        return removeExtension(pProtocolClass);
    if (!pProtocolClass)
        throw OdError(eInvalidInput);
    for (Node* node = m_pFirstExtension; node; node = node->pNext) {
        if (node->pProtocolClass == pProtocolClass) {
            // Takes its own reference before the list gives up its one, which keeps the replaced
            // extension alive for the caller.
            OdRxObjectPtr pOld(node->pExtension);
            // Registering the same extension again leaves the list as it is and returns that
            // extension.
            if (pExtension != node->pExtension) {
                pExtension->addRef();
                node->pExtension->release();
                node->pExtension = pExtension;
            }
            return pOld;
        }
    }
    OdRxClass* pClass = const_cast<OdRxClass*>(pProtocolClass);
    // Allocated before the references are taken: if new throws, no count has changed and the list
    // is intact.
    Node* node = new Node{pClass, pExtension, m_pFirstExtension};
    pClass->addRef();
    pExtension->addRef();
    m_pFirstExtension = node;
    return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClassProtocolExtImpl::getExtension(const OdRxClass* pProtocolClass) const
{
    for (Node* node = m_pFirstExtension; node; node = node->pNext) {
        if (node->pProtocolClass == pProtocolClass)
            return OdRxObjectPtr(node->pExtension);
    }
    return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClassProtocolExtImpl::removeExtension(const OdRxClass* pProtocolClass)
{
    // pLink points at the link that leads to the node, so the head is unlinked in the same way as
    // a later node.
    for (Node** pLink = &m_pFirstExtension; *pLink; pLink = &(*pLink)->pNext) {
        Node* node = *pLink;
        if (node->pProtocolClass == pProtocolClass) {
            *pLink = node->pNext;
            // The caller receives the list's reference to the extension.
            OdRxObjectPtr pResult(node->pExtension, kOdRxObjAttach);
            node->pProtocolClass->release();
            delete node;
            return pResult;
        }
    }
    return OdRxObjectPtr();
}

OdRxBaseClassImpl::~OdRxBaseClassImpl()
{
    // head refers to the array slot itself, so each list is left null once its nodes are freed.
    for (OdRxOverruleNode*& head : m_overrules) {
        while (head) {
            OdRxOverruleNode* next = head->pNext;
            delete head;
            head = next;
        }
    }
}

// A null pClass gives false, since the walk ends before null is compared.
bool OdRxBaseClassImpl::isDerivedFrom(const OdRxClass* pClass) const
{
    for (const OdRxClass* p = this; p; p = p->parent()) {
        if (p == pClass)
            return true;
    }
    return false;
}

// Until another pseudo-constructor is installed, create() returns a null pointer and does not
// throw.
OdRxClassConsImpl::OdRxClassConsImpl() : m_pseudoConstructor(&OdRxClassConsImpl::defaultConstructor) {}

OdRxObjectPtr OdRxClassConsImpl::defaultConstructor()
{
    return OdRxObjectPtr();
}

OdRxObjectPtr OdRxClassConsImpl::create() const
{
    if (!m_pseudoConstructor)
        throw OdError(eNotApplicable);
    return m_pseudoConstructor();
}

void OdRxClassConsImpl::setConstructor(OdPseudoConstructorType pseudoConstructor)
{
    m_pseudoConstructor = pseudoConstructor ? pseudoConstructor : &OdRxClassConsImpl::defaultConstructor;
}

OdUInt32 OdDxfClassImpl::classVersion(OdUInt32* pMaintenanceVersion) const
{
    if (pMaintenanceVersion)
        *pMaintenanceVersion = m_maintenanceVersion;
    return m_version;
}

void OdDxfClassImpl::init(const OdString& name, OdRxClass* pParent, OdPseudoConstructorType pseudoConstructor,
                          OdUInt32 version, OdUInt32 maintenanceVersion, OdUInt32 proxyFlags,
                          const OdString& dxfName, const OdString& appName, OdUInt32 classData,
                          OdUInt32 customFlags, OdRxModule* pModule)
{
    m_name = name;
    m_pParentClass = pParent;
    // Stored as given, unlike in setConstructor: a null here stays null and makes create() throw.
    m_pseudoConstructor = pseudoConstructor;
    // Both version numbers are kept in 16 bits.
    m_version = OdUInt16(version);
    m_maintenanceVersion = OdUInt16(maintenanceVersion);
    m_proxyFlags = proxyFlags;
    m_dxfName = dxfName;
    m_appName = appName;
    m_classData = classData;
    m_customFlags = customFlags;
    m_pModule = pModule;
}
