#ifndef ODGEERRORRECORDER_H
#define ODGEERRORRECORDER_H

#include <vector>

#include "ge/OdGeContext.h"

// Replaces OdGeContext::gErrorFunc with a handler that records the reported codes and
// returns, for the life of the object; the previous handler comes back afterwards.
class OdGeErrorRecorder {
public:
    OdGeErrorRecorder() : m_previous(OdGeContext::gErrorFunc)
    {
        codes().clear();
        OdGeContext::gErrorFunc = &record;
    }
    ~OdGeErrorRecorder() { OdGeContext::gErrorFunc = m_previous; }

    OdGeErrorRecorder(const OdGeErrorRecorder&) = delete;
    OdGeErrorRecorder& operator=(const OdGeErrorRecorder&) = delete;

    const std::vector<int>& reported() const { return codes(); }

private:
    static std::vector<int>& codes()
    {
        static std::vector<int> s_codes;
        return s_codes;
    }
    static void record(int code) { codes().push_back(code); }

    OdGeContext::ErrorFunc m_previous;
};

#endif
