/*
 * Registers the two kinds of tone operator parameters and makes, copies and compares their
 * objects. Creation goes through the registered class, and the base class has to be registered
 * before the photographic one, which names it as parent. Comparison first settles the kind of both
 * objects, then compares either the base values or the full set. Copying and comparing list the
 * fields by hand, so a new field must be added to both lists.
 */
#include "gi/traits/OdGiToneOperatorParameters.h"

#include "gi/conveyor/OdGiNodeClass.h"

OD_RX_DEFINE_CLASS(OdGiToneOperatorParameters, OdRxObject)
OD_RX_DEFINE_CLASS(OdGiPhotographicToneOperatorParameters, OdGiToneOperatorParameters)

void OdGiToneOperatorParameters::rxInit()
{
    odgiRegisterNodeClass(g_pDesc, u"OdGiToneOperatorParameters", OdRxObject::desc(),
                          &odgiNodePseudoConstructor<OdGiToneOperatorParameters, OdGiToneOperatorParameters>);
}

void OdGiToneOperatorParameters::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiToneOperatorParametersPtr OdGiToneOperatorParameters::createObject()
{
    return odgiCreateNode<OdGiToneOperatorParameters>();
}

bool OdGiToneOperatorParameters::isPhotographic() const
{
    // While the class is unregistered the kind is still known, by the object's type.
    return !OdGiPhotographicToneOperatorParameters::query(this).isNull();
}

// Either object may be photographic; the values that only that kind has are neither read nor
// changed.
void OdGiToneOperatorParameters::copyBaseValuesFrom(const OdGiToneOperatorParameters& other)
{
    flag1 = other.flag1;
    flag2 = other.flag2;
    intValue1 = other.intValue1;
    intValue2 = other.intValue2;
    value1 = other.value1;
    value2 = other.value2;
    value3 = other.value3;
}

bool OdGiToneOperatorParameters::baseValuesEqual(const OdGiToneOperatorParameters& other) const
{
    // The doubles use plain comparison: 0.0 equals -0.0, while an object holding a NaN is unequal
    // even to itself.
    return flag1 == other.flag1 && flag2 == other.flag2 && intValue1 == other.intValue1 &&
           intValue2 == other.intValue2 && value1 == other.value1 && value2 == other.value2 &&
           value3 == other.value3;
}

bool OdGiToneOperatorParameters::operator==(const OdGiToneOperatorParameters& other) const
{
    // The operator is not virtual, so the kind is asked at run time; two photographic objects
    // compared through base references still have all their values compared.
    const bool bPhotographic = isPhotographic();
    if (bPhotographic != other.isPhotographic())
        return false;
    if (!bPhotographic)
        return baseValuesEqual(other);
    // Both objects are known to be photographic here, which is what makes the two static casts
    // valid.
    return static_cast<const OdGiPhotographicToneOperatorParameters&>(*this).allValuesEqual(
        static_cast<const OdGiPhotographicToneOperatorParameters&>(other));
}

void OdGiPhotographicToneOperatorParameters::rxInit()
{
    // The base description is read at this moment, so the base class's rxInit must already have
    // run.
    odgiRegisterNodeClass(
        g_pDesc, u"OdGiPhotographicToneOperatorParameters", OdGiToneOperatorParameters::desc(),
        &odgiNodePseudoConstructor<OdGiPhotographicToneOperatorParameters, OdGiPhotographicToneOperatorParameters>);
}

void OdGiPhotographicToneOperatorParameters::rxUninit()
{
    odgiUnregisterNodeClass(g_pDesc);
}

OdGiPhotographicToneOperatorParametersPtr OdGiPhotographicToneOperatorParameters::createObject()
{
    return odgiCreateNode<OdGiPhotographicToneOperatorParameters>();
}

void OdGiPhotographicToneOperatorParameters::copyAllValuesFrom(const OdGiPhotographicToneOperatorParameters& other)
{
    copyBaseValuesFrom(other);
    flag3 = other.flag3;
    intValue3 = other.intValue3;
    value4 = other.value4;
    value5 = other.value5;
}

bool OdGiPhotographicToneOperatorParameters::allValuesEqual(const OdGiPhotographicToneOperatorParameters& other) const
{
    return baseValuesEqual(other) && flag3 == other.flag3 && intValue3 == other.intValue3 &&
           value4 == other.value4 && value5 == other.value5;
}
