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

/* The report editor: its pop-up menus (ROWSTYLE, then CRITERIA), grid brush, column-boundary
   cursor, controls and texts. Menu and accelerators IDR_REPORT_WINDOWS are in resource.h. */
#define IDR_REPORT_POPUPS 277
#define IDB_REPORT_GRID 279
#define IDC_COLUMN_RESIZE 210
#define IDC_REPORT_CELL_EDIT 108
#define IDC_REPORT_OBJ_INFO 110
#define IDS_REPORT_CRITERIA 230
#define IDS_REPORT_CLONE 805
#define IDS_REPORT_OBJ_INFO 1153
#define IDS_NO_OBJECT_INFO 648
#define IDS_REPORT_TEXT_FILTER 1061

/* ROWSTYLE: a text row, a criteria row, a function row of function 1 to 13. */
#define ID_REPORT_ROW_TEXT 4465
#define ID_REPORT_ROW_CRITERIA 4466
#define ID_REPORT_ROW_FUNCTION_FIRST 4467 /* 4467 to 4479: functions 1 to 13 */
/* CRITERIA: Undefined, fields 1 to 5, Results, Fx Name. */
#define ID_REPORT_CRITERIA_UNDEFINED 4565
#define ID_REPORT_CRITERIA_FIELD_FIRST 4566 /* 4566 to 4570: fields 1 to 5 */
#define ID_REPORT_CRITERIA_RESULTS 4571
#define ID_REPORT_CRITERIA_FX_NAME 4572
/* The labels of functions 1 to 8 as the editor shows them, and the pattern of the totals. */
#define IDS_REPORT_FUNCTION_FIRST 4580 /* 4580 to 4587 */
#define IDS_REPORT_TOTAL 4588

/* Commands of the report windows. */
#define ID_REPORT_EXPORT 40105
#define ID_REPORT_INSERT_ROW 40215
#define ID_REPORT_DELETE_ROW 40216
