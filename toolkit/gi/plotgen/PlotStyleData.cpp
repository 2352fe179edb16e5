#include "gi/plotgen/PlotStyleData.h"

void PlotStyleData::setDefaults()
{
    color.setColor(0xC2FFFFFF);
    flags = 0;
    adaptiveLinetype = 0;
    screening = 100;
    firstIndex = -1;
    secondIndex = -1;
    linetype = 31;
    fillStyle = 73;
    endStyle = 4;
    joinStyle = 5;
    extraValue = 0.0;
    lineweight = -1.0;
}

const PlotStyleData& PlotStyleData::defaultRecord()
{
    // Made on first use, so that static constructors elsewhere may ask for it.
    static const PlotStyleData record = [] {
        PlotStyleData data;
        data.flags |= kDefaultRecord;
        return data;
    }();
    return record;
}
