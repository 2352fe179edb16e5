#include "shapes/TextModel.h"

#include <cstring>

TextModel::TextModel() {
    std::memset(&font, 0, sizeof(font));
    font.lfHeight = -16;
    font.lfWeight = 400;
    font.lfCharSet = 128;
    font.lfOutPrecision = 7;
    font.lfClipPrecision = 0;
    font.lfQuality = 2;
    font.lfPitchAndFamily = 0x22;
    std::strcpy(font.lfFaceName, "MS PGothic");
}

void TextModel::SetParts(const TextModel& other, uint8_t mask) {
    if (mask & kPartFont) font = other.font;
    if (mask & kPartHJustify) hJustify = other.hJustify;
    if (mask & kPartVJustify) vJustify = other.vJustify;
    if (mask & kPartSpacing) lineSpacing = other.lineSpacing;
    if (mask & kPartCase) textCase = other.textCase;
}

CArchive& AFXAPI operator<<(CArchive& ar, const TextModel& text) {
    ar.Write(&text.font, sizeof(text.font));
    ar << text.hJustify << text.vJustify << text.lineSpacing << text.textCase;
    return ar;
}

CArchive& AFXAPI operator>>(CArchive& ar, TextModel& text) {
    LOGFONTA font;
    if (ar.Read(&font, sizeof(font)) != sizeof(font)) AfxThrowArchiveException(CArchiveException::endOfFile);
    // A face name is a string: one stored without its terminator is cut to fit, so that nothing
    // reading it runs past the record.
    if (std::memchr(font.lfFaceName, 0, LF_FACESIZE) == nullptr) font.lfFaceName[LF_FACESIZE - 1] = '\0';
    uint8_t h = 0, v = 0;
    int16_t spacing = 0, textCase = 0;
    ar >> h >> v >> spacing >> textCase;
    // A setting outside the ones the drawing files hold reads as they read it back, so that what
    // opens saves and opens again the same.
    text.font = font;
    text.hJustify = h <= 2 ? h : 0;
    text.vJustify = v <= 2 ? v : 0;
    text.lineSpacing = spacing >= 0 && spacing <= 2 ? spacing : 0;
    text.textCase = textCase >= -1 && textCase <= 2 ? textCase : -1;
    return ar;
}
