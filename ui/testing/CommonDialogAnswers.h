// Answers for the system's common dialogs, which the program opens on the system's own templates:
// a DialogAnswerer's answer hands the dialog it was given to one of these, which fills its fields
// as a user would and confirms it.
#pragma once

#include <afxwin.h>

#include <string>

// The system's file dialog (open or save): the folder it shows, and a path typed into its name
// field and confirmed (empty: cancelled), with the folder it showed first noted in folderShown
// when given.
bool IsFileDialog(HWND dlg);
std::string FileDialogFolder(HWND dlg);
void AnswerFileDialog(HWND dlg, const std::string& path, std::string* folderShown = nullptr);

// The system's font dialog. The faces it offers are the machine's, so a test takes one of them:
// the first horizontal face other than avoid (empty when there is none). A face (empty: the one
// shown) and a size in points (0: the one shown) chosen, then the button pressed.
bool IsFontDialog(HWND dlg);
std::string OtherFontFace(HWND dlg, const std::string& avoid);
void AnswerFontDialog(HWND dlg, const std::string& face, int points, int button = IDOK);
