/*
 * Storage for the settings of six kinds of background, each reached through an abstract interface
 * on one side and a plain record on the other. A caller sets values through the interface, the
 * accessors put them straight into the record base, and traitsData() then hands over that record
 * as one piece. Nothing is computed, checked or cached on the way, so setters may come in any
 * order and a getter returns the last value given, or the record's default. The shared template
 * joins the two bases; each concrete class adds its accessors and its run-time class.
 */
#pragma once
// The background traits objects: each derives from its interface and its plain
// record (through OdGiBackgroundTraitsImpl), and every accessor reads or writes
// the record, so that the record can be copied out whole. Objects are heap
// objects made by their class (registered by rxInit); copying them is not
// supported (clone and copyFrom throw OdError 4).

#include "gi/traits/OdGiBackgroundTraitsData.h"
#include "runtime/OdGiBackgroundTraits.h"

// An interface and the record its accessors work on.
template <class TInterface, class TData>
class OdGiBackgroundTraitsImpl : public TInterface, public TData {
public:
    // The record is a base of the object itself, so this reference stays good as long as the
    // object lives, and a write through it shows at once in the accessors.
    TData& traitsData() { return *this; }
    // Serves the const getters. Copying the result into a TData takes the record part alone,
    // without the interface or its reference count.
    const TData& traitsData() const { return *this; }
};

// The accessors share their names with the record's fields. Inside this class the name color means
// the method (or the setter's parameter), so the field is reached through traitsData(), whose type
// knows the field alone. Dropping that call would not name the field; the classes below follow the
// same pattern.
class OdGiSolidBackgroundTraitsImpl
    : public OdGiBackgroundTraitsImpl<OdGiSolidBackgroundTraits, OdGiSolidBackgroundTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiSolidBackgroundTraitsImpl)
    static void rxInit();
    static void rxUninit();

    void setColor(const OdCmEntityColor& color) override { traitsData().color = color; }
    OdCmEntityColor color() const override { return traitsData().color; }
};

// Three colours and three numbers kept side by side; setting one leaves the other five as they
// were.
class OdGiGradientBackgroundTraitsImpl
    : public OdGiBackgroundTraitsImpl<OdGiGradientBackgroundTraits, OdGiGradientBackgroundTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiGradientBackgroundTraitsImpl)
    static void rxInit();
    static void rxUninit();

    void setColorTop(const OdCmEntityColor& color) override { traitsData().colorTop = color; }
    OdCmEntityColor colorTop() const override { return traitsData().colorTop; }
    void setColorMiddle(const OdCmEntityColor& color) override { traitsData().colorMiddle = color; }
    OdCmEntityColor colorMiddle() const override { return traitsData().colorMiddle; }
    void setColorBottom(const OdCmEntityColor& color) override { traitsData().colorBottom = color; }
    OdCmEntityColor colorBottom() const override { return traitsData().colorBottom; }
    // No range is enforced on this or on the height and rotation: a horizon of 2.0 is stored and
    // comes back as 2.0, so any limit is up to the code that uses the record.
    void setHorizon(double horizon) override { traitsData().horizon = horizon; }
    double horizon() const override { return traitsData().horizon; }
    void setHeight(double height) override { traitsData().height = height; }
    double height() const override { return traitsData().height; }
    void setRotation(double rotation) override { traitsData().rotation = rotation; }
    double rotation() const override { return traitsData().rotation; }
};

class OdGiImageBackgroundTraitsImpl
    : public OdGiBackgroundTraitsImpl<OdGiImageBackgroundTraits, OdGiImageBackgroundTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiImageBackgroundTraitsImpl)
    static void rxInit();
    static void rxUninit();

    void setImageFileName(const OdString& fileName) override { traitsData().imageFileName = fileName; }
    // Returns a reference to the record's own string, not a copy. A later setImageFileName changes
    // what the holder sees, and the reference must not outlive the object; copy the string to keep
    // the old name.
    const OdString& imageFileName() const override { return traitsData().imageFileName; }
    // Stores the flag alone. Turning fitting on or off neither fills in nor clears the offsets and
    // scales.
    void setFitToScreen(bool bFitToScreen) override { traitsData().fitToScreen = bFitToScreen; }
    bool fitToScreen() const override { return traitsData().fitToScreen; }
    void setMaintainAspectRatio(bool bMaintain) override { traitsData().maintainAspectRatio = bMaintain; }
    bool maintainAspectRatio() const override { return traitsData().maintainAspectRatio; }
    void setUseTiling(bool bUseTiling) override { traitsData().useTiling = bUseTiling; }
    bool useTiling() const override { return traitsData().useTiling; }
    void setXOffset(double xOffset) override { traitsData().xOffset = xOffset; }
    double xOffset() const override { return traitsData().xOffset; }
    void setYOffset(double yOffset) override { traitsData().yOffset = yOffset; }
    double yOffset() const override { return traitsData().yOffset; }
    // Each axis is set on its own: after setXScale(2.0) on a new object, yScale() is still 0.0, so
    // a caller that wants a visible unfitted image must set both.
    void setXScale(double xScale) override { traitsData().xScale = xScale; }
    double xScale() const override { return traitsData().xScale; }
    void setYScale(double yScale) override { traitsData().yScale = yScale; }
    double yScale() const override { return traitsData().yScale; }
};

