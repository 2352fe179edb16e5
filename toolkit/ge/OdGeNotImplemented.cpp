#include "ge/OdGeNotImplemented.h"

#include "ge/OdError_GeNotImplemted.h"
#include "ge/OdGeContext.h"
#include "ge/OdGeEntityTypeName.h"
#include "runtime/OdError.h"

void odgeNotImplementedGuard(const char* method, OdGe::EntityId type)
{
    try {
        OdGeContext::gErrorFunc(eNotImplementedYet);
    } catch (const OdError& error) {
        if (error.code() != eNotImplementedYet)
            throw;
        // The first placeholder is kept for the message formatter's text of code 3, which
        // the context inserts when its description is asked for.
        const OdString methodName(method);
        const OdString typeName = geEntityTypeName(type);
        OdString messageTemplate;
        messageTemplate.format(u"%s method %s for Ge type %s", u"%s", methodName.c_str(), typeName.c_str());
        throw makeGeNotImplementedError(messageTemplate);
    }
}
