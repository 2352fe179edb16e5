#include "view/EditingContext.h"

#include "view/KestraneView.h"

CKestraneDoc* CEditingContext::GetDocument() const { return m_view.GetDocument(); }

void CEditingContext::InvalidateShape(CVxShape* shape, bool wide) const { m_view.InvalidateShape(shape, wide); }

void CEditingContext::InvalidateSelection() const { m_view.InvalidateSelection(); }
