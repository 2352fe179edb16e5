/* Resource ids of the "Edit Pattern" dialog: its template, controls, pictures and the flood fill's
   cursor. The move and eyedropper cursors are the drawing view's grabber (IDC_GRABBER) and
   attribute dropper (IDC_LIFT_ATTRIBUTES); the pattern-menu picture is the attribute palette's
   (IDB_ATTRIB_PATTERN_POPUP). */
#ifndef KESTRANE_PATTERN_EDITOR_RESOURCE_H
#define KESTRANE_PATTERN_EDITOR_RESOURCE_H

#define IDD_EDIT_PATTERN 999

/* Controls */
#define IDC_EP_SCALE 1060
#define IDC_EP_UNDO 1070
#define IDC_EP_PREVIEW 1080
#define IDC_EP_PATTERN_MENU 1090
#define IDC_EP_SWATCH 1091
#define IDC_EP_SIZE_8 1101
#define IDC_EP_SIZE_16 1102
#define IDC_EP_SIZE_32 1103
#define IDC_EP_CLEAR 1105
#define IDC_EP_FILL 1106
#define IDC_EP_REVERT 1107
#define IDC_EP_OTHER 1108
#define IDC_EP_INVERT 1109
#define IDC_EP_FLIP_HORIZONTAL 1110
#define IDC_EP_FLIP_VERTICAL 1111
#define IDC_EP_PENCIL 1112
#define IDC_EP_BLEND 1113
#define IDC_EP_FLOOD_FILL 1114
#define IDC_EP_MOVE 1115
#define IDC_EP_BLACK_WHITE 1116
#define IDC_EP_EDITOR 1117
#define IDC_EP_EDITOR_PLACE 1166

/* Button pictures (20 x 18, mapped to the button colours) */
#define IDB_EP_BLEND 262
#define IDB_EP_MOVE 263
#define IDB_EP_FLOOD_FILL 264
#define IDB_EP_PENCIL 265
#define IDB_EP_FLIP_VERTICAL 266
#define IDB_EP_FLIP_HORIZONTAL 267
#define IDB_EP_INVERT 268
/* The blend cursor: its picture (white becomes the blend colour) and its mask */
#define IDB_EP_BLEND_CURSOR_MASK 271
#define IDB_EP_BLEND_CURSOR 5077

#define IDC_EP_FLOOD_FILL_CURSOR 141

#endif
