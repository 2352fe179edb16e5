#include "ge/OdGeNotImplementedAtErrorContext.h"

#include "runtime/OdError.h"

OdString OdGeNotImplementedAtErrorContext::description() const
{
    // A default context of the same code asks the message formatter for the text of code 3.
    const OdString codeText = OdError(eNotImplementedYet).description();
    OdString message;
    message.format(m_messageTemplate.c_str(), codeText.c_str());
    return message;
}
