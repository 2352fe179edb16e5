#pragma once
// OdRxMessageFormatterImpl: the toolkit's English message texts, one per result
// code and for the failed-cast message 803. Arguments replace the placeholders
// %1, %2, ... of a text.

#include "runtime/OdRxMessageFormatter.h"

class OdRxMessageFormatterImpl : public OdRxMessageFormatter {
public:
    // The text of the code with its placeholders filled; an unknown code gives
    // "Error <code>".
    OdString formatMessageV(OdUInt32 code, const OdString* args, int nArgs) const override;
    // The text of a code before its placeholders are filled; null when unknown.
    static const OdChar* messageText(OdUInt32 code);
};
