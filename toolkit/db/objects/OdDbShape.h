#pragma once
// OdDbShape: one shape of a shape file drawn at a world position: its number in
// the file, the text-style record that names the file, its size, rotation,
// width factor and oblique angle (radians), thickness and normal. Getters begin
// with the read guard, setters with the write guard.

#include "db/objects/OdDbEntity.h"

class OdDbShapeImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_position;
    double m_dSize = 0.0;
    OdUInt16 m_nShapeNumber = 0;
    double m_dRotation = 0.0;
    double m_dWidthFactor = 1.0;
    double m_dOblique = 0.0;
    double m_dThickness = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdDbObjectId m_styleId;
};

class OdDbShape : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbShape)

    // A new shape; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbShape> createObject();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    double size() const;
    void setSize(double size);
    OdUInt16 shapeNumber() const;
    void setShapeNumber(OdUInt16 number);
    double rotation() const;
    void setRotation(double rotation);
    double widthFactor() const;
    void setWidthFactor(double factor);
    double oblique() const;
    void setOblique(double angle);
    double thickness() const;
    void setThickness(double thickness);
    OdGeVector3d normal() const;
    // A zero-length normal throws OdError code 5; others are stored at unit length.
    void setNormal(const OdGeVector3d& normal);
    OdDbObjectId styleId() const;
    void setStyleId(const OdDbObjectId& styleId);

    static void rxInit();
    static void rxUninit();

    OdDbShapeImpl* shapeImpl() const { return static_cast<OdDbShapeImpl*>(impl()); }

protected:
    OdDbShape();
};
typedef OdSmartPtr<OdDbShape> OdDbShapePtr;
