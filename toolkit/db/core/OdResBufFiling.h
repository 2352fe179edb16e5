#pragma once
// One result buffer through a binary filer: its type code as a 16-bit value,
// then its value as the code's type class says (groupCodeTypeClass):
//
//   0         nothing, except code 5011: a colour in the colour's own filing
//   1, 2, 11  string          3  bool          4  8-bit         5  16-bit
//   6         32-bit          7, 8  double     9  3D point      18 64-bit
//   10        binary chunk: its length as a 32-bit value, then the bytes
//   12, 14    soft pointer id 13 handle        15 hard pointer id
//   16        soft ownership id                17 hard ownership id
//
// Ids are those the buffer resolves against the filer's database.

#include "db/core/OdResBuf.h"

class OdDbDwgFiler;

// Writes the record of pRb (a type-class-0 code other than 5011 is written alone).
void writeResBuf(OdDbDwgFiler* pFiler, const OdResBuf* pRb);
// A new buffer read from the filer. A code of type class 0 above 0 or below -6,
// other than 5011, throws OdError code 67 (codes -6 to 0 give a buffer without a
// value); a chunk length that is negative or above what the filer holds throws
// code 46 before anything is allocated for it. What the filer throws passes on.
OdResBufPtr readResBuf(OdDbDwgFiler* pFiler);
