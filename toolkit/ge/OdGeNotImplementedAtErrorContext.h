#ifndef ODGENOTIMPLEMENTEDATERRORCONTEXT_H
#define ODGENOTIMPLEMENTEDATERRORCONTEXT_H

#include "runtime/OdErrorContext.h"
#include "runtime/OdString.h"

// The context of the not-implemented error (code 3). It keeps a message template whose one
// remaining "%s" receives the message formatter's text for code 3, for example
// "%s method OdGeCurve2dImpl::reverseParam for Ge type kPolyline2d". It has no previous
// context. Created through OdRxObjectImpl (reference counted, on the toolkit heap).
class OdGeNotImplementedAtErrorContext : public OdErrorContext {
public:
    void setMessageTemplate(const OdString& messageTemplate) { m_messageTemplate = messageTemplate; }
    const OdString& messageTemplate() const { return m_messageTemplate; }

    // The template with the text of code 3 in place of its "%s". Needs the system services
    // (their message formatter); without them this throws OdError 255.
    OdString description() const override;
    OdResult code() const override { return eNotImplementedYet; }

private:
    OdString m_messageTemplate;
};

#endif
