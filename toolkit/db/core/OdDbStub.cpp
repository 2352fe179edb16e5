/*
 * Keeps the stub's flag word, its extension field and its held object in step with one another.
 * The flags decide how the extension field is read, and an entry's place in the list is counted
 * from the flag bits below its own, so bits and nodes have to change together. Attaching and
 * detaching also write the id and database inside the object, so that it never keeps pointing at a
 * stub that has let it go while others still hold it.
 */
#include "db/core/OdDbStub.h"

#include "db/core/OdDbObject.h"

#include <bit>

namespace {

// Bits that may carry an extension entry (kSingleExtension itself does not).
constexpr OdUInt32 kEntryBits = 0x7F0000;

}  // namespace

OdDbStub::~OdDbStub()
{
    // Only the extension list is freed here. The object's reference goes with its member and the
    // object's id is not cleared, so detachObject has to run first when others may hold the
    // object.
    freeExtensions();
}

void* OdDbStub::extension(OdUInt32 bit) const
{
    if (!(m_flags & bit))
        return nullptr;
    if (m_flags & kSingleExtension)
        return m_pExtension;
    auto* pNode = static_cast<ExtensionNode*>(m_pExtension);
    // The number of set entry bits below the wanted one is the node's index, so bit must be a
    // single bit. With 0x10000 and 0x20000 both set, asking for 0x20000 counts one lower bit and
    // gives the second node.
    for (int n = std::popcount(m_flags & kEntryBits & (bit - 1)); n > 0 && pNode; --n)
        pNode = pNode->pNext;
    return pNode ? pNode->pEntry : nullptr;
}

void OdDbStub::setExtension(OdUInt32 bit, void* pEntry)
{
    if (m_flags & kSingleExtension) {
        // Turn the single entry into a one-node list before adding to it.
        m_pExtension = new ExtensionNode{m_pExtension, nullptr};
        m_flags &= ~OdUInt32(kSingleExtension);
    }
    ExtensionNode** ppLink = reinterpret_cast<ExtensionNode**>(&m_pExtension);
    // Walks to the link rather than the node, so inserting at the head needs no special case. With
    // only 0x20000 set, adding 0x10000 counts nothing below it and the new node goes in front.
    for (int n = std::popcount(m_flags & kEntryBits & (bit - 1)); n > 0 && *ppLink; --n)
        ppLink = &(*ppLink)->pNext;
    if (m_flags & bit) {
        (*ppLink)->pEntry = pEntry;
        return;
    }
    *ppLink = new ExtensionNode{pEntry, *ppLink};
    m_flags |= bit;
}

void OdDbStub::redirectTo(OdDbStub* pTarget)
{
    // The entry comes before the flag: if allocating the node throws, the stub is not left marked
    // as redirected.
    setExtension(kRedirectTarget, pTarget);
    m_flags |= kRedirected;
}

void OdDbStub::freeExtensions()
{
    if (!(m_flags & kSingleExtension)) {
        auto* pNode = static_cast<ExtensionNode*>(m_pExtension);
        while (pNode) {
            // Read before the delete, which takes the link with it. Entries are not freed: a
            // redirection target is a stub with its own owner.
            ExtensionNode* pNext = pNode->pNext;
            delete pNode;
            pNode = pNext;
        }
    }
    m_pExtension = nullptr;
}

void OdDbStub::attachObject(OdDbObject* pObject)
{
    // An object replaced here no longer answers to this stub.
    auto* pPrevious = dynamic_cast<OdDbObject*>(m_pObject.get());
    // The id is compared so that an object which meanwhile answers to another stub keeps its id.
    // This has to precede the assignment below, which may free the previous object.
    if (pPrevious && pPrevious != pObject && pPrevious->impl()->m_id.stub() == this) {
        pPrevious->impl()->m_id = OdDbObjectId();
        pPrevious->impl()->m_pDatabase = nullptr;
    }
    m_pObject = pObject;
    m_flags &= ~OdUInt32(kErased | kMissing);
    if (pObject) {
        pObject->impl()->m_id = this;
        pObject->impl()->m_pDatabase = m_pDatabase;
    }
}

void OdDbStub::detachObject()
{
    if (!m_pObject || m_pObject->refCount() <= 1)
        return;  // the stub's own release frees the object later
    if (!(m_flags & kPlaceholders)) {
        auto* pObject = dynamic_cast<OdDbObject*>(m_pObject.get());
        if (pObject && pObject->impl()->m_id.stub() == this) {
            pObject->impl()->m_id = OdDbObjectId();
            pObject->impl()->m_pDatabase = nullptr;
        }
    }
    m_pObject.release();
}

void OdDbStub::markMissing()
{
    m_flags |= kMissing;
    detachObject();
}

OdUInt64 odDbStubHandle(OdDbStub* id)
{
    return id ? OdUInt64(id->handle()) : 0;
}

OdDbDatabase* odDbStubDatabase(OdDbStub* id)
{
    return id ? id->database() : nullptr;
}

OdDbStub* odDbStubOwner(OdDbStub* id)
{
    return id ? id->owner().stub() : nullptr;
}
