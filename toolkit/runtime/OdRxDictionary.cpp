/*
 * Defines the dictionary interface's class description members and a cast that passes null
 * through.
 */
#include "runtime/OdRxDictionary.h"

#include "runtime/OdRxClass.h"

OD_RX_DEFINE_CLASS(OdRxDictionary, OdRxObject)

OdRxDictionaryPtr odrxCastToDictionary(const OdRxObject* pObject)
{
    if (!pObject)
        return OdRxDictionaryPtr();
    return OdRxDictionary::cast(pObject);
}
