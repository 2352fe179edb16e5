/* Resource ids of the command dialogs that work on a drawing: object information (field names
   and values), scale and units, drawing size and Layer Setup, with their strings and icons, and
   the texts of the drawing document's own commands. */
#ifndef KESTRANE_DIALOGS_RESOURCE_H
#define KESTRANE_DIALOGS_RESOURCE_H

/* Edit Field Names: field 1's name fixed, fields 2 to 5 editable */
#define IDD_FIELD_NAMES 370
#define IDC_FIELD_NAME_FIRST 1001 /* 1001 to 1005 */

/* Edit Object Info: the five field names and the five values */
#define IDD_OBJECT_INFO 371
#define IDC_INFO_LABEL_FIRST 1001 /* 1001 to 1005 */
#define IDC_INFO_VALUE_FIRST 1011 /* 1011 to 1015 */

/* The question before an extrusion off a parallel line or polygon: Break Up (OK) or Cancel */
#define IDD_BREAK_UP_PARALLEL 321

/* Print Slides: how each layer prints as a slide */
#define IDD_PRINT_SLIDES 240
#define IDC_PS_REDUCED_TO_FIT 1101
#define IDC_PS_FULL_SIZE 1102
#define IDC_PS_MASTER 1103

/* Document Scale & Units */
#define IDD_SCALE_UNITS 135
#define IDC_SU_ENGLISH 1002
#define IDC_SU_METRIC 1003
#define IDC_SU_UNITS 1004
#define IDC_SU_HIDE_METRIC 1005
#define IDC_SU_PLACES 1006
#define IDC_SU_SCALE 1007
#define IDC_SU_DECIMAL_DEGREES 1008
#define IDC_SU_DEGREES_MINUTES 1009
#define IDC_SU_DEGREES_SECONDS 1010
#define IDC_SU_ANGULAR_PLACES 1011
#define IDC_SU_SCALE_LABEL 1012
#define IDC_SU_ANGULAR_PLACES_LABEL 1015
#define IDC_SU_PLACES_LABEL 1126
#define IDC_SU_USER_UNITS 1178
#define IDC_SU_USER_UNITS_COUNT 1179
#define IDC_SU_USER_UNITS_LABEL 1180
#define IDC_SU_RATIO_FIRST 1181
#define IDC_SU_RATIO_SECOND 1182
#define IDC_SU_APPLY 3

#define IDS_SCALE_ENGLISH_FIRST 139 /* the 25 English scale names: 139 to 163 */
#define IDS_SCALE_METRIC_FIRST 164  /* the 22 metric scale names: 164 to 185 */
#define IDS_PLACES_FIRST 492        /* "X.0" to "0.XXXX": 492 to 496 */
#define IDS_CUSTOM_SCALE 568
#define IDS_UNITS_METRIC_FIRST 1130  /* 1130 to 1133 */
#define IDS_UNITS_ENGLISH_FIRST 1134 /* 1134 to 1138 */
#define IDS_UNITS_CANNOT_EXPRESS 1033

/* Drawing Size */
#define IDD_DRAWING_SIZE 138
#define IDC_DS_INCHES 1101
#define IDC_DS_CENTIMETERS 1102
#define IDC_DS_DOWN_FIRST 1103   /* page numbering 0 */
#define IDC_DS_ACROSS_FIRST 1104 /* page numbering 1 */
#define IDC_DS_LAST_PAGE_FIRST 1105
#define IDC_DS_GRID_PLACE 1106
#define IDC_DS_REGISTRATION_MARKS 1107
#define IDC_DS_GRID 2001
#define IDI_PAGES_DOWN_FIRST 144
#define IDI_PAGES_ACROSS_FIRST 140
#define WM_DRAWING_SIZE_GRID_CHANGED 2025

/* Layer Setup */
#define IDD_LAYER_SETUP 203
#define IDC_LS_SCALE 1060
#define IDC_LS_LIST 1101
#define IDC_LS_NAME 1102
#define IDC_LS_EDIT_LAYER 1103
#define IDC_LS_RENAME 1104
#define IDC_LS_ADD 1105
#define IDC_LS_HIDDEN 1106
#define IDC_LS_GRAYED 1107
#define IDC_LS_ARRANGE 1108
#define IDC_LS_MERGE 1109
#define IDC_LS_DELETE 1110
#define IDI_LAYER_ACTIVE 222
#define IDI_LAYER_VISIBLE 223
#define IDS_LAYER_DELETE_SHAPES 647
#define IDS_LAYER_SETUP_TITLE 650
#define IDS_LAYER_SETUP 651
#define IDS_LAYER_MERGE_SCALES 652
#define IDS_LAYER_DELETE_LAST 1000
#define IDS_NOT_UNDOABLE 1001
#define IDS_LAYER_NAME_TAKEN 6113
#define IDR_LAYER_ARRANGE 204
#define ID_LAYER_TO_FRONT 1201
#define ID_LAYER_TO_BACK 1202
#define ID_LAYER_FORWARD 1203
#define ID_LAYER_BACKWARD 1204

/* The drawing document's commands: a command of a range acts on the table entry of its offset */
#define IDS_FILL_NOT_MODIFIABLE 1002
#define ID_EDIT_LINE_STYLE_FIRST 33020 /* dash style id - 33020 */
#define ID_EDIT_LINE_STYLE_LAST 33035
#define ID_EDIT_COLOR_LAST 33120     /* palette entry id - 33041 */
#define ID_EDIT_PATTERN_LAST 42199   /* fill item id - 42001 */
#define ID_DUPLICATE_PATTERN_LAST 42399 /* fill item id - 42201 */
#define ID_NEW_GRADIENT 41215

/* The options of the regular polygon and star tools */
#define IDD_REGULAR_POLYGON 230
#define IDD_STAR 20004
#define IDC_TOOL_COUNT 101     /* sides or points */
#define IDC_STAR_THICKNESS 102 /* percent */

/* Trim Setup: the trim mode as a radio group */
#define IDD_TRIM_SETUP 2230
#define IDC_TRIM_AUTOMATIC 103
#define IDC_TRIM_MANUAL 104

/* Page Setup: the common dialog on the program's own template */
#define IDD_PAGE_SETUP 1546

#endif
