#pragma once
// The graphics-system backgrounds: one object per background kind draws a view's
// whole visible area from the background's data record (OdGiSolidBackgroundTraitsData
// ... OdGiIBLBackgroundTraitsData): a solid colour, a three-colour gradient band, a
// raster image (fitted, centred or tiled), nothing for ground plane and sky, and an
// image-based-lighting background's secondary background through its nested
// background. Each draws through the device's callback where the callback supports
// the operation, else through the vectorizer's own geometry.
//
// Kinds (kindIndex): 0 solid, 1 gradient, 2 image, 3 ground plane, 4 sky, 5
// image-based lighting. The record passed to draw must be the record of the
// background's kind (the drawable types 5, 6, 7, 8, 11, 12); a null record draws
// nothing. Every class is registered by rxInit with "OdGsBackground" as parent;
// objects are heap objects made by their class with one reference.

#include "gi/context/OdGsBackgroundCallback.h"
#include "runtime/OdGiRasterImage.h"
#include "runtime/OdRxObject.h"

class OdGiDrawable;
class OdGsBaseVectorizer;

// What can draw a background record: every background, and the background
// property bridge (so that one background can draw another).
class OdGsNestedBackground {
public:
    virtual ~OdGsNestedBackground() = default;
    virtual void draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
                      OdGsBackgroundCallback* pCallback) = 0;
};

class OdGsBackground : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGsBackground)

    enum Kind : OdInt32 {
        kSolid = 0,
        kGradient = 1,
        kImage = 2,
        kGroundPlane = 3,
        kSky = 4,
        kImageBasedLighting = 5,
        kKindCount = 6,
    };

    virtual OdInt32 kindIndex() const = 0;
    // pView draws (its view must be set: OdError 20 otherwise); pDrawable is only
    // passed on to the callback's drawImage.
    virtual void draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
                      OdGsBackgroundCallback* pCallback) = 0;
    // Kept (not counted) only by the image-based-lighting background.
    virtual void setNestedBackground(OdGsNestedBackground*) {}
    virtual OdGsNestedBackground* nestedBackground() const { return nullptr; }

    // A new background of the kind made through its class; null for a kind outside
    // 0 to 5; OdError 255 when the kind's class is not registered;
    // OdError_NotThatKindOfClass when the class makes something else.
    static OdSmartPtr<OdGsBackground> createBackground(OdInt32 kindIndex);
    // The kind whose records carry the drawable type, or -1.
    static OdInt32 kindOfDrawableType(OdInt32 drawableType);

    // "OdGsBackground" alone (no pseudo-constructor).
    static void rxInit();
    static void rxUninit();
};
typedef OdSmartPtr<OdGsBackground> OdGsBackgroundPtr;

// The part every background shares: drawing a nested record is drawing it.
// Each class's one draw overrides both bases' draw.
class OdGsBackgroundImpl : public OdGsBackground, public OdGsNestedBackground {};

class OdGsSolidBackgroundImpl : public OdGsBackgroundImpl {
    OD_RX_DECLARE_CLASS(OdGsSolidBackgroundImpl)
    static void rxInit();
    static void rxUninit();

    OdInt32 kindIndex() const override { return kSolid; }
    void draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
              OdGsBackgroundCallback* pCallback) override;
};

class OdGsGradientBackgroundImpl : public OdGsBackgroundImpl {
    OD_RX_DECLARE_CLASS(OdGsGradientBackgroundImpl)
    static void rxInit();
    static void rxUninit();

    OdInt32 kindIndex() const override { return kGradient; }
    void draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
              OdGsBackgroundCallback* pCallback) override;
};

// Loads its image at the first draw (through the "OdGiRasterImageLoader" class:
// OdError 255 when it is not registered) and keeps it for its life, whatever
// file later records name; an image that does not load is asked for again at the
// next draw.
class OdGsImageBackgroundImpl : public OdGsBackgroundImpl {
    OD_RX_DECLARE_CLASS(OdGsImageBackgroundImpl)
    static void rxInit();
    static void rxUninit();

    OdInt32 kindIndex() const override { return kImage; }
    void draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
              OdGsBackgroundCallback* pCallback) override;
    const OdGiRasterImage* image() const { return m_pImage.get(); }

private:
    OdGiRasterImagePtr m_pImage;
};

class OdGsGroundPlaneBackgroundImpl : public OdGsBackgroundImpl {
    OD_RX_DECLARE_CLASS(OdGsGroundPlaneBackgroundImpl)
    static void rxInit();
    static void rxUninit();

    OdInt32 kindIndex() const override { return kGroundPlane; }
    void draw(OdGsBaseVectorizer*, const OdGiDrawable*, const void*, OdGsBackgroundCallback*) override {}
};

class OdGsSkyBackgroundImpl : public OdGsBackgroundImpl {
    OD_RX_DECLARE_CLASS(OdGsSkyBackgroundImpl)
    static void rxInit();
    static void rxUninit();

    OdInt32 kindIndex() const override { return kSky; }
    void draw(OdGsBaseVectorizer*, const OdGiDrawable*, const void*, OdGsBackgroundCallback*) override {}
};

// Draws the nested background, with the same arguments, when the record does not
// display its own image and names a secondary background.
class OdGsIBLBackgroundImpl : public OdGsBackgroundImpl {
    OD_RX_DECLARE_CLASS(OdGsIBLBackgroundImpl)
    static void rxInit();
    static void rxUninit();

    OdInt32 kindIndex() const override { return kImageBasedLighting; }
    void draw(OdGsBaseVectorizer* pView, const OdGiDrawable* pDrawable, const void* pData,
              OdGsBackgroundCallback* pCallback) override;
    void setNestedBackground(OdGsNestedBackground* pNested) override { m_pNested = pNested; }
    OdGsNestedBackground* nestedBackground() const override { return m_pNested; }

private:
    OdGsNestedBackground* m_pNested = nullptr;
};
