#include "platform/time/Clock.h"

#include <chrono>

namespace {

CClockOverride* g_override = nullptr;

}  // namespace

uint64_t NowMilliseconds() {
    if (g_override != nullptr) return g_override->Now();
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

CClockOverride::CClockOverride(uint64_t now) : m_now(now), m_previous(g_override) { g_override = this; }

CClockOverride::~CClockOverride() {
    // Usually the innermost ends first; one that ends out of turn is taken out of the chain.
    if (g_override == this) {
        g_override = m_previous;
        return;
    }
    for (CClockOverride* o = g_override; o != nullptr; o = o->m_previous) {
        if (o->m_previous == this) {
            o->m_previous = m_previous;
            return;
        }
    }
}
