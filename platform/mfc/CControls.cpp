// Out-of-line members of the control wrappers.
#include <afxwin.h>

#include "CButton.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CScrollBar.h"
#include "CStatic.h"

#include <string>

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// The text of an item whose length the box reports first; empty for an item it does not have.
template <typename Fetch>
void ItemText(int nLength, CString& rString, Fetch fetch) {
    if (nLength < 0) {
        rString.Empty();
        return;
    }
    std::string text(static_cast<size_t>(nLength) + 1, '\0');
    fetch(text.data());
    rString = text.c_str();
}

// The owner-draw messages a parent reflects to a list or combo box; false for any other message.
template <typename Box>
bool ReflectOwnerDraw(Box& box, UINT message, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_DRAWITEM:
        box.DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        break;
    case WM_MEASUREITEM:
        box.MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        break;
    case WM_COMPAREITEM:
        if (pResult != nullptr) *pResult = box.CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam));
        return true;
    case WM_DELETEITEM:
        box.DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam));
        break;
    default:
        return false;
    }
    if (pResult != nullptr) *pResult = TRUE;
    return true;
}

}  // namespace

void CListBox::GetText(int nIndex, CString& rString) const {
    ItemText(GetTextLen(nIndex), rString, [&](LPSTR buffer) { GetText(nIndex, buffer); });
}

void CComboBox::GetLBText(int nIndex, CString& rString) const {
    ItemText(GetLBTextLen(nIndex), rString, [&](LPSTR buffer) { GetLBText(nIndex, buffer); });
}

BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (ReflectOwnerDraw(*this, message, lParam, pResult)) return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (ReflectOwnerDraw(*this, message, lParam, pResult)) return TRUE;
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
