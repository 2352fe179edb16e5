/*
 * Copies and compares visual styles through the virtual interface alone, so the two sides may be
 * different implementations. Properties travel one by one as variants with their operation codes.
 */
#include "gi/traits/OdGiVisualStyle.h"

OdGiVisualStyle& OdGiVisualStyle::operator=(const OdGiVisualStyle& other)
{
    // The preset runs first and would overwrite the very values to be copied.
    if (this == &other)
        return *this;
    setType(other.type());
    for (OdInt32 index = 0; index < kPropertyCount; ++index) {
        OdInt32 operation = -1;
        OdGiVariantPtr pValue = other.trait(index, &operation);
        setTrait(index, pValue.get(), operation);
    }
    return *this;
}

bool OdGiVisualStyle::operator==(const OdGiVisualStyle& other) const
{
    if (type() != other.type())
        return false;
    for (OdInt32 index = 0; index < kPropertyCount; ++index) {
        OdInt32 myOperation = -1;
        OdInt32 otherOperation = -1;
        OdGiVariantPtr pMine = trait(index, &myOperation);
        OdGiVariantPtr pTheirs = other.trait(index, &otherOperation);
        // Equal values are not enough: property 3 with operation 0 on one side and 1 on the other
        // makes the styles unequal.
        if (!(*pMine == *pTheirs) || myOperation != otherOperation)
            return false;
    }
    return true;
}
