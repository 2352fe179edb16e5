// CCloneUnitsQuestion: the question a report's export asks when the drawing's units are
// fractional, which a spreadsheet does not read as numbers. The shell's dialogs answer it: the
// application installs them at start-up. Without one installed the fractional units are kept.
#pragma once

#include "shapes/InstalledService.h"

class CCloneUnitsQuestion : public CInstalledService<CCloneUnitsQuestion> {
public:
    enum Units { kFractionalInches, kFractionalFeetAndInches };
    // The choices, in the order the question offers them.
    enum Choice {
        kCancelled = -1,
        kKeepFractional = 0,
        kDecimalInches = 1,
        kDecimalFeet = 2,  // fractional feet and inches only
    };

    virtual ~CCloneUnitsQuestion() = default;

    // The user's choice for a drawing in those units, or kCancelled.
    virtual int AskCloneUnits(Units units) = 0;
};
