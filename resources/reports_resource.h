/* Resource ids of the reports: the clone dialogs and their messages. */
#pragma once

/* Clone, link choice (the first radio is choice 0). */
#define IDD_CLONE_OPTIONS 602
#define IDC_CLONE_COPY_ONLY 100
#define IDC_CLONE_LINK_RESULTS 101
#define IDC_CLONE_LINK_ALL 102

/* Clone, units of a drawing in fractional inches. */
#define IDD_CLONE_UNITS 604
/* Clone, units of a drawing in fractional feet and inches. */
#define IDD_CLONE_FTIN_UNITS 605
#define IDC_CLONE_UNITS_FRACTIONAL 101
#define IDC_CLONE_UNITS_DECIMAL_INCHES 102
#define IDC_CLONE_UNITS_DECIMAL_FEET 103

/* Clone, a report that is linked already. */
#define IDD_CLONE_AGAIN 606
#define IDC_CLONE_AGAIN_MESSAGE 101
#define IDC_CLONE_BREAK_LINK 102
#define IDC_CLONE_RETAIN_LINK 103

#define IDS_CLONE_ALREADY_LINKED 1026
#define IDS_SPREADSHEET_NOT_INSTALLED 1008
