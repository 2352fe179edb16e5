#pragma once
// OdGiTransformStack: the nested model transforms of a world draw, as a singly
// linked stack of heap nodes, newest on top. Each node holds the accumulated
// model-to-world matrix (the pushed matrix times the one below it), its inverse
// once asked for, and the link to the node below. The stack owns its nodes;
// destruction frees them one by one in a loop, so any depth is freed without
// recursion.

#include "ge/OdGeMatrix3d.h"
#include "runtime/OdaCommon.h"

class OdGiTransformStack {
public:
    OdGiTransformStack() = default;
    ~OdGiTransformStack();
    OdGiTransformStack(const OdGiTransformStack&) = delete;
    OdGiTransformStack& operator=(const OdGiTransformStack&) = delete;

    // Allocation failure throws OdError (eOutOfMemory) and leaves the stack as it was.
    void push(const OdGeMatrix3d& xfm);
    // Frees the top node; nothing happens on an empty stack.
    void pop();
    bool isEmpty() const { return m_pTop == nullptr; }
    // The identity when the stack is empty.
    const OdGeMatrix3d& modelToWorld() const;
    // The inverse of modelToWorld (the identity for a singular matrix), computed
    // on the first request for the top node and kept with it.
    const OdGeMatrix3d& worldToModel() const;
    // How many inverses this stack has computed so far.
    OdUInt64 inversesComputed() const { return m_nInverses; }

private:
    struct Node;
    Node* m_pTop = nullptr;
    mutable OdUInt64 m_nInverses = 0;
};
