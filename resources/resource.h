/* Resource ids of the program (menus, accelerators, strings, dialogs, bitmaps). Plain
   #defines, shared by the C++ code and the resource compiler. */
#ifndef KESTRANE_RESOURCE_H
#define KESTRANE_RESOURCE_H

/* Frames and document types (menu, accelerators, icon and document string of one id) */
#define IDR_MAINFRAME 127
#define IDR_DRAWINGTYPE 128
#define IDR_SYMLIBTYPE 129
#define IDR_VIEW_POPUPS 299
#define IDR_REPORT_WINDOWS 279 /* the menu and accelerators of a drawing's report windows */

/* Strings */
#define IDS_STATIONERY_TYPE 130
#define IDS_XDRAWING_TYPE 131
#define IDS_DUPLICATE_PATTERN 132
#define IDS_PRODUCT_NAME 135
#define IDS_FILE_EXISTS 248
#define IDS_FIELD_NAME_FIRST 674 /* the five object-information field names: 674 to 678 */
#define IDS_UNDO 501 /* menu prefixes "Undo " and "Redo " */
#define IDS_REDO 502
#define IDS_CANT_UNDO 503
#define IDS_ACTION_RESELECT 504 /* the names of undoable actions: 504 to 567 */
#define IDS_ACTION_CREATION 505
#define IDS_ACTION_DELETE 506
#define IDS_ACTION_DUPLICATE 507
#define IDS_ACTION_BRING_TO_FRONT 508
#define IDS_ACTION_SEND_TO_BACK 509
#define IDS_ACTION_MOVE_FORWARD 510
#define IDS_ACTION_MOVE_BACK 511
#define IDS_ACTION_CUT 512
#define IDS_ACTION_PASTE 514
#define IDS_ACTION_FILL_CHANGE 515
#define IDS_ACTION_PEN_CHANGE 516
#define IDS_ACTION_MOVE 517
#define IDS_ACTION_RESIZE 518
#define IDS_ACTION_GROUP 519
#define IDS_ACTION_UNGROUP 520
#define IDS_ACTION_ROTATE 521
#define IDS_ACTION_ADD_HANDLE 522
#define IDS_ACTION_SUBTRACT_HANDLE 523
#define IDS_ACTION_PARALLEL_FILL 524
#define IDS_ACTION_FLIP 525
#define IDS_ACTION_ROTATE_TO_ZERO 526
#define IDS_ACTION_PARALLEL_ATTRIBUTES 527
#define IDS_ACTION_ENDMARK 528
#define IDS_ACTION_FONT 529
#define IDS_ACTION_SPACING 532
#define IDS_ACTION_JUSTIFICATION 533
#define IDS_ACTION_CASE 534
#define IDS_ACTION_SMOOTH 535
#define IDS_ACTION_UNSMOOTH 536
#define IDS_ACTION_TYPING 537
#define IDS_ACTION_ALIGN 541
#define IDS_ACTION_DISTRIBUTE 542
#define IDS_ACTION_LOCK 543
#define IDS_ACTION_UNLOCK 544
#define IDS_ACTION_LINE_STYLE_CHANGE 545
#define IDS_ACTION_POSITION 547
#define IDS_ACTION_DIM_FORMAT_CHANGE 549
#define IDS_ACTION_BREAK 550
#define IDS_ACTION_EXTEND 551
#define IDS_ACTION_TRIM 552
#define IDS_ACTION_FILLET 553
#define IDS_ACTION_CHAMFER 554
#define IDS_ACTION_EXTRUDE 555
#define IDS_ACTION_ATTACH 557
#define IDS_ACTION_ADD 558
#define IDS_ACTION_SUBTRACT 559
#define IDS_ACTION_MIRROR 560
#define IDS_ACTION_REPLACE 561
#define IDS_ACTION_EYE_DROPPER 564
#define IDS_ACTION_PEN_STYLE 565
#define IDS_ACTION_CONTRACT 566
#define IDS_ACTION_EXPAND 567
#define IDS_CANT_REDO 60000
#define IDS_NO_PRINTER 6630 /* Page Setup and Print on a machine without any printer */
#define IDS_TIED_TO_LOCKED 6118 /* an edit undone because a link to a locked shape could not follow */
/* What the shape edit commands say when they cannot act */
#define IDS_FILLET_NEEDS_LINES 1009
#define IDS_EXTEND_OUTSIDE 1011
#define IDS_FILLET_TOO_LARGE 1012
#define IDS_CHAMFER_NO_INTERSECTION 1015
#define IDS_TRIM_NEEDS_LINES 1016
#define IDS_LINES_DO_NOT_INTERSECT 1017
#define IDS_CHAMFER_NEEDS_LINES 1018
#define IDS_SELECTION_INCOMPATIBLE 1024
#define IDD_MULTIPLE_UNLINK 325 /* the warning before every link of the selection is removed */
#define IDS_PROMPT_BLANK 680 /* the prompt while a handle is dragged */
/* The prompts of the tools and pick modes: 681 to 698 */
#define IDS_PROMPT_CLICK_POINT 681
#define IDS_PROMPT_FIRST_POINT 682
#define IDS_PROMPT_SECOND_POINT 683
#define IDS_PROMPT_NEXT_POINT 684
#define IDS_PROMPT_REFERENCE_POINT 685
#define IDS_PROMPT_CLICK_OBJECT 686
#define IDS_PROMPT_REFERENCE_OBJECT 687
#define IDS_PROMPT_ANCHOR 688
#define IDS_PROMPT_CLICK_ARC 689
#define IDS_PROMPT_CLICK_CIRCLE 690
#define IDS_PROMPT_LINE_ARC 691
#define IDS_PROMPT_LINE_EDGE 692
#define IDS_PROMPT_FIRST_LINE_EDGE 693
#define IDS_PROMPT_SECOND_LINE_EDGE 694
#define IDS_PROMPT_CIRCLE_ARC 695
#define IDS_PROMPT_CLICK_FIRST_CIRCLE_ARC 696
#define IDS_PROMPT_FIRST_CIRCLE_ARC 697
#define IDS_PROMPT_SECOND_CIRCLE_ARC 698
#define IDS_PROMPT_ZOOM_AREA 699
/* What a tool or pick mode that shows no prompt beside the cursor waits for, shown on the status bar */
#define IDS_STATUS_ZOOM 4600
#define IDS_STATUS_SYMBOL_PLACEMENT 4601
#define IDS_STATUS_REPEATED_PASTE 4602
#define IDS_STATUS_TEXT 4603
#define IDS_STATUS_GRABBER 4604
#define IDS_STATUS_ATTRIBUTE 4605
#define IDS_STATUS_ROTATE 4606
#define IDS_STATUS_HANDLES 4607
#define IDS_STATUS_PICK_FILLET 4608
#define IDS_STATUS_PICK_CHAMFER 4609
#define IDS_STATUS_PICK_MIRROR 4610
#define IDS_STATUS_PICK_EXTEND_LINE 4611
#define IDS_STATUS_PICK_EXTEND_REFERENCE 4612
#define IDS_STATUS_PICK_DISTRIBUTE 4613
#define IDS_STATUS_PICK_SHAPE 4614
/* The status bar's pane of the active drawing's active layer: its widest text, and its text. */
#define ID_INDICATOR_LAYER 4592
#define IDS_LAYER_PANE 4593
#define IDS_MEASURE_LABEL 820 /* measurement labels: 820 + kind, kinds -3 to 8 */
#define IDC_TRACK_HANDLE 176 /* cursors of a handle drag: plain, and snapping to ends, midpoints, centres */
#define IDC_SNAP_END 211
#define IDC_SNAP_MID 212
#define IDC_SNAP_CENTRE 213
#define IDC_GRABBER 140 /* the drawing view's cursors */
#define IDC_MARQUEE 177
#define IDC_MARQUEE_TOUCHING 178
#define IDC_MOVE_SELECTION 186
#define IDC_ARROW_TOOL 199
#define IDC_PICK_OBJECT 152 /* the tools' cursors */
#define IDC_ROTATE 179
#define IDC_ADD_HANDLE 180
#define IDC_DELETE_HANDLE 182
#define IDC_ZOOM_IN 183
#define IDC_ZOOM_OUT 184
#define IDC_FREEHAND 187
#define IDC_PASTE 188
#define IDC_PICK_POINT 189
#define IDC_PICK_EDGE 190
#define IDC_EXTRUDE 194
#define IDC_EXTRUDE_MULTI 195
#define IDC_LIFT_ATTRIBUTES 201
#define IDC_APPLY_ATTRIBUTES 202
#define IDC_APPLY_ATTRIBUTE 203
#define IDC_PICK_DATUM 207
#define IDC_PICK_TARGET 1102
#define IDC_TEXT_TOOL 1108
#define IDC_SLIDE_HORIZONTAL 191 /* a dimension text sliding along a horizontal or vertical dimension line */
#define IDC_SLIDE_VERTICAL 192
#define IDS_DIM_DIAMETER_LEADING 710 /* radius and diameter symbols of dimension values */
#define IDS_DIM_DIAMETER_TRAILING 711
#define IDS_DIM_RADIUS_LEADING 712
#define IDS_DIM_RADIUS_TRAILING 713
#define IDB_MARKER_A 294 /* the letters A and B marking the sides next to a dragged polygon handle */
#define IDB_MARKER_B 295
#define IDS_ZOOM_TIMES 737
#define IDS_CHAMFER_TOO_LONG 1019 /* a chamfer reaching past the far end of a line */
#define IDS_NO_TANGENT 1025
#define IDS_TIFF_INCOMPATIBLE 1029
#define IDS_LOW_RESOURCES 1031
#define IDS_LOW_MEMORY 1032
#define IDS_FILTER_STATIONERY 1051
#define IDS_FILTER_DRAWING 1052
#define IDS_FILTER_TOLVANE 1053
#define IDS_FILTER_BITMAP 1056
#define IDS_SAVE_AS_FILTER 1058 /* the four types of Save As, "name|*.ext|" each */
/* Images in and out: Import's types, Export File's types ("name|*.ext|" each) and its failure */
#define IDS_IMPORT_FILTER 1060
#define IDS_EXPORT_FILTER 1068
#define IDS_EXPORT_ERROR 1069
#define IDS_IMAGE_NOT_IMPORTED 1071 /* Import Image: %s the file */
#define IDS_IMAGE_SCALED_DOWN 1072
#define IDS_IMAGE_LIBRARY_MISSING 1073 /* Import Image, Export File: %s the library's file */
#define IDS_PICTURES_SCALED_DOWN 1074 /* an older product's drawing opened: %s the file */
#define IDS_TIFF_NOT_IMPORTED 1075 /* Import..., a drop: %s the file */
#define IDS_PASTE_SCALED_DOWN 1076
#define IDS_PASTE_TOO_LARGE 1077
#define IDS_PASTE_PICTURE_UNREADABLE 6730
#define IDS_PASTE_SHAPES_TOO_LARGE 6731
#define IDS_PICTURE_NOT_SAVED 1078 /* a save: %s the file, then the picture's width, height and bits a pixel */
#define IDS_IMAGE_IMPORT_IMAGE_ONLY 1079 /* File > Open, Import... or a drop: %s a picture only Import Image reads */
#define IDS_COLORS_TITLE 1101
#define IDS_EDIT_COLORS 1102
#define IDS_PATTERNS_TITLE 1103
#define IDS_EDIT_PATTERN 1104
/* Titles of the attribute menus */
#define IDS_FILL_COLOR_TITLE 1105
#define IDS_PARALLEL_FILL_COLOR_TITLE 1106
#define IDS_PEN_COLOR_TITLE 1107
#define IDS_FILL_PATTERN_TITLE 1108
#define IDS_PARALLEL_FILL_PATTERN_TITLE 1109
#define IDS_PEN_PATTERN_TITLE 1110
#define IDS_PATTERN_COLOR_TITLE 1111
#define IDS_GRID_NONE 1126
#define IDS_SET_GRID 1127
#define IDS_ANGLE_SNAP_NONE 1128
#define IDS_SET_ANGLE_SNAP 1129
#define IDS_REVERT_QUESTION 1139
#define IDS_REVERT_SAVED_AT 1140 /* a time format: the file's last change */
#define IDS_FILE_NOT_FOUND 1141
#define IDS_FAILED_TO_OPEN_FILE 1142 /* the framework's open failure, naming the file */

