/* Resource ids of the application shell: start-up image lists, the caption-button images of
   the floating palette frames, the tool bar image, the program's icons, the two preferences
   dialogs, the rename and window-list dialogs with their controls, and the texts the drawing
   document shows and formats. */
#ifndef KESTRANE_SHELL_RESOURCE_H
#define KESTRANE_SHELL_RESOURCE_H

/* Icons, in the order of their index in the program file: 0 the program, 1 drawing,
   2 symbol library, 3 stationery. */
#define IDI_STATIONERY 130
#define ICON_INDEX_PROGRAM 0
#define ICON_INDEX_DRAWING 1
#define ICON_INDEX_SYMBOL_LIBRARY 2
#define ICON_INDEX_STATIONERY 3

/* Bitmaps */
#define IDB_IMAGES_13 272
#define IDB_IMAGES_7 280
#define IDB_CAPTION_SET 311
#define IDB_CAPTION_CLEAR 312
#define IDB_CAPTION_SET_PRESSED 5081
#define IDB_CAPTION_CLEAR_PRESSED 5082
#define IDR_TOOLBAR_PNG 50000

/* Dialogs */
#define IDD_DOCUMENT_DEFAULTS 501
#define IDD_APPLICATION_DEFAULTS 502

/* Application Defaults controls */
#define IDC_APPDEF_STARTUP_NEW 1101
#define IDC_APPDEF_STARTUP_OPEN 102
#define IDC_APPDEF_STARTUP_NOTHING 103
#define IDC_APPDEF_SHOW_CURSOR_POS 1104
#define IDC_APPDEF_CROSS_CURSOR 1105
#define IDC_APPDEF_ZOOM_LINE_WEIGHTS 1106
#define IDC_APPDEF_HIDE_LINE_STYLES 1107
#define IDC_APPDEF_SAVE_DISPLAY 1108
#define IDC_APPDEF_SAVE_LOCATIONS 1109
#define IDC_APPDEF_LINKED_DIMS 1185
#define IDC_APPDEF_REMOVE_LINKS 1186

/* New Document Defaults controls: categories 1101-1110, display switches 1111-1114 */
#define IDC_DOCDEF_SCALE_LAYERS 1101
#define IDC_DOCDEF_DIM_STANDARDS 1102
#define IDC_DOCDEF_DIM_FORMATS 1103
#define IDC_DOCDEF_DIM_END_MARKS 1104
#define IDC_DOCDEF_DRAW_PAGE_SETUP 1105
#define IDC_DOCDEF_FILL_PATTERNS 1106
#define IDC_DOCDEF_LINE_SETTINGS 1107
#define IDC_DOCDEF_TEXT_SETTINGS 1108
#define IDC_DOCDEF_SNAP_TO_OBJECT 1109
#define IDC_DOCDEF_FIELD_NAMES 1110
#define IDC_DOCDEF_OPEN_AT_CENTER 1111
#define IDC_DOCDEF_HIDE_PAGE_BREAKS 1112
#define IDC_DOCDEF_HIDE_GRID 1113
#define IDC_DOCDEF_SHOW_RULERS 1114
#define IDC_DOCDEF_APP_DEFAULTS 1115

/* Rename dialog: a name that an object being added would share with an existing one */
#define IDD_RENAME 450
#define IDC_RENAME_NAME 4
#define IDC_RENAME_MESSAGE 101
#define IDC_RENAME_PROMPT 1161
#define IDS_NAME_TAKEN 1027
#define IDS_NAME_PROMPT 1159
#define IDS_KIND_LAYER 1160
#define IDS_KIND_REPORT 1161

/* Window list: every open document window */
#define IDD_MORE_WINDOWS 5443
#define IDC_WINDOW_LIST 1121

/* Texts of the drawing document */
#define IDS_MAX_DRAWING_SIZE 1035
#define IDS_LAYER_NAME 1152
#define IDS_REPORT_NAME 1151
#define IDS_MERGED_LAYER_NAME 1158
#define IDS_SCALE_TEXTS 41218

#endif
