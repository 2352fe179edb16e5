/*
 * Receives the entities an index query accepts and sends each selectable one to the vectorizer by
 * one of three routes.
 */
#include "gs/view/OdGsSelectionVisitor.h"

#include "gs/cache/OdGsEntityNode.h"
#include "gs/view/OdGsBaseVectorizer.h"
#include "runtime/OdGiDrawable.h"

OdSiSelectVisitor::OdSiSelectVisitor(OdGsBaseVectorizer& vectorizer, OdGsSelectionReactor* pReactor, OdInt32 mode)
    : m_vectorizer(vectorizer), m_pReactor(pReactor), m_mode(mode), m_bPlaysMetafiles(vectorizer.hasSeparateOutputs())
{
}

void OdSiSelectVisitor::visit(OdSiEntity* pEntity, bool)
{
    // A container's index holds only its entity nodes.
    auto& node = static_cast<OdGsEntityNode&>(*pEntity);
    // Both bits are compared together: 0x20 alone is skipped, while 0x60 goes on.
    if ((node.flags() & (kNodeUnselectable | kNodeSelectableAgain)) == kNodeUnselectable)
        return;
    OdSmartPtr<OdGiDrawable> pDrawable = node.underlyingDrawable();
    if (pDrawable.isNull())
        return;
    if (!node.isExcludable()) {
        node.display(m_vectorizer);
        return;
    }
    // A false result means the node did not handle its contents, so its drawable is drawn instead.
    if (!node.selectContents(m_vectorizer, *this, m_mode))
        m_vectorizer.draw(pDrawable.get());
}
