#ifndef SBCMALLOCFAILURE_H
#define SBCMALLOCFAILURE_H

// How the polygon clipper reports exhausted memory: OdError eOutOfMemory whose text is
// "sbc malloc failure: " followed by the stage that could not get its block.

#include "runtime/OdErrorContext.h"

#include <cstddef>

class SbcMallocFailureContext : public OdErrorContext {
public:
    void setStage(const char* stage) { m_stage = stage; }
    const char* stage() const { return m_stage; }
    OdString description() const override;
    OdResult code() const override { return eOutOfMemory; }

private:
    const char* m_stage = "";
};

[[noreturn]] void sbcMallocFailure(const char* stage);
// odrxAlloc(nBytes), or sbcMallocFailure(stage) when that gives nothing for a nonzero size.
void* sbcAlloc(std::size_t nBytes, const char* stage);

#endif
