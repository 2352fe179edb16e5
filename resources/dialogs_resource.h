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
#define IDC_SU_DIM_STANDARD 1183 /* "Dim. Standard...": the dimension standard dialog on the working copy */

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

/* The set-up dialogs of the shape operations. Trim modes 0 to 2 are the radios 103 to 105 in
   Chamfer Setup and Fillet Setup as in Trim Setup. */
#define IDC_TRIM_NONE 105

#define IDD_CHAMFER_SETUP 2231
#define IDC_CHAMFER_LINE1 101
#define IDC_CHAMFER_LINE2 102

#define IDD_FILLET_SETUP 2228
#define IDC_FILLET_SMALLER 101 /* 0: the smaller-arc flag set */
#define IDC_FILLET_LARGER 102
#define IDC_FILLET_RADIUS 106
#define IDC_FILLET_RANGE 107   /* hidden */

#define IDD_EXTEND_LINE 2226
#define IDC_EXTEND_EXISTING 101
#define IDC_EXTEND_REFERENCE 102

#define IDD_MIRROR_SETUP 3440
#define IDC_MIRROR_OBJECTS 101
#define IDC_MIRROR_COPY 102

/* Parallel Line Setup: picture buttons, the width and its range */
#define IDD_PARALLEL_LINE 2222
#define IDC_PL_ALIGNMENT_FIRST 101 /* 101 to 103 */
#define IDC_PL_END_CAPS_FIRST 104  /* 104 to 107 */
#define IDC_PL_JOINTS_FIRST 108    /* 108 and 109 */
#define IDC_PL_WIDTH 110
#define IDC_PL_RANGE 111
#define IDC_PL_NOTE 1099
#define IDB_PL_JOINT_BEVEL 254
#define IDB_PL_JOINT_MITRE 255
#define IDB_PL_CAPS_NONE 256
#define IDB_PL_ALIGN_LEFT 257
#define IDB_PL_CAPS_FIRST 5072
#define IDB_PL_CAPS_SECOND 5073
#define IDB_PL_CAPS_BOTH 5074
#define IDB_PL_ALIGN_CENTRE 5075
#define IDB_PL_ALIGN_RIGHT 5076

/* Expand and Contract */
#define IDD_CONTRACT_EXPAND 313
#define IDC_CE_LINKED 1175
#define IDC_CE_X 1176
#define IDC_CE_Y 1177
#define IDC_CE_PROMPT 1181
#define IDC_CE_LINKED_PICTURE 1182
#define IDB_LINKED 316
#define IDS_CONTRACT_TITLE 6114
#define IDS_CONTRACT_PROMPT 6115
#define IDS_EXPAND_TITLE 6116
#define IDS_EXPAND_PROMPT 6117

/* Attribute Options: the apply flags, the copied fill and pen, the object information */
#define IDD_ATTRIBUTE_OPTIONS 366
#define IDC_AO_FILL 181
#define IDC_AO_PEN 182
#define IDC_AO_INFO 191
#define IDC_AO_FIELD_FIRST 1001 /* 1001 to 1005 */
#define IDC_AO_VALUE_FIRST 1011 /* 1011 to 1015 */
#define IDC_AO_FILL_SAMPLE 1102
#define IDC_AO_PEN_SAMPLE 1104
#define IDC_AO_PARALLEL_FILL 1183
#define IDC_AO_PEN_ICON 1189
#define IDI_PEN_ROUND 322
#define IDI_PEN_SQUARE 323
#define IDS_APPLY_ATTRIBUTES_TITLE 6111
#define IDS_APPLY_ATTRIBUTES_BUTTON 6112

/* Rotate Options */
#define IDD_ROTATE_OPTIONS 2224
#define IDC_RO_MINUTE_MARK 1050
#define IDC_RO_SECOND_MARK 1051
#define IDC_RO_DEGREES 1100
#define IDC_RO_MINUTES 1101
#define IDC_RO_SECONDS 1102
#define IDC_RO_CLOCKWISE 1103
#define IDC_RO_CENTRE 1104 /* 1104 to 1106 */
#define IDC_RO_DATUM 1105
#define IDC_RO_POINT 1106

/* Move Object */
#define IDD_MOVE_OBJECT 365
#define IDC_MO_X_LABEL 1060
#define IDC_MO_Y_LABEL 1061
#define IDC_MO_X 1062
#define IDC_MO_Y 1063
#define IDC_MO_ABSOLUTE 1101
#define IDC_MO_RELATIVE 1102
#define IDC_MO_LAYER 1103
#define IDC_MO_COPY 1104
#define IDC_MO_APPLY 1173
#define IDC_MO_APPLY_REVERSE 1174
#define IDS_MOVE_X_ABSOLUTE 785
#define IDS_MOVE_Y_ABSOLUTE 786
#define IDS_MOVE_X_RELATIVE 787
#define IDS_MOVE_Y_RELATIVE 788

/* Position Document */
#define IDD_POSITION 505
#define IDC_POS_LEFT 1101
#define IDC_POS_TOP 1102
#define IDC_POS_LEFT_UNITS 1103
#define IDC_POS_TOP_UNITS 1104
#define IDS_UNITS_CM 668
#define IDS_UNITS_INCHES 679

/* Linear Duplication: the directions, then per direction the count, how the step is entered,
   its two fields and their labels. The second direction's controls are 1110 to 1116. */
