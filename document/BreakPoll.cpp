#include "document/BreakPoll.h"

#include "platform/input/KeyState.h"
#include "platform/time/Clock.h"

namespace {

// The keys as they are now: a long drawing takes no messages, so the queue's state stands still.
bool CtrlBreakHeld() { return IsKeyDownNow(VK_CONTROL) && IsKeyDownNow(VK_CANCEL); }

}  // namespace

bool CBreakPoll::IsBreakHeld() {
    if (m_broken) return true;
    if (m_sinceRead == 0) return Read();
    ++m_sinceRead;
    if (m_sinceRead > kShapesPerRead) return Read();
    if (m_sinceRead % kShapesPerClock == 0 && NowMilliseconds() >= m_due) return Read();
    return false;
}

bool CBreakPoll::Read() {
    m_broken = CtrlBreakHeld();
    m_sinceRead = 1;
    m_due = NowMilliseconds() + kMsPerRead;
    return m_broken;
}