/* What the object-based tools say of a click they cannot use: 6101 to 6110 */
#define IDS_CLICK_STRAIGHT_OR_CIRCULAR 6101
#define IDS_CLICK_EDGE 6102
#define IDS_CLICK_CIRCLE_OR_ARC 6104
#define IDS_CLICK_CIRCLE_ELLIPSE_OR_ARC 6105
#define IDS_CLICK_STRAIGHT_EDGES 6106
#define IDS_CLICK_EXTRUSION_INSIDE 6107
#define IDS_CLICK_CIRCLE 6108
#define IDS_CLICK_CIRCULAR_ARC 6109
#define IDS_CLICK_STRAIGHT_LINE_EDGES 6110

/* Bitmaps: the line widths of the width menu (11 cells of 70 x 16) and the end-mark strip
   (54 x 208, rows of 13), both one bit deep */
#define IDB_LINE_WIDTHS 3046
#define IDB_ENDMARKS 3048

/* Commands */
#define ID_FILE_NEW_DRAWING 40100
#define ID_FILE_NEW_SYMLIB 40101
#define ID_FILE_IMPORT 40102 /* Windows bitmaps and TIFF images */
#define ID_FILE_CLOSE_ALL 40103
#define ID_FILE_REVERT 40104
#define ID_FILE_PRINT_ACTIVE_LAYER 40106
#define ID_FILE_PRINT_SLIDES 40107
#define ID_SET_DEFAULTS 40108
#define ID_FILE_EXPORT 40109
#define ID_EDIT_PASTE_UNSCALED 40200
#define ID_EDIT_REPEATED_PASTE 40201
#define ID_EDIT_DUPLICATE 40206
#define ID_EDIT_SELECT_NONE 40209
#define ID_EDIT_SELECT_SPECIAL 40210
#define ID_PREF_ZOOM_LINE_WEIGHTS 40403
#define ID_PREF_HIDE_LINE_STYLES 40404
#define ID_PREF_CROSS_CURSOR 40408
#define ID_VIEW_RESTORE_ZOOM 40504
#define ID_VIEW_HOME 40505
#define ID_VIEW_ALL_PALETTES 40520
#define ID_VIEW_TOOL_PALETTE 40521
#define ID_VIEW_ATTRIB_PALETTE 40522
#define ID_VIEW_ACCESSORY_PALETTE 40523
#define ID_VIEW_DIM_PALETTE 40524
#define ID_VIEW_SHOWSIZE_PALETTE 40525
#define ID_VIEW_RESIZE_PALETTE 40526
#define ID_VIEW_ALIGN_PALETTE 40527
#define ID_VIEW_SHORTCUT_5 40530
#define ID_VIEW_SHORTCUT_6 40531
#define ID_VIEW_SHORTCUT_7 40532
#define ID_VIEW_SHORTCUT_8 40533
#define ID_VIEW_SHORTCUT_9 40534
/* Saved views and the slide show (the drawing's View menu; the saved-view items are rebuilt each
   time the menu opens) */
