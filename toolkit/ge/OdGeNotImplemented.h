#ifndef ODGENOTIMPLEMENTED_H
#define ODGENOTIMPLEMENTED_H

#include "ge/OdGe.h"

// The not-implemented path, run by an implementation operation that its class does not
// support. method is "Class::operation" of the class where the operation is written;
// type is the object's own type id.
//
// Calls OdGeContext::gErrorFunc with code 3. When the handler throws OdError with code 3,
// that error is replaced by OdError_GeNotImplemted with the template
// "%s method <method> for Ge type <type name>"; any other error passes unchanged. When a
// replaced handler returns, so does this function, and the operation returns its neutral
// result (itself, false, zero, null, outputs untouched).
void odgeNotImplementedGuard(const char* method, OdGe::EntityId type);

#endif
