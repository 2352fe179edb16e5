#ifndef ODERROR_GENOTIMPLEMTED_H
#define ODERROR_GENOTIMPLEMTED_H

#include "runtime/OdError.h"
#include "runtime/OdString.h"

class OdGeNotImplementedAtErrorContext;

// The error raised when a geometry implementation class does not support an operation:
// code 3, with an OdGeNotImplementedAtErrorContext that names the method and the entity type.
// Thrown by value; caught as OdError too.
class OdError_GeNotImplemted : public OdError {
public:
    explicit OdError_GeNotImplemted(OdGeNotImplementedAtErrorContext* pContext);
};

// Builds the error around a new context holding messageTemplate; the context lives as long
// as the error and its copies. A failed allocation throws std::bad_alloc instead.
OdError_GeNotImplemted makeGeNotImplementedError(const OdString& messageTemplate);

#endif
