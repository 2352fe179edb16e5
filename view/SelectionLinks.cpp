/*
 * Reads the selection and the links into a set, a group list and a partner map in the constructor;
 * the queries afterwards consult nothing but these and the groups' members. CanMoveWithLinks joins
 * the other two queries: it finds the partner, then asks whether that is selected.
 */
#include "view/SelectionLinks.h"

#include "shapes/LinkVertex.h"
#include "shapes/VxGroupShape.h"

CSelectionLinks::CSelectionLinks(const CTypedPtrList<CObList, CVxShape*>& selection, const CLinkVertexList& links)
    : m_partners(links.FirstPartners()) {
    for (POSITION pos = selection.GetHeadPosition(); pos != nullptr;) {
        const CVxShape* shape = selection.GetNext(pos);
        m_selected.insert(shape);
        if (const auto* group = dynamic_cast<const CVxGroupShape*>(shape); group != nullptr) m_groups.push_back(group);
    }
}

bool CSelectionLinks::IsSelected(const CVxShape* shape, bool lookIntoGroups) const {
    if (m_selected.count(shape) != 0) return true;
    if (!lookIntoGroups) return false;
    // Searching group members costs more than the set look-up, so it comes last.
    for (const CVxGroupShape* group : m_groups) {
        if (group->Contains(shape, TRUE)) return true;
    }
    return false;
}

bool CSelectionLinks::FindPartner(const CVxShape* shape, CVxShape*& partner) const {
    const auto found = m_partners.find(shape);
    if (found == m_partners.end()) return false;
    partner = found->second;
    return true;
}

bool CSelectionLinks::CanMoveWithLinks(const CVxShape* shape) const {
    CVxShape* partner = nullptr;
    // Without a link the partner stays null, and the short circuit keeps it from being looked up.
    return !FindPartner(shape, partner) || IsSelected(partner, true);
}
