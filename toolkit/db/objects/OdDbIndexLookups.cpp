/*
 * Translates between record numbers and ids, and between lineweights and their positions in a
 * fixed table. Layers and linetypes share recordByIndex, which opens the table and asks it for the
 * position; plot styles go through a defaulted dictionary that supplies its own fallback. Only a
 * bad position is softened to a default, while a table that does not open or has the wrong class
 * still throws.
 */
#include "db/objects/OdDbIndexLookups.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbDefaultedDictionary.h"
#include "db/objects/OdDbSymbolTable.h"
#include "runtime/OdError.h"

namespace {

const OdInt16 kLineweights[32] = {0,   5,   9,   13,  15,  18,  20,  25,  30, 35, 40, 50, 53, 60, 70, 80,
                                  90,  100, 106, 120, 140, 158, 200, 211, 0,  0,  0,  0,  0,  -1, -2, -3};

OdDbObjectId recordByIndex(const OdDbObjectId& tableId, OdInt32 index, const OdDbObjectId& defaultId)
{
    OdDbObjectPtr pObject = tableId.openObject(OdDb::kForRead);
    if (pObject.isNull())
        throw OdError(eNotOpenForRead);
    OdSmartPtr<OdDbSymbolTable> pTable(pObject);  // OdError_NotThatKindOfClass for another class
    try {
        return pTable->recordIdAt(index);
    } catch (const OdError_InvalidIndex&) {
        return defaultId;
    }
}

}  // namespace

OdUInt8 lineweightIndex(OdInt16 lineWeight)
{
    // The upward search returns the first match, so 0 gives 0 although places 24 to 28 hold 0 too.
    for (OdUInt8 i = 0; i < 32; ++i) {
        if (kLineweights[i] == lineWeight)
            return i;
    }
    return kNoLineweightIndex;
}

OdInt16 lineweightByIndex(OdUInt8 index)
{
    return index < 32 ? kLineweights[index] : OdInt16(0);
}

OdDbObjectId layerIdByIndex(OdDbDatabase* pDb, OdInt32 index, const OdDbObjectId& defaultId)
{
    return recordByIndex(pDb->getLayerTableId(), index, defaultId);
}

OdDbObjectId linetypeIdByIndex(OdDbDatabase* pDb, OdInt32 index, const OdDbObjectId& defaultId)
{
    return recordByIndex(pDb->getLinetypeTableId(), index, defaultId);
}

OdDbObjectId plotStyleIdByIndex(OdDbDatabase* pDb, OdInt32 index)
{
    const OdDbObjectId dictionaryId = pDb->getPlotStyleNameDictionaryId();
    if (dictionaryId.isNull())
        return OdDbObjectId();
    OdDbDefaultedDictionaryPtr pDict(dictionaryId.safeOpenObject());  // OdError_NotThatKindOfClass for another class
    return pDict->entryIdOrDefault(index);
}

OdUInt16 symbolTableIndexOf(const OdDbSymbolTable* pTable, const OdDbObjectId& id)
{
    const OdUInt16 index = pTable->recordIndex16(id);
    // 0xFFFF is the table's answer for an id it does not hold, so it must not pass as a position.
    if (index == 0xFFFF)
        throw OdError_InvalidKey();
    return index;
}