#define ID_VIEW_SLIDE_SHOW 40509
#define ID_VIEW_SAVE_VIEW 40510
#define ID_VIEW_DELETE_ALL_VIEWS 40511
#define ID_VIEW_GO_TO_VIEW_FIRST 40512 /* 40512 to 40516: saved views 0 to 4 */
#define ID_VIEW_GO_TO_VIEW_LAST 40516
#define ID_VIEW_SELECT_VIEW 40517
#define ID_VIEW_DELETE_VIEW_FIRST 37000 /* 37000 to 37099: delete saved view i */
#define ID_VIEW_DELETE_VIEW_LAST 37099
#define ID_ARRANGE_TO_FRONT 40600
#define ID_ARRANGE_TO_BACK 40601
#define ID_ARRANGE_FORWARD 40602
#define ID_ARRANGE_BACKWARD 40603
#define ID_ARRANGE_GROUP 40604
#define ID_ARRANGE_UNGROUP 40605
#define ID_ARRANGE_FLIP_HORZ 40609
#define ID_ARRANGE_FLIP_VERT 40610
#define ID_ARRANGE_LOCK 40614
#define ID_ARRANGE_UNLOCK 40615
/* The Arrange menu's rotation, alignment and distribution, the Edit menu's transforms and the
   border positions of the Preference menu */
