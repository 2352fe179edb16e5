/* Resource ids of the dimension dialogs: the standard (220, and 221 from the format of a
   selected dimension) and the format (222 for new dimensions, 223 for a selected one), with the
   texts of their lists and unit marks. */
#ifndef KESTRANE_DIM_DIALOGS_RESOURCE_H
#define KESTRANE_DIM_DIALOGS_RESOURCE_H

#define IDD_DIM_STANDARD 220
#define IDD_EDIT_DIM_STANDARD 221
#define IDD_DIM_FORMAT 222
#define IDD_EDIT_DIM_FORMAT 223

/* The standard dialogs: ten number fields, the standard's name and unit, and the revert box */
#define IDC_DS_WITNESS_EXTENSION 102 /* 102 to 111 in the standard's field order */
#define IDC_DS_TOLERANCE_TEXT_SCALE 107
#define IDC_DS_TOLERANCE_SPACE_SCALE 108
#define IDC_DS_LAST_FIELD 111
#define IDC_DS_STANDARD_NAME 1098
#define IDC_DS_UNITS_NAME 1099
#define IDC_DIM_REVERT 1107

/* The format dialogs */
#define IDC_DF_TYPE 1090
#define IDC_DF_TEXT_DISPLAY 1091
#define IDC_DF_TEXT_CENTERED 103
#define IDC_DF_TEXT_FRAMED 104
#define IDC_DF_WITNESS_LINES 105
#define IDC_DF_ARROWS_INSIDE 106
#define IDC_DF_ROUND_OFF 107
#define IDC_DF_LEADER 108
#define IDC_DF_RADIUS_SYMBOL 109
#define IDC_DF_TOLERANCE 110
#define IDC_DF_TOLERANCE_1 111
#define IDC_DF_TOLERANCE_2 112
#define IDC_DF_UNIT_1 113
#define IDC_DF_UNIT_2 114
#define IDC_DF_USE_LABEL 115
#define IDC_DF_LABEL 116
#define IDC_DF_STANDARDS 117

#define IDS_DIM_TYPE_FIRST 2240      /* "Linear", "Radial", "Angular": 2240 to 2242 */
#define IDS_DIM_TEXT_DISPLAY_FIRST 2243 /* "Horizontal", "Along Line", "Above", "Below": 2243 to 2246 */
#define IDS_DIM_LEADER_FIRST 2247    /* "None", "Left", "Right": 2247 to 2249 */
#define IDS_DIM_SYMBOL_FIRST 2250    /* "None", "Leading", "Trailing": 2250 to 2252 */
#define IDS_DIM_TOLERANCE_FIRST 2253 /* "None", "One", "Two", "Limits": 2253 to 2256 */
#define IDS_DIM_ROUND_OFF_NONE 2257
#define IDS_DIM_STANDARD_INCH 2258   /* "ANSI", then "Metric" */
#define IDS_DIM_STANDARD_METRIC 2259
#define IDS_DIM_UNITS_INCH 2260      /* "Inches", then "Millimeters" */
#define IDS_DIM_UNITS_METRIC 2261
#define IDS_DIM_MARK_INCH 2262       /* "in", "mm", the degree mark */
#define IDS_DIM_MARK_METRIC 2263
#define IDS_DIM_MARK_DEGREE 2264

#endif
