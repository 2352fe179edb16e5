/*
 * Keeps nested transforms as linked nodes, accumulating on push and inverting only on request.
 * References returned from a node are valid until that node is popped.
 */
#include "gi/vectorizer/OdGiTransformStack.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"

#include <new>

struct OdGiTransformStack::Node {
    OdGeMatrix3d modelToWorld;
    OdGeMatrix3d worldToModel;
    // Bit 0: worldToModel holds the inverse of modelToWorld.
    OdUInt64 state = 0;
    Node* pBelow = nullptr;
};

namespace {

constexpr OdUInt64 kInverseKnown = 1;

}  // namespace

OdGiTransformStack::~OdGiTransformStack()
{
    while (m_pTop)
        pop();
}

void OdGiTransformStack::push(const OdGeMatrix3d& xfm)
{
    void* pBlock = odrxAlloc(sizeof(Node));
    // Checked before anything is linked, so a failed push changes nothing.
    if (!pBlock)
        throw OdError(eOutOfMemory);
    Node* pNode = new (pBlock) Node;
    // The new matrix is the right-hand factor: pushing A and then B gives A * B.
    pNode->modelToWorld = m_pTop ? m_pTop->modelToWorld * xfm : xfm;
    pNode->pBelow = m_pTop;
    m_pTop = pNode;
}

void OdGiTransformStack::pop()
{
    Node* pNode = m_pTop;
    if (!pNode)
        return;
    m_pTop = pNode->pBelow;
    pNode->~Node();
    odrxFree(pNode);
}

const OdGeMatrix3d& OdGiTransformStack::modelToWorld() const
{
    return m_pTop ? m_pTop->modelToWorld : OdGeMatrix3d::kIdentity;
}

const OdGeMatrix3d& OdGiTransformStack::worldToModel() const
{
    if (!m_pTop)
        return OdGeMatrix3d::kIdentity;
    if (!(m_pTop->state & kInverseKnown)) {
        // A singular matrix gets the identity, and is still marked as known below, so the
        // inversion is not tried again.
        if (!m_pTop->modelToWorld.inverse(m_pTop->worldToModel, 0.0))
            m_pTop->worldToModel = OdGeMatrix3d::kIdentity;
        m_pTop->state |= kInverseKnown;
        ++m_nInverses;
    }
    return m_pTop->worldToModel;
}
