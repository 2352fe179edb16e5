// CCloneUnitsDialogs: the export units question of a report answered by the clone units dialogs
// (604 for fractional inches, 605 for fractional feet and inches). The application installs one
// at start-up.
#pragma once

#include "reports/CloneUnitsQuestion.h"

class CCloneUnitsDialogs : public CCloneUnitsQuestion {
public:
    int AskCloneUnits(Units units) override;
};
