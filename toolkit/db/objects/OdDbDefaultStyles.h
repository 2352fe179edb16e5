#pragma once
// The default visual styles and materials of a drawing database. The 24
// default visual styles live in "ACAD_VISUALSTYLE", each made for its
// visual-style type (0 to 27; 10, 17, 18 and 19 have none); the three default
// materials "ByLayer", "ByBlock" and "Global" live in "ACAD_MATERIAL". Both
// creators add only what is missing and keep what the user has. Errors of the
// database (opening, write checks, setAt) pass through; a named-objects or
// visual-style entry that is not a dictionary throws OdError_NotThatKindOfClass,
// a style or material class that is not registered OdError 255.

#include "runtime/OdString.h"

class OdDbDatabase;
class OdDbDictionary;
class OdDbMaterial;

// The bit of each default type (bit n = type n).
constexpr OdUInt32 kDefaultVisualStyleTypes = 0x0FF1FBFF;

// Ensures "ACAD_VISUALSTYLE" (made when missing or erased; its id kept by the
// database) and adds, in table order, every default style whose type no live
// entry's name stands for.
void createDefaultVisualStyles(OdDbDatabase* pDb);
// A new style of the type, named and flagged, added to the dictionary (open for
// write) under its name.
void addDefaultVisualStyle(OdDbDictionary* pDictionary, OdInt32 type, const OdString& name, bool bInternal);
// True and the type when the name is a default style's name, ASCII letter case
// ignored; names of 24 characters or more, and names with a character of 128
// or above, are none.
bool visualStyleTypeFromName(const OdString& name, OdInt32& type);

// Ensures "ACAD_MATERIAL" (made when missing; the user's materials in it stay)
// and the three default materials in it; the database keeps their ids.
void createDefaultMaterials(OdDbDatabase* pDb);
// Gives a material (open for write) the default colours and maps: a black
// self-illumination, grey (128, 128, 128) ambient, diffuse and specular colours,
// each factor 1.0, and file maps without a file.
void setDefaultMaterialProperties(OdDbMaterial* pMaterial);
