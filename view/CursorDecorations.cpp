#include "view/CursorDecorations.h"

bool CShowCount::Request(bool show) {
    m_count += show ? 1 : -1;
    return m_count == (show ? 1 : 0);
}
