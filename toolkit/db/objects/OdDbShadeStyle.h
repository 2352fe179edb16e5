#pragma once
// The objects a viewport or a layout may name for shaded plotting: a visual
// style (OdDbShadeStyle), or render settings (OdDbRenderSettings), which are
// never plotted the plain way. Only what the plain-shading test reads is kept
// here: the style's kind and the answers of its face and edge settings.

#include "db/core/OdDbObject.h"

class OdDbShadeStyleImpl : public OdDbObjectImpl {
public:
    OdInt32 m_kind = 0;
    OdInt32 m_faceSetting = 0;
    OdInt32 m_edgeSetting = 0;
};

class OdDbShadeStyle : public OdDbObject {
    OD_RX_DECLARE_CHECKED_CLASS(OdDbShadeStyle)

    // A new style; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbShadeStyle> createObject();

    // The kind of style; 4 and 5 are the wireframe kinds.
    OdInt32 kind() const;
    void setKind(OdInt32 kind);
    // What the face and edge settings answer: 0 for unlit faces, 1 for plain edges.
    OdInt32 faceSetting() const;
    void setFaceSetting(OdInt32 value);
    OdInt32 edgeSetting() const;
    void setEdgeSetting(OdInt32 value);

    // Whether a plot through this style draws plain lines only.
    bool isSimple() const;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbShadeStyle();

private:
    OdDbShadeStyleImpl* styleImpl() const { return static_cast<OdDbShadeStyleImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbShadeStyle> OdDbShadeStylePtr;

class OdDbRenderSettings : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbRenderSettings)

    // New settings; OdError code 255 while the class is not registered.
    static OdSmartPtr<OdDbRenderSettings> createObject();

    static void rxInit();
    static void rxUninit();

protected:
    OdDbRenderSettings() = default;
};
typedef OdSmartPtr<OdDbRenderSettings> OdDbRenderSettingsPtr;

// The plain-shading test shared by viewports and plot settings for a named
// shade-plot object: false for render settings, else the visual style's
// answer (OdError_NotThatKindOfClass for an object that is neither).
bool odDbIsShadePlotObjectSimple(const OdDbObjectId& shadePlotId);
