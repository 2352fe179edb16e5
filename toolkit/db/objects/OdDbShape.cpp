/*
 * Implements the shape entity as guarded access to the fields of its implementation object. Values
 * are stored as they are given, except the normal, which is brought to unit length first. No
 * setter touches another field, so the order in which a shape is filled in does not matter. The
 * class has to be registered before createObject can make a shape.
 */
#include "db/objects/OdDbShape.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbShape, OdDbEntity)

OdDbShape::OdDbShape() : OdDbEntity(new OdDbShapeImpl) {}

OdSmartPtr<OdDbShape> OdDbShape::createObject()
{
    return odDbCreateObject<OdDbShape>();
}

OdGePoint3d OdDbShape::position() const
{
    assertReadEnabled();
    return shapeImpl()->m_position;
}

// The position is kept in world coordinates, so a later change of the normal does not move it.
void OdDbShape::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    shapeImpl()->m_position = position;
}

double OdDbShape::size() const
{
    assertReadEnabled();
    return shapeImpl()->m_dSize;
}

void OdDbShape::setSize(double size)
{
    assertWriteEnabled();
    shapeImpl()->m_dSize = size;
}

OdUInt16 OdDbShape::shapeNumber() const
{
    assertReadEnabled();
    return shapeImpl()->m_nShapeNumber;
}

void OdDbShape::setShapeNumber(OdUInt16 number)
{
    assertWriteEnabled();
    shapeImpl()->m_nShapeNumber = number;
}

double OdDbShape::rotation() const
{
    assertReadEnabled();
    return shapeImpl()->m_dRotation;
}

// The angle is not reduced to one turn: 7.0 radians reads back as 7.0.
void OdDbShape::setRotation(double rotation)
{
    assertWriteEnabled();
    shapeImpl()->m_dRotation = rotation;
}

double OdDbShape::widthFactor() const
{
    assertReadEnabled();
    return shapeImpl()->m_dWidthFactor;
}

void OdDbShape::setWidthFactor(double factor)
{
    assertWriteEnabled();
    shapeImpl()->m_dWidthFactor = factor;
}

double OdDbShape::oblique() const
{
    assertReadEnabled();
    return shapeImpl()->m_dOblique;
}

void OdDbShape::setOblique(double angle)
{
    assertWriteEnabled();
    shapeImpl()->m_dOblique = angle;
}

double OdDbShape::thickness() const
{
    assertReadEnabled();
    return shapeImpl()->m_dThickness;
}

void OdDbShape::setThickness(double thickness)
{
    assertWriteEnabled();
    shapeImpl()->m_dThickness = thickness;
}

OdDbObjectId OdDbShape::styleId() const
{
    assertReadEnabled();
    return shapeImpl()->m_styleId;
}

// The id is stored without being opened, so nothing here checks that it names a text-style record.
void OdDbShape::setStyleId(const OdDbObjectId& styleId)
{
    assertWriteEnabled();
    shapeImpl()->m_styleId = styleId;
}

OdGeVector3d OdDbShape::normal() const
{
    assertReadEnabled();
    return shapeImpl()->m_normal;
}

void OdDbShape::setNormal(const OdGeVector3d& normal)
{
    // Worked out before the guard and the write, so a zero-length normal throws with the old one
    // still in place; (0, 0, 4) is stored as (0, 0, 1).
    const OdGeVector3d unit = odDbUnitNormal(normal);
    assertWriteEnabled();
    shapeImpl()->m_normal = unit;
}

void OdDbShape::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbShape", OdDbEntity::desc(), &odDbNewInstance<OdDbShape>);
}

// From here on createObject fails until rxInit runs again.
void OdDbShape::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