#define IDD_LINEAR_DUPLICATION 250
#define IDC_LD_ONE_DIRECTION 1101
#define IDC_LD_TWO_DIRECTIONS 1102
#define IDC_LD_COUNT 1103
#define IDC_LD_BY_DISTANCE 1104
#define IDC_LD_BY_OFFSET 1105
#define IDC_LD_LABEL_1 1106
#define IDC_LD_LABEL_2 1107
#define IDC_LD_DISTANCE 1108
#define IDC_LD_ANGLE 1109
#define IDC_LD_COUNT_2 1110
#define IDC_LD_BY_DISTANCE_2 1111
#define IDC_LD_BY_OFFSET_2 1112
#define IDC_LD_LABEL_3 1113
#define IDC_LD_LABEL_4 1114
#define IDC_LD_DISTANCE_2 1115
#define IDC_LD_ANGLE_2 1116
#define IDS_DUP_DISTANCE 795
#define IDS_DUP_ANGLE 796
#define IDS_DUP_DX 797
#define IDS_DUP_DY 798

/* Circular Duplication */
#define IDD_CIRCULAR_DUPLICATION 251
#define IDC_CD_BY_CENTER 1075
#define IDC_CD_BY_DATUM 1076
#define IDC_CD_COUNT 1101
#define IDC_CD_PROPORTIONALLY 1102
#define IDC_CD_INCREMENTAL 1103
#define IDC_CD_ANGLE 1104
#define IDC_CD_ROTATE_COPIES 1105
#define IDC_CD_RINGS 1106
#define IDC_CD_RADIUS 106
#define IDC_CD_SHIFT 1108
#define IDC_CD_CENTER_X 1109
#define IDC_CD_CENTER_Y 1110
#define IDC_CD_NEXT_CLICK 1111

/* Select Special: the kind and sub-kind lists, the fill and pen (colour or pattern), the line
   style and width, and the object information of dialog 360 */
#define IDD_SELECT_SPECIAL 350
#define IDC_SS_USE_FILL 181
#define IDC_SS_USE_PEN 182
#define IDC_SS_OBJECT_INFO 191
#define IDC_SS_KIND 1101
#define IDC_SS_SUB_KIND 1102
#define IDC_SS_PEN_BY_COLOR 1103
#define IDC_SS_PEN_BY_PATTERN 1104
#define IDC_SS_PEN_COLOR 1105
#define IDC_SS_PEN_PATTERN 1106
#define IDC_SS_FILL_BY_COLOR 1107
#define IDC_SS_FILL_BY_PATTERN 1108
#define IDC_SS_FILL_COLOR 1109
#define IDC_SS_FILL_PATTERN 1110
#define IDC_SS_USE_LINE_WIDTH 1111
#define IDC_SS_LINE_WIDTH 1112
#define IDC_SS_USE_LINE_STYLE 1113
#define IDC_SS_LINE_STYLE 1114
#define IDS_SELECT_SHAPE_FIRST 191 /* "All", "Lines", ... "Parallel Polylines": 191 to 205 */
#define IDS_SELECT_SHAPE_LAST 205
#define IDS_SELECT_DIMENSION_FIRST 211 /* "All", "Horizontal", ... "Angular": 211 to 219 */
#define IDS_SELECT_DIMENSION_LAST 219
#define IDS_SELECT_KIND_FIRST 497 /* "All", "Text", "General Shape", "Dimension" */
#define IDS_SELECT_KIND_LAST 500
#define IDS_SELECT_NO_VALUE 2350 /* what the swatches show */
#define IDS_SELECT_COLOR_VALUE 2351
#define IDS_SELECT_PATTERN_VALUE 2352
#define IDS_SELECT_STYLE_VALUE 2353
#define IDS_SELECT_WIDTH_VALUE 2354
#define IDD_SELECT_OBJECT_INFO 360
#define IDC_SOI_LABEL_FIRST 1001 /* 1001 to 1005 */
#define IDC_SOI_VALUE_FIRST 1011 /* 1011 to 1015 */
#define IDC_SOI_USE_FIRST 1021   /* 1021 to 1025 */

/* Find/Replace: the fields' labels, check boxes, find and replacement texts, the mode, the
   count and the buttons; the picture that collapses and expands the dialog */
#define IDD_FIND_REPLACE 375
#define IDC_FR_LABEL_FIRST 1001   /* 1001 to 1005 */
#define IDC_FR_USE_FIRST 1021     /* 1021 to 1025 */
#define IDC_FR_FIND_FIRST 1031    /* 1031 to 1035 */
#define IDC_FR_REPLACE_FIRST 1041 /* 1041 to 1045 */
#define IDC_FR_UNDO 1070
#define IDC_FR_ALL_LAYERS 1101
#define IDC_FR_USE_MOUSE_FIND 1102
#define IDC_FR_USE_MOUSE_REPLACE 1103
#define IDC_FR_MODE 1104
#define IDC_FR_COUNT 1105
#define IDC_FR_FIND_NEXT 1106
#define IDC_FR_REPLACE 1107
#define IDC_FR_REPLACE_ALL 1108
#define IDC_FR_TOGGLE 1162
#define IDC_FR_FIND_HEAD 1166
#define IDC_FR_REPLACE_HEAD 1167
#define IDC_FR_MODE_LABEL 1168
#define IDB_FR_COLLAPSED 296 /* shown while collapsed */
#define IDB_FR_EXPANDED 297
#define IDS_FR_NO_INFO_FIND 645
#define IDS_FR_NO_INFO_REPLACE 646
#define IDS_FR_MODE_FIRST 791 /* "Object & Data", "Object only", "Data only" */
#define IDS_FR_NONE_FOUND 1005
#define IDS_FR_FOUND 1006

#endif
