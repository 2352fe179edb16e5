/*
 * Implements the text entity as guarded access to the fields of its OdDbTextImpl. A getter checks
 * read access and a setter write access before touching the field, and values are stored as given
 * except the normal, which is brought to unit length. Loading ends with adjustAfterLoad, which
 * decides from the alignment modes whether the position has to be placed again. The class must be
 * registered through rxInit before createObject can succeed.
 */
#include "db/objects/OdDbText.h"

#include "db/core/OdDbClassRegistration.h"

OD_RX_DEFINE_CLASS(OdDbText, OdDbEntity)

OdDbText::OdDbText(OdDbTextImpl* pImpl) : OdDbEntity(pImpl ? pImpl : new OdDbTextImpl) {}

OdSmartPtr<OdDbText> OdDbText::createObject()
{
    return odDbCreateObject<OdDbText>();
}

OdGePoint3d OdDbText::position() const
{
    assertReadEnabled();
    return textImpl()->m_position;
}

void OdDbText::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    textImpl()->m_position = position;
}

double OdDbText::height() const
{
    assertReadEnabled();
    return textImpl()->m_dHeight;
}

// There is no range check, so zero and negative heights are stored too.
void OdDbText::setHeight(double height)
{
    assertWriteEnabled();
    textImpl()->m_dHeight = height;
}

OdString OdDbText::textString() const
{
    assertReadEnabled();
    return textImpl()->m_text;
}

void OdDbText::setTextString(const OdString& text)
{
    assertWriteEnabled();
    textImpl()->m_text = text;
}

double OdDbText::rotation() const
{
    assertReadEnabled();
    return textImpl()->m_dRotation;
}

void OdDbText::setRotation(double rotation)
{
    assertWriteEnabled();
    textImpl()->m_dRotation = rotation;
}

double OdDbText::widthFactor() const
{
    assertReadEnabled();
    return textImpl()->m_dWidthFactor;
}

void OdDbText::setWidthFactor(double factor)
{
    assertWriteEnabled();
    textImpl()->m_dWidthFactor = factor;
}

double OdDbText::oblique() const
{
    assertReadEnabled();
    return textImpl()->m_dOblique;
}

void OdDbText::setOblique(double angle)
{
    assertWriteEnabled();
    textImpl()->m_dOblique = angle;
}

OdDbObjectId OdDbText::textStyle() const
{
    assertReadEnabled();
    return textImpl()->m_styleId;
}

// The id is stored unchecked: a null id, or one of another kind of record, is accepted here.
void OdDbText::setTextStyle(const OdDbObjectId& styleId)
{
    assertWriteEnabled();
    textImpl()->m_styleId = styleId;
}

OdUInt8 OdDbText::generationFlags() const
{
    assertReadEnabled();
    return textImpl()->m_nGenerationFlags;
}

void OdDbText::setGenerationFlags(OdUInt8 flags)
{
    assertWriteEnabled();
    textImpl()->m_nGenerationFlags = flags;
}

OdUInt8 OdDbText::horizontalMode() const
{
    assertReadEnabled();
    return textImpl()->m_nHorizontalMode;
}

// Changes the mode alone: neither the position nor the pending mark follows, since adjustAfterLoad
// is what derives the mark from the modes.
void OdDbText::setHorizontalMode(OdUInt8 mode)
{
    assertWriteEnabled();
    textImpl()->m_nHorizontalMode = mode;
}

OdUInt8 OdDbText::verticalMode() const
{
    assertReadEnabled();
    return textImpl()->m_nVerticalMode;
}

void OdDbText::setVerticalMode(OdUInt8 mode)
{
    assertWriteEnabled();
    textImpl()->m_nVerticalMode = mode;
}

OdGePoint3d OdDbText::alignmentPoint() const
{
    assertReadEnabled();
    return textImpl()->m_alignmentPoint;
}

// The position is not moved to match; the two points are independent fields.
void OdDbText::setAlignmentPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    textImpl()->m_alignmentPoint = point;
}

double OdDbText::thickness() const
{
    assertReadEnabled();
    return textImpl()->m_dThickness;
}

void OdDbText::setThickness(double thickness)
{
    assertWriteEnabled();
    textImpl()->m_dThickness = thickness;
}

OdGeVector3d OdDbText::normal() const
{
    assertReadEnabled();
    return textImpl()->m_normal;
}

void OdDbText::setNormal(const OdGeVector3d& normal)
{
    // Normalising comes before the guard and the store, so a zero-length vector throws and leaves
    // the old normal in place. For example, (0, 0, 5) is stored as (0, 0, 1).
    const OdGeVector3d unit = odDbUnitNormal(normal);
    assertWriteEnabled();
    textImpl()->m_normal = unit;
}

// Assigns the mark afresh instead of only raising it: modes 0 and 2 give true, while 0 and 0 give
// false even if it was set before. It must run after both modes have been read, and it takes no
// guard.
void OdDbText::adjustAfterLoad()
{
    OdDbTextImpl* pImpl = textImpl();
    pImpl->m_bAlignmentPending = pImpl->m_nHorizontalMode != 0 || pImpl->m_nVerticalMode != 0;
}

// Passes the factory that makes new instances along with the parent class, so the class can also
// be created through its descriptor.
void OdDbText::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbText", OdDbEntity::desc(), &odDbNewInstance<OdDbText>);
}

void OdDbText::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}
