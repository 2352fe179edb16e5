/*
 * Makes a region from a path; a null CDC gives FALSE.
 */
#include "CRgn.h"

#include "CDC.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

BOOL CRgn::CreateFromPath(CDC* pDC) {
    if (pDC == nullptr) return FALSE;
    return Attach(::PathToRegion(pDC->m_hDC));
}
