// CMistakeCounter: a view's count of clicks its object-based tools could not use. Every such
// click beeps, except every third, which explains itself with a message instead; a click a tool
// accepts starts the count again.
#pragma once

#include <afxwin.h>

class CMistakeCounter {
public:
    static constexpr int kThreshold = 3;

    // Counts one unusable click; shows the message of string id when the count reaches a multiple
    // of the threshold, else beeps. True when the message was shown.
    bool Report(UINT stringId);
    void Reset() { m_count = 0; }
    int GetCount() const { return m_count; }

private:
    int m_count = 0;
};
