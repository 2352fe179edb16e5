/*
 * Fills a drawing database with its default visual styles and materials, leaving live entries as
 * they are. Both creators open the named-objects dictionary, find or make the sub-dictionary,
 * store its id in the database and then add what is absent. Present styles are recognised by entry
 * name through visualStyleTypeFromName and gathered as one bit per type, while materials are
 * looked up directly by name. A creator can therefore run again on the same database and add only
 * what has gone missing since.
 */
#include "db/objects/OdDbDefaultStyles.h"

#include "db/core/OdDbDatabase.h"
#include "db/objects/OdDbDictionary.h"
#include "db/objects/OdDbMaterial.h"
#include "db/objects/OdDbVisualStyle.h"

namespace {

struct DefaultVisualStyle {
    const OdChar* name;
    OdInt32 type;
    bool bInternal;
};

// Row order is the order in which missing styles are added. The type is not the row's position:
// "Dim" stands at index 10 but has type 11. A type must stay below 32 because it becomes a bit of
// a 32-bit mask, and a new row also needs its bit in kDefaultVisualStyleTypes, or a dictionary
// lacking only that style would pass as complete.
const DefaultVisualStyle kDefaultVisualStyles[] = {
    {u"Flat", 0, true},
    {u"FlatWithEdges", 1, true},
    {u"Gouraud", 2, true},
    {u"GouraudWithEdges", 3, true},
    {u"2dWireframe", 4, false},
    {u"Wireframe", 5, false},
    {u"Hidden", 6, false},
    {u"Basic", 7, true},
    {u"Realistic", 8, false},
    {u"Conceptual", 9, false},
    {u"Dim", 11, true},
    {u"Brighten", 12, true},
    {u"Thicken", 13, true},
    {u"Linepattern", 14, true},
    {u"Facepattern", 15, true},
    {u"ColorChange", 16, true},
    {u"JitterOff", 20, true},
    {u"OverhangOff", 21, true},
    {u"EdgeColorOff", 22, true},
    {u"Shades of Gray", 23, false},
    {u"Sketchy", 24, false},
    {u"X-Ray", 25, false},
    {u"Shaded with edges", 26, false},
    {u"Shaded", 27, false},
};

// A default name is at most this long; longer names are never default.
constexpr int kMaxDefaultNameLength = 23;

const OdChar* const kDefaultMaterialNames[] = {u"ByLayer", u"ByBlock", u"Global"};

OdChar asciiLower(OdChar c)
{
    return c >= u'A' && c <= u'Z' ? OdChar(c - u'A' + u'a') : c;
}

// Exact match of a lowered name against a default name lowered the same way.
bool matchesLowered(const OdChar* lowered, int length, const OdChar* defaultName)
{
    int i = 0;
    for (; i < length && defaultName[i] != 0; ++i)
        if (lowered[i] != asciiLower(defaultName[i]))
            return false;
    // Both strings must end together, so a prefix does not match: "shaded" against "Shaded with
    // edges" stops at i = 6 with a space still to come.
    return i == length && defaultName[i] == 0;
}

OdDbDictionaryPtr openNamedObjectsForWrite(OdDbDatabase* pDb)
{
    return OdDbDictionaryPtr(pDb->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite));
}

}  // namespace

bool visualStyleTypeFromName(const OdString& name, OdInt32& type)
{
    const int length = name.getLength();
    // Must come before the copy below, which would otherwise write past the end of the fixed
    // buffer.
    if (length > kMaxDefaultNameLength)
        return false;
    OdChar lowered[kMaxDefaultNameLength];
    for (int i = 0; i < length; ++i) {
        const OdChar c = name.getAt(i);
        if (c >= 128)
            return false;
        lowered[i] = asciiLower(c);
    }
    for (const DefaultVisualStyle& row : kDefaultVisualStyles) {
        if (matchesLowered(lowered, length, row.name)) {
            type = row.type;
            return true;
        }
    }
    // The caller's type is left untouched when no name matches.
    return false;
}

void addDefaultVisualStyle(OdDbDictionary* pDictionary, OdInt32 type, const OdString& name, bool bInternal)
{
    const OdDbVisualStylePtr pStyle = OdDbVisualStyle::createObject();
    pStyle->setName(name);
    pStyle->setType(type);
    pStyle->setInternalUseOnly(bInternal);
    pDictionary->setAt(pStyle->name(), pStyle);
}

