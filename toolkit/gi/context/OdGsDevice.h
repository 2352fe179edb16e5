#pragma once
// OdGsDevice: the graphics system's output device: it owns its views, keeps the
// user's graphics context and the areas of its surface that need repainting, and
// makes the graphics-cache models its views draw through. The operations follow the
// OdRxObject operations in a fixed order (11 to 38); the comments give the numbers.
//
// As with OdGsView, an operation a device does not override raises
// OdError(eNotImplementedYet). Colours are 0x00BBGGRR words.

#include "gi/context/OdGsView.h"
#include "runtime/OdGiInterfaceClass.h"

class OdGsFiler;

class OdGsDevice : public OdRxObject {
    OD_GI_DECLARE_SLOT(OdGsDevice)
    OD_GI_DECLARE_DESC()

public:
    // 11: the device's property object, when it has one.
    virtual OdRxObjectPtr properties() { notImplemented(); }
    // 12-13: the user's graphics context.
    virtual OdGiContext* userGiContext() const { notImplemented(); }
    virtual void setUserGiContext(OdGiContext*) { notImplemented(); }
    // 14-16: marks an area (or everything) for repainting; whether nothing is marked.
    virtual void invalidate(const OdGsDCRect&) { notImplemented(); }
    virtual void invalidate() { notImplemented(); }
    virtual bool isValid() const { notImplemented(); }
    // 17: brings every view up to date; the rectangle receives what was repainted.
    virtual void update(OdGsDCRect* = nullptr) { notImplemented(); }
    // 18-22: the surface changed size, palette or display.
    virtual void onSize(const OdGsDCRect&) { notImplemented(); }
    virtual void onSize(const OdGsDCRectDouble&) { notImplemented(); }
    virtual void onRealizeForegroundPalette() { notImplemented(); }
    virtual void onRealizeBackgroundPalette() { notImplemented(); }
    virtual void onDisplayChange(OdInt32, OdInt32, OdInt32) { notImplemented(); }
    // 23: a new view for the client (not added to the device).
    virtual OdGsViewPtr createView(const OdGsClientViewInfo* = nullptr, bool = false) { notImplemented(); }
    // 24: appends a view.
    virtual void addView(OdGsView*) { notImplemented(); }
    // 25-26: a graphics-cache model for this device, and whether another's suits it.
    virtual OdSmartPtr<OdGsModel> createModel();
    virtual bool isModelCompatible(OdGsModel*) const { notImplemented(); }
    // 27-28: the device's state in the graphics cache.
    virtual bool saveDeviceState(OdGsFiler*) const { notImplemented(); }
    virtual bool loadDeviceState(OdGsFiler*) { notImplemented(); }
    // 29-34: the views, by index.
    virtual void insertView(OdInt32, OdGsView*) { notImplemented(); }
    virtual bool eraseView(OdInt32) { notImplemented(); }
    virtual bool eraseView(OdGsView*) { notImplemented(); }
    virtual void eraseAllViews() { notImplemented(); }
    virtual OdInt32 numViews() const { notImplemented(); }
    virtual OdGsView* viewAt(OdInt32) { notImplemented(); }
    // 35-38: the background colour and the logical palette.
    virtual bool setBackgroundColor(OdUInt32) { notImplemented(); }
    virtual OdUInt32 getBackgroundColor() { notImplemented(); }
    virtual void setLogicalPalette(const OdUInt32*, OdInt32) { notImplemented(); }
    virtual const OdUInt32* getLogicalPalette(OdInt32&) const { notImplemented(); }

protected:
    [[noreturn]] static void notImplemented() { throwOdError(eNotImplementedYet); }
};
typedef OdSmartPtr<OdGsDevice> OdGsDevicePtr;
