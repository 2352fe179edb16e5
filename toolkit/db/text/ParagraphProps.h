#pragma once
// One paragraph's properties as the MText contents set them, with its tab stops. Plain
// values; a copy shares the tab-stop array until one of them changes it.

#include "runtime/OdArray.h"

struct TabStop {
    double m_position = 0.0;  // already multiplied by the text height where the code says so
    OdInt32 m_kind = 0;       // 0 left, 1 centre, 2 right, 3 decimal point, 4 decimal comma, 5 decimal blank
    bool m_explicit = false;  // set for every stop from the contents
};
typedef OdArray<TabStop, OdMemoryAllocator<TabStop>> TabStopArray;

struct ParagraphProps {
    double m_firstIndent = 0.0;
    double m_leftIndent = 0.0;
    double m_rightIndent = 0.0;
    double m_defaultTab = 0.0;
    TabStopArray m_tabStops;
    bool m_unitsAreTextHeights = false;
    OdUInt32 m_alignment = 0;
    double m_spaceBefore = 0.0;
    double m_spaceAfter = 0.0;
    OdUInt32 m_lineSpacingStyle = 0;
    double m_lineSpacingFactor = 0.0;
    bool m_hasAlignment = false;
    bool m_hasSpaceBefore = false;
    bool m_hasSpaceAfter = false;
    bool m_hasLineSpacing = false;
};
typedef OdArray<ParagraphProps> ParagraphPropsArray;
