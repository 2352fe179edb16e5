#include "ge/OdGeNotImplementedAtErrorContext.h"

#include "runtime/OdError.h"
#include "runtime/OdUntrustedFormat.h"

OdString OdGeNotImplementedAtErrorContext::description() const
{
    // A default context of the same code asks the message formatter for the text of code 3.
    const OdString codeText = OdError(eNotImplementedYet).description();
    return odFormatUntrusted(m_messageTemplate, {codeText});
}