// The colours come back by value, so changing a returned colour does not touch the record until it
// is passed to the matching setter.
class OdGiGroundPlaneBackgroundTraitsImpl
    : public OdGiBackgroundTraitsImpl<OdGiGroundPlaneBackgroundTraits, OdGiGroundPlaneBackgroundTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiGroundPlaneBackgroundTraitsImpl)
    static void rxInit();
    static void rxUninit();

    void setColor1(const OdCmEntityColor& color) override { traitsData().color1 = color; }
    OdCmEntityColor color1() const override { return traitsData().color1; }
    void setColor2(const OdCmEntityColor& color) override { traitsData().color2 = color; }
    OdCmEntityColor color2() const override { return traitsData().color2; }
    void setColor3(const OdCmEntityColor& color) override { traitsData().color3 = color; }
    OdCmEntityColor color3() const override { return traitsData().color3; }
    void setColor4(const OdCmEntityColor& color) override { traitsData().color4 = color; }
    OdCmEntityColor color4() const override { return traitsData().color4; }
    void setColor5(const OdCmEntityColor& color) override { traitsData().color5 = color; }
    OdCmEntityColor color5() const override { return traitsData().color5; }
    void setColor6(const OdCmEntityColor& color) override { traitsData().color6 = color; }
    OdCmEntityColor color6() const override { return traitsData().color6; }
};

class OdGiSkyBackgroundTraitsImpl
    : public OdGiBackgroundTraitsImpl<OdGiSkyBackgroundTraits, OdGiSkyBackgroundTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiSkyBackgroundTraitsImpl)
    static void rxInit();
    static void rxUninit();

    // Replaces the whole set, including fields the caller left at their defaults. To change one
    // value, get the parameters, alter that field and set them again.
    void setSkyParameters(const OdGiSkyParameters& params) override { traitsData().skyParameters = params; }
    // Overwrites all of the caller's structure, so nothing it held before survives.
    void getSkyParameters(OdGiSkyParameters& params) const override { params = traitsData().skyParameters; }
};

class OdGiIBLBackgroundTraitsImpl
    : public OdGiBackgroundTraitsImpl<OdGiIBLBackgroundTraits, OdGiIBLBackgroundTraitsData> {
    OD_RX_DECLARE_CLASS(OdGiIBLBackgroundTraitsImpl)
    static void rxInit();
    static void rxUninit();

    void setFlag(bool bFlag) override { traitsData().flag = bFlag; }
    bool flag() const override { return traitsData().flag; }
    void setImageName(const OdString& imageName) override { traitsData().imageName = imageName; }
    // A live reference to the record's string, under the same terms as the file name of the image
    // background.
    const OdString& imageName() const override { return traitsData().imageName; }
    void setValue(double value) override { traitsData().value = value; }
    double value() const override { return traitsData().value; }
    // Starts false while the secondary background starts null, so a new object selects a secondary
    // background that is not there yet; set one of the two.
    void setDisplayImage(bool bDisplayImage) override { traitsData().displayImage = bDisplayImage; }
    bool displayImage() const override { return traitsData().displayImage; }
    // Keeps the bare id pointer: nothing is opened here and no ownership is taken. Null, the
    // starting value, means that none is set.
    void setSecondaryBackground(OdDbStub* backgroundId) override { traitsData().secondaryBackground = backgroundId; }
    OdDbStub* secondaryBackground() const override { return traitsData().secondaryBackground; }
};
