// Which language set of the program's resources is loaded. The program carries English and
// Japanese resources under the same ids; resources are looked up in the language chosen for
// the thread, and the application object chooses the user's interface language at start-up
// (English when the program has no resources in it).
#pragma once

#include <windows.h>

// The language set in use on this thread.
LANGID AfxGetResourceLanguage();
// Loads resources of this thread in the language from now on.
void AfxSetResourceLanguage(LANGID langid);
// The user's interface language when the program's resources have it, else English (US).
LANGID AfxChooseResourceLanguage();
