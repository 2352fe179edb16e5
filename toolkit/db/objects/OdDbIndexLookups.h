#pragma once
// Look-ups between record numbers and ids for the formats that name records by
// number: proxy graphics number layers, linetypes and plot styles by their
// position in their table, and lineweights travel as small indices. A number past
// the end gives the caller's default, never an error.

#include "db/core/OdDbObjectId.h"

class OdDbDatabase;
class OdDbSymbolTable;

// What lineweightIndex answers for a value that is no standard lineweight.
constexpr OdUInt8 kNoLineweightIndex = 255;
// The position (0 to 31) of the lineweight in the standard table: the
// lineweights 0 to 211 in hundredths of a millimetre, then five unused places,
// then by layer (-1), by block (-2) and default (-3). 0 is always position 0.
OdUInt8 lineweightIndex(OdInt16 lineWeight);
// The lineweight at a position of that table; 0 for a position past it.
OdInt16 lineweightByIndex(OdUInt8 index);

// The record at the position of the layer or linetype table (opened for read:
// OdError_NotThatKindOfClass when it is no symbol table, code 61 when it does
// not open); defaultId for a position past either end.
OdDbObjectId layerIdByIndex(OdDbDatabase* pDb, OdInt32 index, const OdDbObjectId& defaultId);
OdDbObjectId linetypeIdByIndex(OdDbDatabase* pDb, OdInt32 index, const OdDbObjectId& defaultId);
// The entry at the position of the plot-style-name dictionary, else its default
// entry; the null id when the database has no such dictionary. A dictionary
// without a default throws OdError_NotThatKindOfClass.
OdDbObjectId plotStyleIdByIndex(OdDbDatabase* pDb, OdInt32 index);
// The 16-bit position of a record in its table (read guard); OdError_InvalidKey
// when the table does not hold it.
OdUInt16 symbolTableIndexOf(const OdDbSymbolTable* pTable, const OdDbObjectId& id);
