#pragma once
// The message formatter of the system services: the text of a result code or a
// message number, with wide-text arguments put in its placeholders.

#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdRxMessageFormatter : public OdRxObject {
public:
    // The text of message code with nArgs arguments (args may be null for none).
    virtual OdString formatMessageV(OdUInt32 code, const OdString* args, int nArgs) const = 0;
    // The text of message code with two arguments.
    OdString formatMessage(OdUInt32 code, const OdString& first, const OdString& second) const;

    OD_RX_DECLARE_CLASS(OdRxMessageFormatter)
};
