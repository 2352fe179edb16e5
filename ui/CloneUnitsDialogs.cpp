/*
 * Runs the dialog that fits the units and returns its choice, or kCancelled when not closed by OK.
 */
#include "ui/CloneUnitsDialogs.h"

#include "ui/CloneDialogs.h"

int CCloneUnitsDialogs::AskCloneUnits(Units units) {
    if (units == kFractionalFeetAndInches) {
        CCloneFtInUnitDlg dlg;
        return dlg.DoModal() == IDOK ? dlg.m_nChoice : kCancelled;
    }
    CCloneUnitsDlg dlg;
    return dlg.DoModal() == IDOK ? dlg.m_nChoice : kCancelled;
}
