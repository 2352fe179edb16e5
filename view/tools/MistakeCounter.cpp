#include "view/tools/MistakeCounter.h"

bool CMistakeCounter::Report(UINT stringId) {
    ++m_count;
    if (m_count % kThreshold == 0) {
        AfxMessageBox(stringId, MB_OK);
        return true;
    }
    ::MessageBeep(MB_ICONHAND);
    return false;
}
