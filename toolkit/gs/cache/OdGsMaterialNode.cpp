/*
 * Keeps material properties read once per node, and finds or makes those nodes by material id. A
 * request goes from the cache to a node, which reads the material if its copy is stale and opens a
 * slot for the vectorizer's view owner; display then hands the stored copy on. The model owns the
 * nodes, while the cache only chains them and remembers the current one. Saving and loading walk
 * the same fields in the same order, so a change to one side needs the matching change in the
 * other. Links between nodes are saved as tokens and resolved later.
 */
#include "gs/cache/OdGsMaterialNode.h"

#include "gi/conveyor/OdGiNodeClass.h"
#include "gi/vectorizer/OdGiMaterialTraitsTaker.h"
#include "gs/cache/OdGsCacheStream.h"
#include "gs/cache/OdGsModel.h"
#include "gs/filer/OdGsFiler.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "gs/view/OdGsViewImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdGiDrawable.h"

namespace {

// Asks the substitutor to fill the location with whatever the token's node becomes.
void requestLink(OdGsFiler& filer, void* pLocation, void* token)
{
    // A null token leaves the link as it is, with nothing to resolve.
    if (!token)
        return;
    OdGsFiler::Substitutor* pSubstitutor = filer.getSubstitutor();
    if (pSubstitutor)
        pSubstitutor->requestValueSubstitution(pLocation, &token, sizeof(void*), true, true);
}

}  // namespace

OD_RX_DEFINE_CLASS(OdGsMaterialNode, OdGsNode)
OD_RX_DEFINE_CLASS(OdGsMaterialCache, OdRxObject)

void OdGsMaterialNode::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsMaterialNode", OdGsNode::desc(), nullptr);
}

void OdGsMaterialNode::rxUninit() { odgiUnregisterNodeClass(g_pDesc); }

void OdGsMaterialCache::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGsMaterialCache", OdRxObject::desc(), nullptr);
}

void OdGsMaterialCache::rxUninit() { odgiUnregisterNodeClass(g_pDesc); }

OdGsMaterialNode::OdGsMaterialNode(OdGsModel* pModel, OdGiDrawable* pMaterial, bool bAttach)
    : OdGsNode(pModel, pMaterial, bAttach)
{
}

OdGsMaterialNode::~OdGsMaterialNode()
{
    m_ownerData.clear();
}

// The old property values stay in place until the next update overwrites them; only the cached
// mark and the owner slots go.
void OdGsMaterialNode::invalidate(OdGsNode*, OdGsViewImpl* pView, OdUInt32)
{
    if (pView)
        return;
    m_bCached = false;
    m_ownerData.clear();
}

void OdGsMaterialNode::update(OdGsBaseVectorizer& vectorizer)
{
    // Cleared before the early return, so right after an update the node is touched only if that
    // update read the material.
    m_bTouched = false;
    if (m_bCached)
        return;
    OdSmartPtr<OdGiDrawable> pMaterial = underlyingDrawable();
    // The node stays uncached here, so a later update tries to open the material again.
    if (pMaterial.isNull())
        return;
    OdGiMaterialTraitsTaker taker;
    pMaterial->applyTraits(&taker);
    m_traits = taker.currentRecord();
    m_bCached = true;
    touch(vectorizer);
}

void OdGsMaterialNode::display(OdGsBaseVectorizer& vectorizer)
{
    OdDbStub* materialId = underlyingDrawableId();
    // The last argument is true for a material without an id, such as one held by pointer.
    vectorizer.setCurrentMaterialTraits(materialId, m_traits, materialId == nullptr);
}

OdRxObjectPtr& OdGsMaterialNode::touch(OdGsBaseVectorizer& vectorizer)
{
    m_bTouched = true;
    OdGsViewImpl* pView = vectorizer.boundView();
    // The map makes an empty slot on first use, under the null key when no view is bound. The
    // reference holds until the slots are cleared by invalidate or the destructor.
    return m_ownerData[pView ? static_cast<const void*>(pView->viewOwner()) : nullptr];
}

OdUInt8 OdGsMaterialNode::setFlags(OdUInt8 a, OdUInt8 b)
{
    // (1, 0) sets the first flag only; (0, 1) sets neither and still answers 1.
    setFlag(kFlagA, a != 0);
    setFlag(kFlagAB, a != 0 && b != 0);
    return b;
}

bool OdGsMaterialNode::saveBaseState(OdGsFiler& filer) const
{
    filer.writeInt32D(flags());
    filer.writeHandle(underlyingDrawableId());
    filer.writePointer(prevNode());
    filer.writePointer(nextNode());
    if (filer.isWriteSection(kClientStateSection)) {
        filer.writeSectionBegin(kClientStateSection);
        filer.writeSectionEnd();
    } else {
        filer.writeEOF();
    }
    return true;
}

