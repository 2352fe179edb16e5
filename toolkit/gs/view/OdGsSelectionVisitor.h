#pragma once
// OdSiSelectVisitor: what a selection pass gives a cached container's spatial index.
// Each entity the query accepts is an entity node of the container: it is drawn into
// the pass's vectorizer (cached geometry played, or its drawable drawn); a node that
// selects what it holds its own way (node operations 29 and 38) is asked to first.
// Nodes marked out of selection (flag 0x20 without 0x40) and nodes whose drawable
// cannot be had are passed over. Whether the entity lies wholly inside the shape is
// not used: the select proc at the end of the conveyor decides what is hit.

#include "gi/si/OdSiShape.h"
#include "runtime/OdaCommon.h"

class OdGsBaseVectorizer;
class OdGsSelectionReactor;

class OdSiSelectVisitor : public OdSiVisitor {
public:
    // Node flags: left out of selection, unless taken back in.
    static constexpr OdUInt32 kNodeUnselectable = 0x20;
    static constexpr OdUInt32 kNodeSelectableAgain = 0x40;

    OdSiSelectVisitor(OdGsBaseVectorizer& vectorizer, OdGsSelectionReactor* pReactor, OdInt32 mode);

    void visit(OdSiEntity* pEntity, bool completelyInside) override;

    // The shape of the query under way (set before each query).
    void setShape(const OdSiShape* pShape) { m_pShape = pShape; }
    const OdSiShape* shape() const { return m_pShape; }
    OdGsBaseVectorizer& vectorizer() const { return m_vectorizer; }
    OdGsSelectionReactor* reactor() const { return m_pReactor; }
    OdInt32 mode() const { return m_mode; }
    // Whether the vectorizer plays metafiles (taken when the visitor is made).
    bool playsMetafiles() const { return m_bPlaysMetafiles; }

private:
    const OdSiShape* m_pShape = nullptr;
    OdGsBaseVectorizer& m_vectorizer;
    OdGsSelectionReactor* m_pReactor;
    OdInt32 m_mode;
    bool m_bPlaysMetafiles;
};
