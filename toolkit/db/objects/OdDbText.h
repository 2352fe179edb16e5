#pragma once
// OdDbText: one line of text at a world position: height, rotation, width
// factor and oblique angle (radians), the text-style record, the generation
// flags (0x02 mirrored in x, 0x04 mirrored in y), the horizontal and vertical
// alignment, the alignment point that non-left alignments place the text by,
// thickness and normal. Getters begin with the read guard, setters with the
// write guard.

#include "db/objects/OdDbEntity.h"

class OdDbTextImpl : public OdDbEntityImpl {
public:
    OdGePoint3d m_position;
    OdGePoint3d m_alignmentPoint;
    double m_dHeight = 0.0;
    OdString m_text;
    double m_dRotation = 0.0;
    double m_dWidthFactor = 1.0;
    double m_dOblique = 0.0;
    OdDbObjectId m_styleId;
    OdUInt8 m_nGenerationFlags = 0;
    OdUInt8 m_nHorizontalMode = 0;
    OdUInt8 m_nVerticalMode = 0;
    double m_dThickness = 0.0;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    // The position must be placed again from the alignment point before the
    // text is next measured or drawn (set after loading).
    bool m_bAlignmentPending = false;
};

class OdDbText : public OdDbEntity {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbText)

    // A new text; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbText> createObject();

    OdGePoint3d position() const;
    void setPosition(const OdGePoint3d& position);
    double height() const;
    void setHeight(double height);
    OdString textString() const;
    void setTextString(const OdString& text);
    double rotation() const;
    void setRotation(double rotation);
    double widthFactor() const;
    void setWidthFactor(double factor);
    double oblique() const;
    void setOblique(double angle);
    OdDbObjectId textStyle() const;
    void setTextStyle(const OdDbObjectId& styleId);
    OdUInt8 generationFlags() const;
    void setGenerationFlags(OdUInt8 flags);
    OdUInt8 horizontalMode() const;
    void setHorizontalMode(OdUInt8 mode);
    OdUInt8 verticalMode() const;
    void setVerticalMode(OdUInt8 mode);
    OdGePoint3d alignmentPoint() const;
    void setAlignmentPoint(const OdGePoint3d& point);
    double thickness() const;
    void setThickness(double thickness);
    OdGeVector3d normal() const;
    // A zero-length normal throws OdError code 5; others are stored at unit length.
    void setNormal(const OdGeVector3d& normal);

    // After loading: an aligned text (either mode not 0) is marked to have its
    // position placed again from its alignment point before it is next used.
    void adjustAfterLoad();
    bool isAlignmentPending() const { return textImpl()->m_bAlignmentPending; }

    static void rxInit();
    static void rxUninit();

    OdDbTextImpl* textImpl() const { return static_cast<OdDbTextImpl*>(impl()); }

protected:
    // Takes ownership of the implementation (a default one for null).
    explicit OdDbText(OdDbTextImpl* pImpl = nullptr);
};
typedef OdSmartPtr<OdDbText> OdDbTextPtr;
