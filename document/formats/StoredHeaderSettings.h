// StoredHeaderSettings: what the native and the sibling drawing headers both hold of a drawing's
// page, printer paper, units, dimension settings, display and print flags and zoom, read out of
// either header's own layout. ApplyStoredHeaderSettings gives them to the document as a read does
// (nothing marked modified); each header's applier checks what its layout can get wrong first.
#pragma once

#include "document/UnitsSettings.h"
#include "shapes/DimFileRecords.h"
#include "shapes/LongPoint.h"

#include <windows.h>

#include <cstdint>

class CKestraneDoc;

struct StoredHeaderSettings {
    SIZE pageSize{0, 0};   // points, both above 0
    SIZE pageCount{0, 0};  // pages across and down, both above 0
    // The paper in points; an empty one (this program writes one) leaves the printer's paper.
    SIZE paper{0, 0};
    uint16_t orientation = 0;  // 0 or bit 1 set: portrait
    ScaleUnitsSettings units;
    // The dimension standard and three formats of the units' system, checked sound.
    DimStandardFileRecord standard{};
    DimFormatFileRecord formats[3]{};
    LongPoint zeroPoint;
    uint8_t gridShown = 0;
    uint8_t hideText = 0;
    uint8_t showRulers = 0;
    uint8_t snapToObject = 0;
    uint8_t standardRulers = 0;
    uint8_t hidePageBreaks = 0;
    uint16_t printFlags = 0;  // bit 0 pages down first, bit 1 registration marks, bit 2 last page first
    POINT prevScroll{0, 0};
    int16_t zoom = 0;
    int8_t prevZoom = 0;
    int16_t snapSteps = 0;  // the angle snap's step count, 0 or more
};

// False, with nothing but the page changed, when the document does not take the units or scale.
bool ApplyStoredHeaderSettings(CKestraneDoc& doc, const StoredHeaderSettings& stored);
