#pragma once
// The tone-operator parameters a viewport carries: a value object of the base
// kind or of the photographic kind, which adds further values. The values are
// carried and compared, never interpreted here. Objects are made through their
// class (createObject: OdError 255 while the class is not registered) and are
// heap objects with one reference.
//
// Two copies: copyBaseValuesFrom takes the base values from an object of either
// kind; the photographic kind's copyAllValuesFrom takes every value from another
// photographic object. Equality: two base objects are equal when their base
// values are; two photographic ones when all their values are; objects of
// different kinds never are (flags, integers and doubles compared exactly).

#include "runtime/OdRxObject.h"

class OdGiToneOperatorParameters;
typedef OdSmartPtr<OdGiToneOperatorParameters> OdGiToneOperatorParametersPtr;
class OdGiPhotographicToneOperatorParameters;
typedef OdSmartPtr<OdGiPhotographicToneOperatorParameters> OdGiPhotographicToneOperatorParametersPtr;

class OdGiToneOperatorParameters : public OdRxObject {
    OD_RX_DECLARE_CLASS(OdGiToneOperatorParameters)
    static void rxInit();
    static void rxUninit();
    static OdGiToneOperatorParametersPtr createObject();

    // Whether the object is of the photographic kind (asked through its class
    // once that is registered).
    bool isPhotographic() const;

    void copyBaseValuesFrom(const OdGiToneOperatorParameters& other);
    bool operator==(const OdGiToneOperatorParameters& other) const;
    bool operator!=(const OdGiToneOperatorParameters& other) const { return !(*this == other); }

    bool flag1 = false;
    bool flag2 = false;
    OdInt32 intValue1 = 0;
    OdInt32 intValue2 = 0;
    double value1 = 0.0;
    double value2 = 0.0;
    double value3 = 0.0;

protected:
    bool baseValuesEqual(const OdGiToneOperatorParameters& other) const;
};

class OdGiPhotographicToneOperatorParameters : public OdGiToneOperatorParameters {
    OD_RX_DECLARE_CLASS(OdGiPhotographicToneOperatorParameters)
    static void rxInit();
    static void rxUninit();
    static OdGiPhotographicToneOperatorParametersPtr createObject();

    void copyAllValuesFrom(const OdGiPhotographicToneOperatorParameters& other);
    bool allValuesEqual(const OdGiPhotographicToneOperatorParameters& other) const;

    bool flag3 = false;
    OdInt32 intValue3 = 0;
    double value4 = 0.0;
    double value5 = 0.0;
};
