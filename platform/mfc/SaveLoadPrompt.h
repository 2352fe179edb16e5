// SaveLoadPrompt: the words of a failed save or open of lpszPathName, as the documents report it:
// the exception's own words for a file exception, a wrong format for a damaged or foreign file
// being read, else string nIDPDefault (formatted with the path); a failed open names its file.
// Empty for a user exception: that failure was told already.
#pragma once

#include "CString.h"

class CException;

CString SaveLoadPrompt(LPCSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault);
