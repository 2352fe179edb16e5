/*
 * Declares six abstract interfaces, one for each kind of viewport background, all derived directly
 * from OdGiDrawableTraits. They hold no data themselves: an implementation keeps the values, a
 * drawable writes them through the setters, and the graphics system reads them back through the
 * matching getters. Colours come back by value, while file and image names come back as references
 * into the traits object.
 */
#pragma once
// The traits of viewport backgrounds: a background drawable fills one of these
// through its setters, and the graphics system copies the values out. Setters
// store, getters answer what was stored; nothing is validated. Colours are whole
// 32-bit colour words; ids are object ids (null for none).

#include "runtime/OdGiDrawableTraits.h"
#include "runtime/OdString.h"

// A forward declaration is enough because the parameters are passed only by reference here; code
// that implements or calls the sky traits needs the full type.
class OdGiSkyParameters;

class OdGiSolidBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiSolidBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setColor(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color() const = 0;
};

// Three colours and three numbers, each with its own setter, so a drawable that skips one leaves
// whatever value the implementation started with.
class OdGiGradientBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiGradientBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setColorTop(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor colorTop() const = 0;
    virtual void setColorMiddle(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor colorMiddle() const = 0;
    virtual void setColorBottom(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor colorBottom() const = 0;
    virtual void setHorizon(double horizon) = 0;
    virtual double horizon() const = 0;
    virtual void setHeight(double height) = 0;
    virtual double height() const = 0;
    virtual void setRotation(double rotation) = 0;
    virtual double rotation() const = 0;
};

// Offsets and scales are kept separately for x and y, and the three switches are separate values
// too. A reader has to combine them itself, since no setter here takes more than one.
class OdGiImageBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiImageBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setImageFileName(const OdString& fileName) = 0;
    // The stored string itself: a later setImageFileName shows through it.
    virtual const OdString& imageFileName() const = 0;
    virtual void setFitToScreen(bool bFitToScreen) = 0;
    virtual bool fitToScreen() const = 0;
    virtual void setMaintainAspectRatio(bool bMaintainAspectRatio) = 0;
    virtual bool maintainAspectRatio() const = 0;
    virtual void setUseTiling(bool bUseTiling) = 0;
    virtual bool useTiling() const = 0;
    virtual void setXOffset(double xOffset) = 0;
    virtual double xOffset() const = 0;
    virtual void setYOffset(double yOffset) = 0;
    virtual double yOffset() const = 0;
    virtual void setXScale(double xScale) = 0;
    virtual double xScale() const = 0;
    virtual void setYScale(double yScale) = 0;
    virtual double yScale() const = 0;
};

// The six colours are told apart only by number. All the setters share one signature, so mixing up
// two of them still compiles; the drawable and the reader must agree on the numbering.
class OdGiGroundPlaneBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiGroundPlaneBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setColor1(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color1() const = 0;
    virtual void setColor2(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color2() const = 0;
    virtual void setColor3(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color3() const = 0;
    virtual void setColor4(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color4() const = 0;
    virtual void setColor5(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color5() const = 0;
    virtual void setColor6(const OdCmEntityColor& color) = 0;
    virtual OdCmEntityColor color6() const = 0;
};

class OdGiSkyBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiSkyBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    // Both copy every field.
    virtual void setSkyParameters(const OdGiSkyParameters& params) = 0;
    // Overwrites the caller's object, so anything set in params beforehand is lost.
    virtual void getSkyParameters(OdGiSkyParameters& params) const = 0;
};

class OdGiIBLBackgroundTraits : public OdGiDrawableTraits {
    OD_GI_DECLARE_SLOT(OdGiIBLBackgroundTraits)
    OD_GI_DECLARE_RXCLASS()

public:
    virtual void setFlag(bool bFlag) = 0;
    virtual bool flag() const = 0;
    virtual void setImageName(const OdString& imageName) = 0;
    // Answers a reference, as imageFileName does; copy the string if it must outlive the traits
    // object or a later setImageName.
    virtual const OdString& imageName() const = 0;
    virtual void setValue(double value) = 0;
    virtual double value() const = 0;
    // When false, the view draws the secondary background instead.
    virtual void setDisplayImage(bool bDisplayImage) = 0;
    virtual bool displayImage() const = 0;
    // Stores only the id; it takes effect when displayImage is false, and null names no secondary
    // background.
    virtual void setSecondaryBackground(OdDbStub* backgroundId) = 0;
    virtual OdDbStub* secondaryBackground() const = 0;
};
