#pragma once
// Test support for the update-state stack: a translation along x, and a scope that
// sets the toolkit's thread count (to the number of threads a test runs) so that the
// locks kept for several threads are really taken.

#include "ge/OdGeMatrix3d.h"
#include "runtime/OdThreadsCounter.h"

inline OdGeMatrix3d shiftX(double x)
{
    return OdGeMatrix3d::translation(OdGeVector3d(x, 0, 0));
}

class ToolkitThreadCount {
public:
    explicit ToolkitThreadCount(OdInt32 n) : m_saved(odThreadCountPtr()->threadCount.exchange(n)) {}
    ~ToolkitThreadCount() { odThreadCountPtr()->threadCount.store(m_saved); }
    ToolkitThreadCount(const ToolkitThreadCount&) = delete;
    ToolkitThreadCount& operator=(const ToolkitThreadCount&) = delete;

private:
    OdInt32 m_saved;
};