#define ID_ARRANGE_ROTATE 40606
#define ID_ARRANGE_ROTATE_ZERO 40607
#define ID_ARRANGE_ROTATE_OPTIONS 40608
#define ID_ARRANGE_ALIGN_AGAIN 40611
#define ID_ARRANGE_DISTRIBUTE_LINE 40613
#define ID_EDIT_COPY_ATTRIBUTES 40202
#define ID_EDIT_APPLY_ATTRIBUTES 40203
#define ID_EDIT_ATTRIBUTE_OPTIONS 40205
#define ID_EDIT_DUPLICATE_LINEAR 40207
#define ID_EDIT_DUPLICATE_CIRCULAR 40208
#define ID_EDIT_MOVE 40211
#define ID_EDIT_SMOOTH 40212
#define ID_EDIT_UNSMOOTH 40213
#define ID_EDIT_EXPAND 40218
#define ID_EDIT_CONTRACT 40219
#define ID_PREF_LINE_INSIDE 40400
#define ID_PREF_LINE_CENTERED 40401
#define ID_PREF_LINE_OUTSIDE 40402
/* The transforms' refusals, and the attribute tool's cursors (locked shape, nothing hit) */
#define IDS_OUTSIDE_DRAWING 1028
#define IDS_MOVE_OUTSIDE_DRAWING 1030
#define IDS_STAR_OUTSIDE_DRAWING 1081 /* the star tool: a point left of or above the drawing */
#define IDC_ATTRIBUTE_LOCKED 204
#define IDC_ATTRIBUTE_MISS 206
#define ID_EDIT_FIND_REPLACE 40702
#define ID_LAYOUT_LAYER_SETUP 40800
#define ID_ANGLE_SNAP_NONE 40900
#define ID_TOOL_ARROW 41000
#define ID_TOOL_DATUM 41051
#define ID_HELP_MANUAL 41211
#define ID_FILE_IMPORT_IMAGE 41212
#define ID_GRID_NONE 33750
/* The fill swatch of the drawing view's bottom strip; its click asks for the fill menus */
#define ID_FILL_SWATCH 32998
/* The line-style swatch of the drawing view's bottom strip; its click asks for the line-style menu */
#define ID_LINE_STYLE_SWATCH 32999
/* First commands of the colour and pattern menus of the Preference menu */
#define ID_EDIT_COLOR_FIRST 33040
#define ID_EDIT_PATTERN_FIRST 42000
#define ID_DUPLICATE_PATTERN_FIRST 42200
/* Layout, Preference, Text and View menu commands of the drawing view */
#define ID_TEXT_FONT 40300
#define ID_TEXT_LEFT 40301 /* justification: left, centre, right */
#define ID_TEXT_CENTER 40302
#define ID_TEXT_RIGHT 40303
#define ID_TEXT_SINGLE_SPACE 40304 /* line spacing: single, one and a half, double */
#define ID_TEXT_ONE_HALF_SPACE 40305
#define ID_TEXT_DOUBLE_SPACE 40306
#define ID_TEXT_UPPERCASE 40307 /* case: upper, lower, title */
#define ID_TEXT_LOWERCASE 40308
#define ID_TEXT_TITLE_CASE 40309
#define ID_TEXT_SELECT_ALL 40310
#define ID_TEXT_HIDE 40311
#define ID_TEXT_TOP 40312 /* vertical justification: top, middle, bottom */
#define ID_TEXT_MIDDLE 40313
#define ID_TEXT_BOTTOM 40314
#define ID_PREF_HIDE_FILLS 40407
#define ID_PREF_TOOL_OPTIONS 40409
#define ID_PREF_PEN_BLADE 40421
#define ID_PREF_PEN_ROUND 40422
#define ID_VIEW_ZOOM_IN_4 40500
#define ID_VIEW_ZOOM_IN_2 40501
#define ID_VIEW_ZOOM_OUT_2 40502
#define ID_VIEW_ZOOM_OUT_4 40503
#define ID_VIEW_SHOW_CURSOR_POS 40506
#define ID_VIEW_SHOW_AREA 40507
#define ID_VIEW_HIDE_AREA 40508
#define ID_LAYOUT_SCALE_UNITS 40801
#define ID_LAYOUT_SHOW_RULERS 40802
#define ID_LAYOUT_SCALE_RULERS 40803
#define ID_LAYOUT_STANDARD_RULERS 40804
#define ID_LAYOUT_SNAP_TO_OBJECT 40805
#define ID_LAYOUT_HIDE_GRID 40806
#define ID_LAYOUT_HIDE_PAGE_BREAKS 40807
#define ID_LAYOUT_DRAWING_SIZE 40808
#define ID_LAYOUT_POSITION 40809
/* The attribute menus: item k of a menu is its first id + k (item 0 turns the part off) */
#define ID_DASH_FIRST 33000 /* 33000 to 33015 */
#define ID_PEN_COLOR_FIRST 33120 /* 33120 to 33199 */
#define ID_FILL_COLOR_FIRST 33200 /* 33200 to 33279 */
#define ID_PARALLEL_COLOR_FIRST 33280 /* 33280 to 33359 */
#define ID_LINE_WIDTH_FIRST 33730 /* 33730 to 33740 */
#define ID_FILL_PATTERN_FIRST 42400 /* 42400 to 42599 */
#define ID_PARALLEL_PATTERN_FIRST 42600 /* 42600 to 42799 */
#define ID_PEN_PATTERN_FIRST 42800 /* 42800 to 42999 */
/* Edit, Arrange and Data commands whose enabling the drawing view decides */
#define ID_ARRANGE_ALIGN_OPTIONS 40612
#define ID_DATA_EDIT_FIELD_NAMES 40700
#define ID_DATA_EDIT_OBJECT_INFO 40701
/* Pick modes that no command of their own enters: the reference of Align Again, the line of
   Distribute On Line, the next point of a dimension series, a shape for a dialog, and the point
   of the coordinate bar's Select Pt. */
#define ID_PICK_ALIGN_OBJECT 41162
#define ID_PICK_ALIGN_POINT 41163
#define ID_PICK_DISTRIBUTE 41164
#define ID_PICK_NEXT_DIMENSION 41169
#define ID_PICK_SHAPE 41172
#define ID_PICK_COORD_POINT 41173
/* Strings of the view's commands */
#define IDS_ZOOM_DIVIDED 735 /* the zoom button's menu: "÷ %d" and "x %d" */
#define IDS_ZOOM_MULTIPLIED 736
#define IDS_COORD_EDIT_TITLE 639
#define ID_TOOLBAR_HIDE 45000
#define ID_TOOLBAR_SHOW 45001

#include "shell_resource.h"
#include "dialogs_resource.h"
#include "palettes_resource.h"
#include "pattern_editor_resource.h"

#endif
