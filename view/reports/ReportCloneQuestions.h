// CReportCloneQuestions: the questions the report editor's Clone asks, behind one seam so that
// tests answer them. The editor asks the installed object, or the default one, which shows the
// program's dialogs: for a report linked already, 0 break the link and clone again, 1 keep it and
// update the whole clone; then how the clone is linked, 0 copy only, 1 link the results, 2 link
// all. -1 when the user cancels.
#pragma once

#include "shapes/InstalledService.h"

class CWnd;

class CReportCloneQuestions : public CInstalledService<CReportCloneQuestions> {
public:
    virtual ~CReportCloneQuestions() = default;
    // The installed object, else the program's own.
    static CReportCloneQuestions& Current();

    virtual int AskCloneAgain(CWnd* pParent);
    virtual int AskCloneOptions(CWnd* pParent);
};
