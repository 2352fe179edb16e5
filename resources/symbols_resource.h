/* Resource ids of the symbol library: its window, its palette and their texts. The switch
   buttons show the small triangle bitmaps of the find dialog (296 and 297); the preview's datum
   cursor is the handle cursor (176); the window's context menu is the first pop-up of 299. */
#ifndef KESTRANE_SYMBOLS_RESOURCE_H
#define KESTRANE_SYMBOLS_RESOURCE_H

#define IDD_SYMBOL_LIBRARY 273
#define IDD_SYMBOL_TOOL 305

#define IDB_SYM_TO_LIBRARY 296
#define IDB_SYM_TO_PALETTE 297
#define IDC_SYM_DATUM_CURSOR 176

#define IDC_SYM_NAME 4
#define IDC_SYM_RENAME 1104
#define IDC_SYM_FIND 1106
#define IDC_SYM_LIST 1121
#define IDC_SYM_UNSCALED 1128
#define IDC_SYM_DATUM 1129
#define IDC_SYM_CENTER 1130
#define IDC_SYM_UNITS 1131
#define IDC_SYM_FIELD2 1132
#define IDC_SYM_FIELD3 1133
#define IDC_SYM_FIELD4 1134
#define IDC_SYM_FIELD5 1135
#define IDC_SYM_PREVIEW 1136
#define IDC_SYM_TO_LIBRARY 1168
#define IDC_SYM_TO_PALETTE 1169
#define IDC_SYM_PLACE 1170

/* Scale names: the English ones are 138 + index (1 to 25), the metric ones 163 + index. */
#define IDS_SYM_ENGLISH_SCALE_BASE 138
#define IDS_SYM_METRIC_SCALE_BASE 163
#define IDS_SYM_UNITS_ENGLISH 188
#define IDS_SYM_UNITS_METRIC 190
#define IDS_SYM_DATUM 1003
#define IDS_SYM_DONE 1004
#define IDS_NEW_SYMBOL_NAME 1164
/* The status-bar prompts of the File commands whose drawing prompts name a drawing, for a library */
#define IDS_SYMLIB_PROMPT_SAVE 4620
#define IDS_SYMLIB_PROMPT_REVERT 4621

#endif
