#pragma once
// Test support: fails exactly one request of the toolkit's allocation entry, the one with
// the given number (0 for the first request made while the injector lives), and counts the
// requests. One injector at a time; destroying it removes the hook.

#include "runtime/OdAlloc.h"

#include <cstddef>

class AllocFailureInjector {
public:
    explicit AllocFailureInjector(long failingRequest)
    {
        s_failingRequest = failingRequest;
        s_requests = 0;
        s_failed = false;
        odrxSetAllocFailureHook(&answer);
    }
    ~AllocFailureInjector() { odrxSetAllocFailureHook(nullptr); }
    AllocFailureInjector(const AllocFailureInjector&) = delete;
    AllocFailureInjector& operator=(const AllocFailureInjector&) = delete;

    // Requests made so far, and whether the chosen one has been refused.
    long requests() const { return s_requests; }
    bool failed() const { return s_failed; }

private:
    static bool answer(std::size_t)
    {
        const bool fail = s_requests++ == s_failingRequest;
        s_failed = s_failed || fail;
        return fail;
    }

    static inline long s_failingRequest = -1;
    static inline long s_requests = 0;
    static inline bool s_failed = false;
};
