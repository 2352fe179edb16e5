// CAttachContext: chains selected open shapes that meet end to end into one path, from which the
// Attach command builds a single shape (CMetaContext::BuildShape). Asked when the command's state
// is updated; on success it keeps the chain for the command.
//
// Owns the edges of the chain (as its base does); never changes the shapes it is given.
#pragma once

#include "shapes/Edge.h"
#include "shapes/MetaContext.h"

#include <afxtempl.h>

class CAttachContext : public CMetaContext {
public:
    // Unlocked, open, with at least one edge and no area read-out.
    static bool CanChain(const CVxShape& shape);
    // True when the whole selection (two shapes or more) forms one chain, which the context then
    // holds; otherwise the context is left empty.
    bool CanAttach(const CTypedPtrList<CObList, CVxShape*>& selection);
    // Moves the first shape of work that meets an end of the chain onto that end, reversed where
    // needed, and moves that end; false when none meets it.
    bool AttachNext(CObList& work, LongPoint& first, LongPoint& last);
};