bool OdGsMaterialNode::loadBaseState(OdGsFiler& filer)
{
    const OdUInt32 stored = filer.readInt32D();
    OdDbStub* drawableId = filer.readHandle();
    requestLink(filer, linkLocation(false), filer.readPointer());
    requestLink(filer, linkLocation(true), filer.readPointer());
    // Visits all 32 bits and ends when the shift pushes the last one out, leaving 0. kHasId is not
    // taken from the stream; the id itself is set after the loop.
    for (OdUInt32 bit = 1; bit != 0; bit <<= 1) {
        if (bit != kHasId)
            setFlag(bit, (stored & bit) != 0);
    }
    setUnderlyingDrawableId(drawableId);
    if (drawableId) {
        OdSmartPtr<OdGiDrawable> pMaterial = underlyingDrawable();
        if (pMaterial.isNull())
            return false;
        // Relies on the loop above having restored kAttached from the stream.
        if (hasFlag(kAttached))
            pMaterial->setGsNode(this);
    }
    const OdInt32 section = filer.readSection();
    if (section == OdInt32(kClientStateSection))
        return OdGsCacheStream::readEndMarker(filer);
    if (section != -1)
        filer.skipSection();
    return true;
}

bool OdGsMaterialNode::saveNodeState(OdGsFiler& filer, OdGsFilerDbLinker*) const
{
    if (!saveBaseState(filer))
        return false;
    OdGsCacheStream::writeMaterialTraits(filer, m_traits);
    filer.writeByteA(m_bCached ? 1 : 0);
    filer.writeByteA(m_bTouched ? 1 : 0);
    filer.writePointer(m_pPrevious);
    filer.writePointer(m_pNext);
    // The database link keeps nothing of its own for a material node.
    filer.writeEOF();
    return true;
}

bool OdGsMaterialNode::loadNodeState(OdGsFiler& filer, OdGsFilerDbLinker*)
{
    if (!loadBaseState(filer))
        return false;
    OdGsCacheStream::readMaterialTraits(filer, m_traits);
    m_bCached = filer.readByteA() != 0;
    m_bTouched = filer.readByteA() != 0;
    // The members' addresses are handed over to be filled later, so the node must outlive the
    // substitution.
    requestLink(filer, &m_pPrevious, filer.readPointer());
    requestLink(filer, &m_pNext, filer.readPointer());
    if (filer.readSection() != -1)
        filer.skipSection();
    return true;
}

OdGsMaterialCachePtr OdGsMaterialCache::createObject(OdGsModel* pModel)
{
    OdGsMaterialCachePtr pCache = OdRxObjectImpl<OdGsMaterialCache>::createObject();
    pCache->setModel(pModel);
    return pCache;
}

OdGsMaterialNode* OdGsMaterialCache::findNode(OdDbStub* materialId) const
{
    for (OdGsMaterialNode* pNode = m_pHead; pNode; pNode = pNode->nextInCache()) {
        if (pNode->underlyingDrawableId() == materialId)
            return pNode;
    }
    return nullptr;
}

// Registers the node with the model but does not chain it; setMaterial does that once the node has
// been read.
OdGsMaterialNode* OdGsMaterialCache::newNode(OdDbStub* materialId)
{
    if (!m_pModel)
        return nullptr;
    OdSmartPtr<OdGiDrawable> pMaterial = m_pModel->openDrawable(materialId);
    if (pMaterial.isNull())
        return nullptr;
    OdGsMaterialNode* pNode = nullptr;
    try {
        pNode = new OdGsNodeImpl<OdGsMaterialNode>(m_pModel, pMaterial.get(), true);
    } catch (const OdError& error) {
        // An exhausted node heap is not the drawing's fault: the material goes without a node.
        if (error.code() != eOutOfMemory)
            throw;
        return nullptr;
    }
    m_pModel->addNode(pNode);
    return pNode;
}

void OdGsMaterialCache::setMaterial(OdGsBaseVectorizer& vectorizer, OdDbStub* materialId, bool keepExisting)
{
    OdGsMaterialNode* pNode = nullptr;
    // Trying the current node first spares the walk along the chain when a material repeats.
    if (m_pCurrent && m_pCurrent->underlyingDrawableId() == materialId)
        pNode = m_pCurrent;
    else
        pNode = findNode(materialId);
    const bool bNew = pNode == nullptr;
    if (bNew) {
        pNode = newNode(materialId);
        if (!pNode)
            return;
    } else if (keepExisting) {
        // The node becomes current without an update, even if it was invalidated since its last
        // read.
        m_pCurrent = pNode;
        return;
    }
    // Runs before the chaining below, so if the read throws, the chain, the count and the current
    // node are unchanged.
    pNode->update(vectorizer);
    if (bNew) {
        // With A at the head, adding B gives A the previous link B and B the next link A, and B
        // becomes the head.
        if (m_pHead)
            m_pHead->m_pPrevious = pNode;
        pNode->m_pNext = m_pHead;
        m_pHead = pNode;
        ++m_nNodes;
    }
    m_pCurrent = pNode;
}
