/*
 * Packs two arguments into an array and leaves the formatting to the derived class's
 * formatMessageV.
 */
#include "runtime/OdRxMessageFormatter.h"

#include "runtime/OdRxClass.h"

OD_RX_DEFINE_CLASS(OdRxMessageFormatter, OdRxObject)

OdString OdRxMessageFormatter::formatMessage(OdUInt32 code, const OdString& first, const OdString& second) const
{
    const OdString args[2] = {first, second};
    return formatMessageV(code, args, 2);
}
