/*
 * Answers with a constant, whatever the calculator has measured so far.
 */
#include "gi/vectorizer/OdGiForObliqueExtCalc.h"

OdInt32 OdGiForObliqueExtCalc::regenerationKind() const
{
    return 4;
}
