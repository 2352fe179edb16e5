#include "gi/vectorizer/OdGiSubEntityTraitsData.h"

OdGiSubEntityTraitsData::OdGiSubEntityTraitsData()
{
    color.setColorMethod(OdCmEntityColor::kIndexSeven);
    secondaryColor.setColorMethod(OdCmEntityColor::kIndexSeven);
}
