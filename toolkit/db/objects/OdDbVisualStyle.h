#pragma once
// OdDbVisualStyle: a named visual style kept in the database's
// "ACAD_VISUALSTYLE" dictionary: its name text (the dictionary key), the
// toolkit's visual style it configures, and whether it is for internal use
// only (styles the user does not pick). Getters begin with the read guard,
// setters with the write guard.

#include "db/core/OdDbObject.h"
#include "gi/traits/OdGiVisualStyleDataContainer.h"
#include "runtime/OdString.h"

class OdDbVisualStyleImpl : public OdDbObjectImpl {
public:
    OdString m_name;
    OdGiVisualStyleDataContainer m_visualStyle;
    OdUInt8 m_bInternalUseOnly = 0;
};

class OdDbVisualStyle : public OdDbObject {
    OD_RX_DECLARE_CLASS(OdDbVisualStyle)

    // A new style (a new visual style's values); OdError 255 while the class is
    // not registered.
    static OdSmartPtr<OdDbVisualStyle> createObject();

    OdString name() const;
    void setName(const OdString& name);
    // Gives the style the properties of the visual-style type; false (nothing
    // changed) for a type the toolkit's visual style refuses.
    bool setType(OdInt32 type);
    OdInt32 type() const;
    bool isInternalUseOnly() const;
    void setInternalUseOnly(bool bInternal);
    // The configured visual style.
    const OdGiVisualStyle& visualStyle() const;

    static void rxInit();
    static void rxUninit();

protected:
    OdDbVisualStyle();

private:
    OdDbVisualStyleImpl* styleImpl() const { return static_cast<OdDbVisualStyleImpl*>(impl()); }
};
typedef OdSmartPtr<OdDbVisualStyle> OdDbVisualStylePtr;
