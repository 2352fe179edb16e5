// What the drawing view asks of the application: its attribute set and the pick-up into it, the
// question before breaking up a parallel shape, and whether a graphics exporter was found. The
// application installs the implementation at start-up; tests install a double. The view opens its
// dialogs itself; the menus it tracks at the cursor are CCursorMenus'.
//
// Until one is installed the break-up question is its plain dialog resource and the attribute set
// is one kept by this module.
#pragma once

#include "shapes/AttributeSet.h"
#include "shapes/InstalledService.h"

class CVxShape;
class IFindReplaceView;

class CViewServices : public CInstalledService<CViewServices> {
public:
    virtual ~CViewServices() = default;

    // The question before an extrusion off a parallel-line shape (dialog 321): true to break
    // it up.
    virtual bool AskBreakUpParallel();
    // Whether the application found a graphics exporter at start-up (Export File needs one).
    virtual bool CanImportPict() const { return false; }

    // The application's attribute set, and its pick-up of a shape's attributes.
    virtual CAttributeSet& GetAttributeSet();
    virtual void OnAttributeToolClick(CVxShape* shape);

    // A drawing view is being destroyed: nothing may keep it.
    virtual void OnDrawingViewClosing(IFindReplaceView*) {}

    // The installed service, or this module's own.
    static CViewServices& Current();
};
