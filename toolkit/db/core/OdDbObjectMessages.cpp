/*
 * Builds the text that names an object in messages, finds the audit info behind a filer, and
 * brings a color index outside 1 to 255 back into range. The repair reports the old value through
 * the audit info when there is one, otherwise as a host warning.
 */
#include "db/core/OdDbObjectMessages.h"

#include "db/core/OdDbAuditInfo.h"
#include "db/core/OdDbDatabase.h"
#include "db/core/OdDbFiler.h"
#include "db/core/OdDbHandle.h"
#include "db/core/OdDbHostAppServices.h"
#include "db/core/OdDbObject.h"

OdString describeObjectForMessage(const OdDbObject* pObject)
{
    if (!pObject)
        return OdString(u"Null");
    const OdRxClass* pClass = pObject->rxClass();
    OdString text = pClass ? pClass->name() : OdString();
    const OdDbObjectId id = pObject->impl()->m_id;
    // Class AcDbLine with handle 1A gives "AcDbLine(1A)"; an object without an id has 0 in the
    // brackets.
    text += u"(";
    text += id.isNull() ? OdString(u"0") : id.getHandle().ascii();
    text += u")";
    return text;
}

OdDbAuditInfo* auditInfoOfFiler(const OdDbFiler* pFiler)
{
    const OdDbFilerController* pController = pFiler ? pFiler->controller() : nullptr;
    return pController ? pController->auditInfo() : nullptr;
}

namespace {

// The host's message text with the number in place of its first "%d" (or after
// it when it has none). Host texts never reach a printf-style call.
OdString messageWithNumber(OdDbHostAppServices* pHost, OdUInt32 messageCode, int number)
{
    const OdString text = pHost->formatMessage(messageCode);
    OdString numberText;
    numberText.format(u"%d", number);
    const int at = text.find(u"%d");
    if (at < 0)
        return text + u" " + numberText;
    // For "Color %d bad" and 300, at is 6: the text before it, the number, then the rest from
    // position 8 give "Color 300 bad".
    return text.left(at) + numberText + text.mid(at + 2);
}

}  // namespace

void repairColorIndex1To255(OdInt16& colorIndex, const OdDbObject* pObject, OdDbAuditInfo* pAuditInfo)
{
    if (colorIndex >= 1 && colorIndex <= 255)
        return;
    OdDbDatabase* pDb = pObject ? pObject->impl()->m_pDatabase : nullptr;
    OdDbHostAppServices* pHost = pDb ? pDb->appServices() : nullptr;
    if (pAuditInfo) {
        // The counts rise even without a host; only the printed texts need one.
        pAuditInfo->errorsFound(1);
        pAuditInfo->errorsFixed(1);
        if (pHost)
            pAuditInfo->printError(describeObjectForMessage(pObject), pHost->formatMessage(509),
                                   pHost->formatMessage(527), messageWithNumber(pHost, 524, colorIndex));
    } else if (pHost) {
        pHost->warning(describeObjectForMessage(pObject) + u": " + messageWithNumber(pHost, 524, colorIndex));
    }
    // Set last, because the messages quote the old value.
    colorIndex = 7;
}
