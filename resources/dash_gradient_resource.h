/* Resource ids of the dash style editor and the gradient editor: their dialogs, the dash
   editor's two rulers, the gradient kinds and the menu texts that reach them. */
#ifndef KESTRANE_DASH_GRADIENT_RESOURCE_H
#define KESTRANE_DASH_GRADIENT_RESOURCE_H

/* Edit Dashed Line Style */
#define IDD_EDIT_LINE_STYLE 207
#define IDB_DASH_RULER_INCH 147
#define IDB_DASH_RULER_CM 148
#define IDC_DASH_WHITE 101
#define IDC_DASH_BLACK 102
#define IDC_DASH_INCH 1101
#define IDC_DASH_CM 1102
#define IDC_DASH_RULER 1103
#define IDC_DASH_TICKS 1104
#define IDC_DASH_SAMPLE 1105
#define IDC_DASH_DRAW 1106
#define IDC_DASH_REVERT 1107
#define IDC_DASH_EDITOR 1117

/* Edit Gradient */
#define IDD_GRADIENT 20002
#define IDC_GRAD_TYPE 1193
#define IDC_GRAD_PREVIEW 1194
#define IDC_GRAD_STOPS 1195
#define IDC_GRAD_APPLY 1196
#define IDC_GRAD_ROTATION 1197
#define IDC_GRAD_PREVIEW_CHECK 1198
#define IDC_GRAD_MODE_PLACE 1199
#define IDC_GRAD_ROTATION_LABEL 1200
#define IDC_GRAD_CENTRE_NOTE 1201
#define IDS_GRADIENT_RADIAL 133
#define IDS_GRADIENT_LINEAR 134
#define IDS_NEW_GRADIENT_TITLE 8000

/* The Preference menu's pop-up of the dash styles to edit */
#define IDS_EDIT_LINE_STYLE 8001

#endif
