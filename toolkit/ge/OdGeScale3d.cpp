/*
 * Converts scale factors to a matrix and back.
 */
#include "ge/OdGeScale3d.h"

#include "ge/OdGeMatrix3d.h"

void OdGeScale3d::toMatrix(OdGeMatrix3d& m) const
{
    m.setToScaling(*this);
}

// Lengths carry no sign, so a factor of -2 reads back as 2.
OdGeScale3d& OdGeScale3d::setFromMatrix(const OdGeMatrix3d& m)
{
    sx = m.getCsXAxis().length();
    sy = m.getCsYAxis().length();
    sz = m.getCsZAxis().length();
    return *this;
}
