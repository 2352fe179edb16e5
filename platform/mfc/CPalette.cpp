/*
 * Creates the halftone palette for a device context, answering FALSE for a null one.
 */
#include "CPalette.h"

#include "CDC.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreateHalftonePalette(CDC* pDC) {
    if (pDC == nullptr) return FALSE;
    return Attach(::CreateHalftonePalette(pDC->m_hDC));
}
