/* Resource ids of the saved-view dialogs (Save View, Select View) and the slide show (its dialog
   and texts). */
#ifndef KESTRANE_SAVED_VIEWS_RESOURCE_H
#define KESTRANE_SAVED_VIEWS_RESOURCE_H

/* Save View: the name, and the shortcut the drawing has free */
#define IDD_SAVE_VIEW 500
#define IDC_SV_NAME 101
#define IDC_SV_USE_SHORTCUT 102

/* Select View: the saved views by name */
#define IDD_SELECT_VIEW 284
#define IDC_SELECT_VIEW_LIST 1155

/* Slide Show: by hand or every so many seconds, with or without layer 1 under every slide */
#define IDD_SLIDE_SHOW 2232
#define IDC_SS_MANUALLY 1101
#define IDC_SS_AUTOMATICALLY 1102
#define IDC_SS_SECONDS 1103
#define IDC_SS_MASTER 1104

#define IDS_USE_SHORTCUT 1157 /* "Use Ctrl+%d" */
#define IDS_DELETE_ALL_VIEWS 2233
#define IDS_SLIDE_SHOW_TITLE 2234

#endif
