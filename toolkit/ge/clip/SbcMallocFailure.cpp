/*
 * Turns a failed allocation into a thrown OdError whose context holds the stage name and formats
 * the message on request.
 */
#include "ge/clip/SbcMallocFailure.h"

#include "runtime/OdAlloc.h"
#include "runtime/OdError.h"
#include "runtime/OdRxObjectImpl.h"

OdString SbcMallocFailureContext::description() const
{
    OdString text;
    text.format(u"sbc malloc failure: %hs", m_stage);
    return text;
}

void sbcMallocFailure(const char* stage)
{
    OdSmartPtr<SbcMallocFailureContext> context = OdRxObjectImpl<SbcMallocFailureContext>::createObject();
    // Only the pointer is kept, so the stage text must outlive the error, as a string literal
    // does.
    context->setStage(stage);
    throw OdError(context.get());
}

void* sbcAlloc(std::size_t nBytes, const char* stage)
{
    void* p = odrxAlloc(nBytes);
    // Null for zero bytes is no failure and goes back to the caller.
    if (!p && nBytes != 0)
        sbcMallocFailure(stage);
    return p;
}
