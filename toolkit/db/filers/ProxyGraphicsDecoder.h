#pragma once
// The stored graphics of an entity (records of a size, an operation code and
// the operation's fields; see GrDataDrawer.h for the field forms) replayed into
// a world draw.
//
// The stream is untrusted. A record size below 8 or past the stream ends the
// decoding with OdError code 46 (eEndOfFile), as does a record whose fields run
// past its own end; records before it stay drawn. A code of 52 or above is
// skipped by its size. Whatever a record's handler reads, the next record starts
// where the record's size says. Model transforms the stream pushed and did not
// pop are popped on every way out, so the world draw is left at the transform
// depth it had; the traits the stream set stay set. Drawing stops early when the
// world draw asks it to abort. An allocation that fails throws code 9.

#include "runtime/OdaCommon.h"

class OdDbDatabase;
class OdGiWorldDraw;

// Decodes size bytes at pData (left as they are: each record is decoded from a
// copy) with the tables and code page of pDb (may be null: no ids, code page 0).
void odDrawProxyGraphics(const void* pData, OdUInt64 size, OdDbDatabase* pDb, OdGiWorldDraw* pWorldDraw);
