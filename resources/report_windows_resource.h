/* Resource ids of a drawing's report commands, its report dialogs and the report preview. */
#pragma once

/* Data menu: Report Formats..., and the three pop-ups of the drawing's reports (report i is the
   first id + i). */
#define ID_REPORT_FORMATS 40703
#define ID_REPORT_PRINT_FIRST 34000
#define ID_REPORT_PRINT_LAST 34999
#define ID_REPORT_UPDATE_LINK_FIRST 35000
#define ID_REPORT_UPDATE_LINK_LAST 35999
#define ID_REPORT_BREAK_LINK_FIRST 36000
#define ID_REPORT_BREAK_LINK_LAST 36999
/* Titles of the Data menu's report pop-ups */
#define IDS_PRINT_REPORT_MENU 1165
#define IDS_UPDATE_LINK_MENU 1166
#define IDS_BREAK_LINK_MENU 1167

/* Report Formats */
#define IDD_REPORT_FORMATS 600
#define IDC_RF_LIST 1121
#define IDC_RF_NAME 4
#define IDC_RF_NEW 100
#define IDC_RF_LOAD 101
#define IDC_RF_DELETE 1110
#define IDC_RF_RENAME 1104
/* Print Report To: Printer (choice 0), Screen (choice 1) */
#define IDD_REPORT_OUTPUT 601
#define IDC_RO_PRINTER 100
#define IDC_RO_SCREEN 101
/* Reports (of another drawing, for Load...) */
#define IDD_LOAD_REPORT 5442
#define IDC_LR_LIST 1156

#define IDS_REPORT_DELETE_QUESTION 250 /* "%s": the report's name */
#define IDS_REPORT_LOAD_FILTER 1062   /* the types Load... opens, "name|*.ext|" each */
#define IDS_REPORT_PRINT_TITLE 1144   /* "%s": the report's name */
#define IDS_REPORT_PRINT_BUTTON 1154
#define IDS_REPORT_PRINT_SETUP_BUTTON 1155
#define IDS_REPORT_UPDATE_BUTTON 1156
#define IDS_LOAD_REPORT_TITLE 1163 /* "%s": the other drawing's title */

/* The preview frame's buttons */
#define IDC_RP_PRINT 111
#define IDC_RP_PRINT_SETUP 112
#define IDC_RP_UPDATE 113
