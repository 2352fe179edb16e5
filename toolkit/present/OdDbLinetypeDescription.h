#pragma once
// The linetype descriptions that the graphics system draws from, filled from a
// database's linetype records: the pattern length, the ByBlock and ByLayer
// flags and one dash record per dash of the record, in the record's order.
// A description without dashes has pattern length 0. The "pattern length
// valid" flag is cleared, so that the length is worked out again on demand.

#include "gi/linetype/OdGiLinetype.h"

class OdDbLinetypeTableRecord;
class OdDbStub;

// The description of a linetype id, its lengths divided by the current
// annotation scale when the linetype's database is in tiled model mode and
// scales linetypes by annotation scale (never for ByLayer and ByBlock). True
// when a record was found; without one the description is emptied and loses
// its ByLayer flag. An object of another class throws OdError_NotThatKindOfClass.
bool odDbLinetypeDescription(OdDbStub* linetypeId, OdGiLinetype& description);

// Fills the pattern length and dashes (not the ByBlock and ByLayer flags) from
// an open record, every length divided by scale; a null record empties them.
void odDbFillLinetypeDashes(const OdDbLinetypeTableRecord* pRecord, double scale, OdGiLinetype& description);
