// Walking a shape with everything it holds: the members inside a group (groups inside it too)
// and each dimension's value text, which no layer lists.
#pragma once

#include "annotation/VxAssocDim.h"
#include "shapes/VxGroupShape.h"

// Calls f with the shape, each member inside it and each dimension's value text.
template <typename F>
void ForShapeAndParts(CVxShape& shape, F&& f) {
    f(shape);
    if (auto* dimension = dynamic_cast<CVxAssocDim*>(&shape); dimension != nullptr && dimension->GetValueText()) {
        f(static_cast<CVxShape&>(*dimension->GetValueText()));
    }
    if (const auto* group = dynamic_cast<const CVxGroupShape*>(&shape)) {
        const COwnedShapeList& members = group->GetMembers();
        for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) ForShapeAndParts(*members.GetNext(pos), f);
    }
}

// Calls f with every member inside the shape's groups, groups inside them too; not with the shape,
// nor with value texts.
template <typename F>
void ForEachMember(CVxShape& shape, F&& f) {
    const auto* group = dynamic_cast<const CVxGroupShape*>(&shape);
    if (group == nullptr) return;
    const COwnedShapeList& members = group->GetMembers();
    for (POSITION pos = members.GetHeadPosition(); pos != nullptr;) {
        CVxShape* member = members.GetNext(pos);
        f(*member);
        ForEachMember(*member, f);
    }
}
