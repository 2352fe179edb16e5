#pragma once
// Reading and writing the graphics cache's records that more than one kind of
// node or view shares: distrusted counts, end markers, the material traits
// record with its textures and variant values.
//
// A count is checked against the bytes left in the stream (each element at least
// elementBytes long) before anything is sized for it: OdError 46 (eEndOfFile)
// when they cannot be there. Variant tables nest at most kMaxVariantDepth deep;
// a deeper one throws OdError 5 (eInvalidInput). A texture of an unknown kind or
// parametric kind is read as no texture; a texture class that is not registered
// throws OdError 255.

#include "gi/material/OdGiMaterialTraitsData.h"
#include "gi/traits/OdGiVariant.h"
#include "gs/filer/OdGsFiler.h"

namespace OdGsCacheStream {

constexpr int kMaxVariantDepth = 64;
// The texture kinds of the stream.
enum TextureKind : OdUInt32 { kNoTexture = 0, kNamedTexture = 1, kParametricTexture = 2 };

// The bytes between the stream's position and its end.
OdUInt64 bytesLeft(OdGsFiler& filer);
// Throws 46 unless count elements of elementBytes can still follow.
void checkCount(OdGsFiler& filer, OdUInt64 count, OdUInt32 elementBytes);
// Consumes an end marker when one follows and answers true; else leaves the
// stream where it was and answers false.
bool readEndMarker(OdGsFiler& filer);

void writeMaterialTraits(OdGsFiler& filer, const OdGiMaterialTraitsData& traits);
// Reads the thirty members and recomputes the channel flag word.
void readMaterialTraits(OdGsFiler& filer, OdGiMaterialTraitsData& traits);
void writeColorRecord(OdGsFiler& filer, const OdGiMaterialColorRecord& color);
void readColorRecord(OdGsFiler& filer, OdGiMaterialColorRecord& color);
void writeTexture(OdGsFiler& filer, const OdGiTextureSource* pTexture);
OdGiTextureSourcePtr readTexture(OdGsFiler& filer);
void writeVariant(OdGsFiler& filer, const OdGiVariant* pValue);
// Null for an absent value or one of an unknown type.
OdGiVariantPtr readVariant(OdGsFiler& filer, int depth = 0);

}  // namespace OdGsCacheStream
