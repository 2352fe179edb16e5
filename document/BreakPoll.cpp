#include "document/BreakPoll.h"

#include <windows.h>

#include <chrono>

namespace {

bool CtrlBreakHeld() {
    return (::GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 && (::GetAsyncKeyState(VK_CANCEL) & 0x8000) != 0;
}

// The process's own clock: no call into the system's libraries.
uint64_t SteadyMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

CBreakPoll::CBreakPoll() : CBreakPoll(CtrlBreakHeld, SteadyMs) {}

CBreakPoll::CBreakPoll(KeysHeld held, Clock clock) : m_held(held), m_clock(clock) {}

bool CBreakPoll::IsBreakHeld() {
    if (m_broken) return true;
    if (m_sinceRead == 0) return Read();
    ++m_sinceRead;
    if (m_sinceRead > kShapesPerRead) return Read();
    if (m_sinceRead % kShapesPerClock == 0 && m_clock() >= m_due) return Read();
    return false;
}

bool CBreakPoll::Read() {
    m_broken = m_held();
    m_sinceRead = 1;
    m_due = m_clock() + kMsPerRead;
    return m_broken;
}
