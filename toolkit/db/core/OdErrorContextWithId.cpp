/*
 * Ties a result code to the database object it concerns and wraps both in an exception. The
 * exception's constructor creates a context, fills it through init and passes it to its base
 * class; the text is composed only when description is called.
 */
#include "db/core/OdErrorContextWithId.h"

#include "runtime/OdRxMessageFormatter.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxSystemServices.h"

OdSmartPtr<OdErrorContextWithId> OdErrorContextWithId::createObject()
{
    return OdRxObjectImpl<OdErrorContextWithId>::createObject();
}

OdSmartPtr<OdErrorContextWithId> OdErrorContextWithId::init(OdResult code, const OdDbObjectId& id,
                                                            const OdString& name)
{
    m_id = id;
    // Copied now, so that description needs only the stored number; a null id is not asked for a
    // handle.
    m_handle = id.isNull() ? 0 : OdUInt64(id.getHandle());
    m_code = code;
    m_name = name;
    return OdSmartPtr<OdErrorContextWithId>(this);
}

OdString OdErrorContextWithId::description() const
{
    OdString text = odrxMessageFormatter()->formatMessageV(OdUInt32(m_code), nullptr, 0);
    text += u": <";
    text += m_name.isEmpty() ? OdString(u"object") : m_name;
    text += u"> (";
    text += OdDbHandle(m_handle).ascii();
    text += u")";
    return text;
}

OdError_WithId::OdError_WithId(OdResult code, const OdDbObjectId& id, const OdString& name)
    : OdError(OdErrorContextWithId::createObject()->init(code, id, name).get())
{
}
