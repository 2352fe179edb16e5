/*
 * Stores the few values of a visual style that decide whether a plot through it can be drawn as
 * plain lines, and answers that question. The accessors guard and then read or write the
 * implementation object without checking the value. The free function at the end takes the id of a
 * shade-plot object, sorts out render settings first and leaves the rest to the style. Both
 * classes must be registered through rxInit before createObject can make them.
 */
#include "db/objects/OdDbShadeStyle.h"

#include "db/core/OdDbClassRegistration.h"
#include "runtime/OdError.h"

OD_RX_DEFINE_CLASS(OdDbShadeStyle, OdDbObject)
OD_RX_DEFINE_CLASS(OdDbRenderSettings, OdDbObject)

namespace {
constexpr OdInt32 kFirstWireframeKind = 4;
constexpr OdInt32 kLastWireframeKind = 5;
constexpr OdInt32 kUnlitFaces = 0;
constexpr OdInt32 kPlainEdges = 1;
}  // namespace

OdDbShadeStyle::OdDbShadeStyle() : OdDbObject(new OdDbShadeStyleImpl) {}

OdSmartPtr<OdDbShadeStyle> OdDbShadeStyle::createObject()
{
    return odDbCreateObject<OdDbShadeStyle>();
}

OdInt32 OdDbShadeStyle::kind() const
{
    assertReadEnabled();
    return styleImpl()->m_kind;
}

void OdDbShadeStyle::setKind(OdInt32 kind)
{
    assertWriteEnabled();
    styleImpl()->m_kind = kind;
}

OdInt32 OdDbShadeStyle::faceSetting() const
{
    assertReadEnabled();
    return styleImpl()->m_faceSetting;
}

void OdDbShadeStyle::setFaceSetting(OdInt32 value)
{
    assertWriteEnabled();
    styleImpl()->m_faceSetting = value;
}

OdInt32 OdDbShadeStyle::edgeSetting() const
{
    assertReadEnabled();
    return styleImpl()->m_edgeSetting;
}

void OdDbShadeStyle::setEdgeSetting(OdInt32 value)
{
    assertWriteEnabled();
    styleImpl()->m_edgeSetting = value;
}

// A wireframe kind is simple whatever its settings say. Other kinds need both unlit faces and
// plain edges: a new style has kind 0, face 0 and edge 0, so it is not simple until its edge
// setting becomes 1.
bool OdDbShadeStyle::isSimple() const
{
    const OdInt32 styleKind = kind();
    if (styleKind >= kFirstWireframeKind && styleKind <= kLastWireframeKind)
        return true;
    return faceSetting() == kUnlitFaces && edgeSetting() == kPlainEdges;
}

void OdDbShadeStyle::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbShadeStyle", OdDbObject::desc(), &odDbNewInstance<OdDbShadeStyle>);
}

void OdDbShadeStyle::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

OdSmartPtr<OdDbRenderSettings> OdDbRenderSettings::createObject()
{
    return odDbCreateObject<OdDbRenderSettings>();
}

void OdDbRenderSettings::rxInit()
{
    odDbRegisterClass(g_pDesc, u"OdDbRenderSettings", OdDbObject::desc(), &odDbNewInstance<OdDbRenderSettings>);
}

void OdDbRenderSettings::rxUninit()
{
    odDbUnregisterClass(g_pDesc);
}

bool odDbIsShadePlotObjectSimple(const OdDbObjectId& shadePlotId)
{
    const OdDbObjectPtr pObject = shadePlotId.safeOpenObject();
    // Render settings do not derive from OdDbShadeStyle, so they must be recognised before the
    // checked cast below, which would throw for them.
    if (OdDbRenderSettings::query(pObject.get()))
        return false;
    return OdDbShadeStyle::cast(pObject.get())->isSimple();
}
