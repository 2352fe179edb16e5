// Tests reach a drawing view's command group as the menus do: through the view's command route.
// The group is the target that answers one of its commands there, so a test holds the very group
// the view hands its commands to, and a command that no longer reaches its group fails here.
#pragma once

#include "resources/resource.h"

#include <afxwin.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

class CArrangeCommands;
class CAttributeCommands;
class CClipboardCommands;
class CCoordBarCommands;
class CDataCommands;
class CDimensionCommands;
class CImageCommands;
class CLayoutCommands;
class CPrintCommands;
class CSavedViewCommands;
class CSelectionCommands;
class CSelectionEditCommands;
class CShapeEditCommands;
class CTextCommands;
class CTransformCommands;
class CUndoCommands;
class CZoomCommands;

// One command each group answers.
template <class Group>
inline constexpr UINT kCommandOfGroup = 0;
template <>
inline constexpr UINT kCommandOfGroup<CArrangeCommands> = ID_ARRANGE_GROUP;
template <>
inline constexpr UINT kCommandOfGroup<CAttributeCommands> = ID_FILL_OPACITY;
template <>
inline constexpr UINT kCommandOfGroup<CClipboardCommands> = ID_EDIT_COPY;
template <>
inline constexpr UINT kCommandOfGroup<CCoordBarCommands> = IDC_COORD_APPLY;
template <>
inline constexpr UINT kCommandOfGroup<CDataCommands> = ID_DATA_EDIT_FIELD_NAMES;
template <>
inline constexpr UINT kCommandOfGroup<CDimensionCommands> = ID_DIM_FORMAT;
template <>
inline constexpr UINT kCommandOfGroup<CImageCommands> = ID_FILE_IMPORT_IMAGE;
template <>
inline constexpr UINT kCommandOfGroup<CLayoutCommands> = ID_LAYOUT_SCALE_UNITS;
template <>
inline constexpr UINT kCommandOfGroup<CPrintCommands> = ID_FILE_PRINT_ACTIVE_LAYER;
template <>
inline constexpr UINT kCommandOfGroup<CSavedViewCommands> = ID_VIEW_SELECT_VIEW;
template <>
inline constexpr UINT kCommandOfGroup<CSelectionCommands> = ID_EDIT_SELECT_ALL;
template <>
inline constexpr UINT kCommandOfGroup<CSelectionEditCommands> = ID_EDIT_ROTATE_90;
template <>
inline constexpr UINT kCommandOfGroup<CShapeEditCommands> = ID_EDIT_MIRROR;
template <>
inline constexpr UINT kCommandOfGroup<CTextCommands> = ID_TEXT_RIGHT;
template <>
inline constexpr UINT kCommandOfGroup<CTransformCommands> = ID_EDIT_MOVE;
template <>
inline constexpr UINT kCommandOfGroup<CUndoCommands> = ID_EDIT_UNDO;
template <>
inline constexpr UINT kCommandOfGroup<CZoomCommands> = ID_VIEW_ZOOM_IN_4;

// The target the view's command route gives a command, or null when nothing answers it.
inline CCmdTarget* CommandTarget(CCmdTarget& view, UINT id) {
    AFX_CMDHANDLERINFO info{};
    return view.OnCmdMsg(id, CN_COMMAND, nullptr, &info) ? info.pTarget : nullptr;
}

// The group of the view's that answers Group's command; throws (failing the test) when the
// command reaches no group of that kind.
template <class Group>
Group& GroupOf(CCmdTarget& view) {
    static_assert(kCommandOfGroup<Group> != 0, "name a command the group answers");
    auto* group = dynamic_cast<Group*>(CommandTarget(view, kCommandOfGroup<Group>));
    if (group == nullptr) {
        throw std::logic_error(std::string("the view's command route has no ") + typeid(Group).name());
    }
    return *group;
}
