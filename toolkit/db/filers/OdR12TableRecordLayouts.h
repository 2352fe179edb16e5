#pragma once
// The layouts the R12 table-record readers and writers share: the most dashes a
// linetype record carries, and the dimension variables of a dimension-style
// record by their group codes, in the record's order.

#include "runtime/OdaCommon.h"

constexpr OdUInt32 kR12MaxDashes = 12;

constexpr int kR12DimStyleTextStyleCode = 340;
// $DIMSCALE, $DIMASZ, $DIMEXO, $DIMDLI, $DIMEXE, $DIMRND, $DIMDLE, $DIMTP, $DIMTM,
// $DIMTXT, $DIMCEN, $DIMTSZ, $DIMALTF, $DIMLFAC, $DIMTVP.
constexpr int kR12DimStyleDoubles[] = {40, 41, 42, 43, 44, 45, 46, 47, 48, 140, 141, 142, 143, 144, 145};
// $DIMTOL, $DIMLIM, $DIMTIH, $DIMTOH, $DIMSE1, $DIMSE2, $DIMTAD, $DIMZIN, $DIMALT,
// $DIMALTD, $DIMTOFL, $DIMSAH, $DIMTIX, $DIMSOXD: each as its kind (on/off, byte or
// integer) holds it.
constexpr int kR12DimStyleBytes[] = {71, 72, 73, 74, 75, 76, 77, 78, 170, 171, 172, 173, 174, 175};
// $DIMPOST, $DIMAPOST.
constexpr int kR12DimStyleTexts[] = {3, 4};
constexpr OdUInt32 kR12DimStyleTextWidth = 16;
// $DIMBLK, $DIMBLK1, $DIMBLK2: block names in the record.
constexpr int kR12DimStyleBlocks[] = {342, 343, 344};
constexpr OdUInt32 kR12DimStyleBlockWidth = 33;
// $DIMCLRD, $DIMCLRE, $DIMCLRT.
constexpr int kR12DimStyleColors[] = {176, 177, 178};
// The tolerance text-height factor and $DIMGAP.
constexpr int kR12DimStyleTailDoubles[] = {146, 147};
