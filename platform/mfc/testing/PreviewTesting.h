// Looking at a running print preview from a test: the preview runs its own loop until it closes,
// so the check runs from inside that loop.
#pragma once

#include <functional>

class CPreviewWnd;

// Calls start (which opens the preview and returns once it has closed); once the preview's loop
// runs, calls check with the preview, then closes the preview if it is still open. True when
// check ran.
bool CheckInPreview(const std::function<void()>& start, std::function<void(CPreviewWnd*)> check);
