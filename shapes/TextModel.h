// The text attributes of text shapes, dimension texts and the document's current text: a font
// description, justification, line spacing and case, copied by value and merged under a mask.
#pragma once

#include <afx.h>

#include <cstdint>

static_assert(sizeof(LOGFONTA) == 60, "the font record is archived as its 60 bytes");

struct TextModel {
    LOGFONTA font;
    uint8_t hJustify = 0;     // 0 left, 1 centre, 2 right
    uint8_t vJustify = 0;     // 0 top, 1 middle, 2 bottom
    int16_t lineSpacing = 0;  // 0 single, 1 one and a half, 2 double
    int16_t textCase = -1;    // -1 unchanged, 0 upper, 1 lower, 2 title case

    // Height -16, weight 400, Shift-JIS, TrueType only, proof quality, variable-pitch Swiss
    // "MS PGothic"; every other font byte 0.
    TextModel();

    // The parts SetParts copies (and a shape's HasTextAttr asks of); a mask is any combination.
    enum Part : uint8_t {
        kPartFont = 0x01,  // the 60 font bytes
        kPartHJustify = 0x02,
        kPartVJustify = 0x04,
        kPartSpacing = 0x08,
        kPartCase = 0x10,
    };
    // Copies only the parts (Part) the mask names.
    void SetParts(const TextModel& other, uint8_t mask);
};

// Archive form: the 60 font bytes as they are in memory, the two justification bytes, line
// spacing and case (int16 each).
CArchive& AFXAPI operator<<(CArchive& ar, const TextModel& text);
CArchive& AFXAPI operator>>(CArchive& ar, TextModel& text);
