// The single-instance rule's second half: a second start of the program finds the running
// instance's main frame, brings it forward and hands it the files of its own command line as
// DDE open commands, so that the running instance opens them.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

// Window class of the program's main frame: the search raises only windows of this class.
inline constexpr char kMainFrameClassName[] = "KestraneMainFrame";

struct RunningInstanceSearch {
    LPCSTR lpszName;       // product name the title must start with
    HWND hWndFound;        // the main frame raised, or null
};

// Raises the running instance (if one is found) and sends it "[open("file")]" for each file.
// Returns the window raised, or null.
HWND RaiseRunningInstance(LPCSTR lpszProductName, const CStringArray& files);

// Sends "[open("path")]" for each file to the DDE server window of application lpszApp, topic
// "system", as a DDE client would; returns how many commands the server acknowledged.
int SendDdeOpenCommands(HWND hServer, LPCSTR lpszApp, const CStringArray& files);
