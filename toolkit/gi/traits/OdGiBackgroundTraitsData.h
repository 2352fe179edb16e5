#pragma once
// The plain records of the background traits: the values that travel from a
// background drawable to the graphics system. Each record starts with its
// drawable type (5 solid, 6 gradient, 7 image, 8 ground plane, 11 sky, 12
// image-based lighting). Colours start as by-colour black (0xC2000000).

#include "ge/OdGeVector3d.h"
#include "runtime/OdCmEntityColor.h"
#include "runtime/OdString.h"

class OdDbStub;

// By-colour black: the colour word 0 given the method 0xC2.
inline OdCmEntityColor odGiByColorBlack()
{
    OdCmEntityColor color;
    color.setColorMethod(OdCmEntityColor::kTrueColor);
    return color;
}

class OdGiSolidBackgroundTraitsData {
public:
    OdInt32 type = 5;
    OdCmEntityColor color = odGiByColorBlack();
};

class OdGiGradientBackgroundTraitsData {
public:
    OdInt32 type = 6;
    OdCmEntityColor colorTop = odGiByColorBlack();
    OdCmEntityColor colorMiddle = odGiByColorBlack();
    OdCmEntityColor colorBottom = odGiByColorBlack();
    double horizon = 0.0;
    double height = 0.0;
    double rotation = 0.0;
};

// The scales start at 0: an image whose scales were never set is drawn with no
// size unless it is fitted to the screen.
class OdGiImageBackgroundTraitsData {
public:
    OdInt32 type = 7;
    OdString imageFileName;
    bool fitToScreen = false;
    bool maintainAspectRatio = false;
    bool useTiling = false;
    double xOffset = 0.0;
    double yOffset = 0.0;
    double xScale = 0.0;
    double yScale = 0.0;
};

class OdGiGroundPlaneBackgroundTraitsData {
public:
    OdInt32 type = 8;
    OdCmEntityColor color1 = odGiByColorBlack();
    OdCmEntityColor color2 = odGiByColorBlack();
    OdCmEntityColor color3 = odGiByColorBlack();
    OdCmEntityColor color4 = odGiByColorBlack();
    OdCmEntityColor color5 = odGiByColorBlack();
    OdCmEntityColor color6 = odGiByColorBlack();
};

// The sky's values, carried and never interpreted; copied field by field.
class OdGiSkyParameters {
public:
    bool flag1 = false;
    double value1 = 0.0;
    double value2 = 0.0;
    double value3 = 0.0;
    double value4 = 0.0;
    OdCmEntityColor color1 = odGiByColorBlack();
    OdCmEntityColor color2 = odGiByColorBlack();
    bool flag2 = false;
    double value5 = 0.0;
    double value6 = 0.0;
    double value7 = 0.0;
    double value8 = 0.0;
    OdUInt16 shortValue = 0;
    OdGeVector3d vector;
    double value9 = 0.0;
    double value10 = 0.0;
};

class OdGiSkyBackgroundTraitsData {
public:
    OdInt32 type = 11;
    OdGiSkyParameters skyParameters;
};

class OdGiIBLBackgroundTraitsData {
public:
    OdInt32 type = 12;
    bool flag = false;
    OdString imageName;
    double value = 0.0;
    // When false the view draws the secondary background instead.
    bool displayImage = false;
    OdDbStub* secondaryBackground = nullptr;
};
