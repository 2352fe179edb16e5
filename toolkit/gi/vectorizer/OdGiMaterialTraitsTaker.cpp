/*
 * Moves the grouped material properties between the caller's variables and m_current by plain
 * assignment. Values that belong together, such as a colour with its map, travel in one call, so a
 * setter replaces its whole group. Nothing is checked or converted, and a getter called before its
 * setter gives what a fresh record holds.
 */
#include "gi/vectorizer/OdGiMaterialTraitsTaker.h"

void OdGiMaterialTraitsTaker::color1(OdGiMaterialColorRecord& color) const
{
    color = m_current.color1;
}

void OdGiMaterialTraitsTaker::color2(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map) const
{
    color = m_current.color2;
    map = m_current.map2;
}

// The three outputs are overwritten in full; what the caller had in them is lost.
void OdGiMaterialTraitsTaker::color3(OdGiMaterialColorRecord& color, OdGiMaterialMapRecord& map, double& value) const
{
    color = m_current.color3;
    map = m_current.map3;
    value = m_current.value3;
}

void OdGiMaterialTraitsTaker::map4(OdGiMaterialMapRecord& map) const
{
    map = m_current.map4;
}

void OdGiMaterialTraitsTaker::map5(double& value, OdGiMaterialMapRecord& map) const
{
    value = m_current.value5;
    map = m_current.map5;
}

void OdGiMaterialTraitsTaker::map6(OdGiMaterialMapRecord& map) const
{
    map = m_current.map6;
}

void OdGiMaterialTraitsTaker::map7(double& value, OdGiMaterialMapRecord& map) const
{
    value = m_current.value7;
    map = m_current.map7;
}

void OdGiMaterialTraitsTaker::setColor1(const OdGiMaterialColorRecord& color)
{
    m_current.color1 = color;
}

void OdGiMaterialTraitsTaker::setColor2(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map)
{
    m_current.color2 = color;
    m_current.map2 = map;
}

void OdGiMaterialTraitsTaker::setColor3(const OdGiMaterialColorRecord& color, const OdGiMaterialMapRecord& map,
                                        double value)
{
    m_current.color3 = color;
    m_current.map3 = map;
    m_current.value3 = value;
}

// value5 has no setter of its own: to change it alone, read the pair with map5() and pass the same
// map back. The same goes for value7 and map7().
void OdGiMaterialTraitsTaker::setMap5(double value, const OdGiMaterialMapRecord& map)
{
    m_current.value5 = value;
    m_current.map5 = map;
}

void OdGiMaterialTraitsTaker::setMap7(double value, const OdGiMaterialMapRecord& map)
{
    m_current.value7 = value;
    m_current.map7 = map;
}

// Stores three members as one group. To change just integer5 or real9, fetch the group with map8()
// first, or the map is replaced by whatever is passed.
void OdGiMaterialTraitsTaker::setMap8(const OdGiMaterialMapRecord& map, OdInt32 integer5, double real9)
{
    m_current.map8 = map;
    m_current.integer5 = integer5;
    m_current.real9 = real9;
}

// Gives back the group setMap8() stored, in the same order of arguments.
void OdGiMaterialTraitsTaker::map8(OdGiMaterialMapRecord& map, OdInt32& integer5, double& real9) const
{
    map = m_current.map8;
    integer5 = m_current.integer5;
    real9 = m_current.real9;
}
