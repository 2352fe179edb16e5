/*
 * Turns a running count of unusable clicks into either a message box or a beep.
 */
#include "view/tools/MistakeCounter.h"
#include "document/Prompts.h"

bool CMistakeCounter::Report(UINT stringId) {
    ++m_count;
    if (m_count % kThreshold == 0) {
        CPrompts::Current().ShowMessage(stringId, MB_OK, nullptr);
        return true;
    }
    ::MessageBeep(MB_ICONHAND);
    return false;
}
