// CSelectionLinks: the selection and the active layer's vertex links read once, for a command that
// asks about every selected shape or every link (a move of the whole selection and its feedback,
// a rotation, a copy): whether a shape is selected, and whom it is linked to, are then look-ups,
// where asking the lists would search them once per shape. It holds no shape and owns nothing; it
// is right while neither the selection nor the links change.
#pragma once

#include <afxtempl.h>

#include <unordered_map>
#include <unordered_set>
#include <vector>

class CLinkVertexList;
class CVxGroupShape;
class CVxShape;

class CSelectionLinks {
public:
    CSelectionLinks(const CTypedPtrList<CObList, CVxShape*>& selection, const CLinkVertexList& links);

    // Selected, or (looking into groups) inside a selected group.
    bool IsSelected(const CVxShape* shape, bool lookIntoGroups) const;
    // Whether the shape has a vertex link, and its partner as the link list's FindLink gives it.
    bool FindPartner(const CVxShape* shape, CVxShape*& partner) const;
    // False when a vertex of the shape is linked to a shape that is not selected (nor inside a
    // selected group): a dimension then stays with the shape it measures.
    bool CanMoveWithLinks(const CVxShape* shape) const;

private:
    std::unordered_set<const CVxShape*> m_selected;
    std::vector<const CVxGroupShape*> m_groups;
    std::unordered_map<const CVxShape*, CVxShape*> m_partners;
};
