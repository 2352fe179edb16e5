/*
 * Answers for the application until it installs its own services, with one attribute set and a
 * plain question dialog.
 */
#include "view/ViewServices.h"

#include "resources/resource.h"

#include <afxwin.h>

namespace {

// What answers while no application has installed its services (tests, tools).
class CDefaultViewServices : public CViewServices {};

CAttributeSet& ModuleAttributeSet() {
    static CAttributeSet set;
    return set;
}

}  // namespace

CAttributeSet& CViewServices::GetAttributeSet() { return ModuleAttributeSet(); }

void CViewServices::OnAttributeToolClick(CVxShape*) {}

bool CViewServices::AskBreakUpParallel() {
    CDialog question(IDD_BREAK_UP_PARALLEL, AfxGetMainWnd());
    // Any result but IDOK, a dialog that fails to open included, counts as a no.
    return question.DoModal() == IDOK;
}

CViewServices& CViewServices::Current() {
    static CDefaultViewServices fallback;
    CViewServices* installed = Installed();
    return installed != nullptr ? *installed : fallback;
}