void createDefaultVisualStyles(OdDbDatabase* pDb)
{
    const OdDbDictionaryPtr pNamed = openNamedObjectsForWrite(pDb);
    // A reference into the database's own array, so the assignments below store the id there
    // directly.
    OdDbObjectId& styles = pDb->impl()->m_dictionaryIds[OdDbDatabaseImpl::kVisualStyleDictionary];
    styles = pNamed->getAt(u"ACAD_VISUALSTYLE");
    if (styles.isNull() || styles.isErased()) {
        const OdDbDictionaryPtr pNew = OdDbDictionary::createObject();
        styles = pNamed->setAt(u"ACAD_VISUALSTYLE", pNew);
    }
    const OdDbDictionaryPtr pStyles(styles.safeOpenObject(OdDb::kForWrite));
    OdUInt32 present = 0;
    if (pStyles->numEntries() != 0) {
        for (OdDbDictionaryIteratorPtr it = pStyles->newIterator(); !it->done(); it->next()) {
            OdInt32 type = 0;
            // The entry's name alone decides; the type set on the style object is not looked at.
            // An entry "wireframe" gives type 5 and sets bit 0x20.
            if (!it->objectId().isErased() && visualStyleTypeFromName(it->name(), type))
                present |= 1u << type;
        }
    }
    if ((present & kDefaultVisualStyleTypes) == kDefaultVisualStyleTypes)
        return;
    for (const DefaultVisualStyle& row : kDefaultVisualStyles)
        if (!(present & (1u << row.type)))
            addDefaultVisualStyle(pStyles, row.type, row.name, row.bInternal);
}

void setDefaultMaterialProperties(OdDbMaterial* pMaterial)
{
    OdGiMaterialColorRecord color;  // method 0, factor 1.0, true colour black
    const OdGiMaterialMapRecord fileMap;  // a file source without a file, blend 1.0, the default mapper
    pMaterial->setSelfIllumination(color, fileMap);
    OdGiMaterialMapRecord specularMap;
    double gloss = 0.0;
    // Called only to fetch the material's present gloss, which setSpecular below hands back
    // unchanged.
    pMaterial->specular(color, specularMap, gloss);
    // The call above also wrote the old specular colour into this record, so it starts afresh
    // before the grey is set.
    color = OdGiMaterialColorRecord();
    color.color.setRGB(128, 128, 128);
    pMaterial->setDiffuse(color, fileMap);
    pMaterial->setSpecular(color, fileMap, gloss);
    pMaterial->setAmbient(color);
}

void createDefaultMaterials(OdDbDatabase* pDb)
{
    const OdDbDictionaryPtr pNamed = openNamedObjectsForWrite(pDb);
    OdDbDatabaseImpl* pImpl = pDb->impl();
    OdDbObjectId& materials = pImpl->m_dictionaryIds[OdDbDatabaseImpl::kMaterialDictionary];
    materials = pNamed->getAt(u"ACAD_MATERIAL");
    if (materials.isNull() || materials.isErased()) {
        const OdDbDictionaryPtr pNew = OdDbDictionary::createObject();
        materials = pNamed->setAt(u"ACAD_MATERIAL", pNew);
    }
    const OdDbDictionaryPtr pMaterials(materials.safeOpenObject(OdDb::kForWrite));
    OdDbObjectId ids[3];
    for (int i = 0; i < 3; ++i) {
        ids[i] = pMaterials->getAt(kDefaultMaterialNames[i]);
        // A live material under a default name is kept with its own properties; just its id is
        // taken over.
        if (!ids[i].isNull() && !ids[i].isErased())
            continue;
        const OdDbMaterialPtr pMaterial = OdDbMaterial::createObject();
        pMaterial->setName(kDefaultMaterialNames[i]);
        setDefaultMaterialProperties(pMaterial);
        ids[i] = pMaterials->setAt(kDefaultMaterialNames[i], pMaterial);
    }
    pImpl->m_byLayerMaterialId = ids[0];
    // Each call makes "ByLayer" the current material again, whichever one was current before.
    pImpl->m_currentMaterialId = ids[0];
    pImpl->m_byBlockMaterialId = ids[1];
    pImpl->m_globalMaterialId = ids[2];
}
