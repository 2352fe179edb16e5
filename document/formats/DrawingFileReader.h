// DrawingFileReader: the state a drawing-file reader carries through one file: the resource
// block, the font table of the "FNUS" resource, the palette just read, and the sizes of the
// pattern and packed-item tables that the file's numbers must fall inside. Its conversions turn
// the native records back into the in-memory models.
//
// Every number is untrusted: a colour number outside the palette, a pattern or item number
// outside its table, or a kind the models do not know makes a conversion answer false with the
// model unchanged; the reader then refuses the file.
#pragma once

#include "document/formats/DrawingFileContainer.h"
#include "document/formats/NativeResources.h"
#include "shapes/FileKinds.h"

#include <afxwin.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

class CKestraneDoc;
class DimFormat;
struct DimStandard;
struct FillFileRecord;
struct FillModel;
struct NativeFillRecord;
struct NativeParallelRecord;
struct NativePenRecord;
struct ParallelFileRecord;
struct ParallelModel;
struct PenFileRecord;
struct PenModel;
struct TextModel;
struct TextSettingsFileRecord;

class DrawingFileReader {
public:
    // Palette entries that stay palette references; higher colour numbers become RGB values.
    static constexpr int kStandardColors = 83;

    // Reads the "FNUS" layout: u16 number, u8 length, "face|charset". False for a cut entry.
    bool ReadFontTable(const uint8_t* data, uint32_t size);

    bool FileRecordToFillModel(const NativeFillRecord& record, FillModel& fill) const;
    bool FileRecordToPenModel(const NativePenRecord& record, PenModel& pen) const;
    bool FileRecordToParallelModel(const NativeParallelRecord& record, ParallelModel& parallel) const;
    // Height from the size at the screen's resolution, weight, italic and underline from the
    // style; face name and character set from the font table when it has the number.
    void FileRecordToTextModel(uint16_t fontNumber, uint16_t size, uint8_t style, LOGFONTA& font) const;
    void FileRecordToTextSettings(const TextSettingsFileRecord& record, TextModel& text) const;

    // The sibling format's records. Pattern numbers up to the standard 71 name fill items
    // directly; higher ones go through m_patternTranslation (number - 72 indexes it). Style bits 6
    // and 7 of a pen are the shape head's and are kept.
    bool SiblingRecordToPenModel(const PenFileRecord& record, PenModel& pen) const;
    bool SiblingRecordToFillModel(const FillFileRecord& record, FillModel& fill) const;
    bool SiblingRecordToParallelModel(const ParallelFileRecord& record, ParallelModel& parallel) const;

    ResourceBlock m_resources;
    HPALETTE m_palette = nullptr;  // not owned
    int m_patternCount = 0;
    int m_itemCount = 0;
    // The file being read (not owned) and its "BITL" list, where bitmap records find their pixels.
    CFile* m_file = nullptr;
    std::vector<BitmapListElement> m_bitmaps;
    // The document read into (not owned), whose mapper measures dimension texts.
    CKestraneDoc* m_document = nullptr;
    // Fill-item positions of the sibling format's pattern numbers above the standard ones;
    // kNoPattern for a number whose pattern the file does not hold.
    std::vector<uint16_t> m_patternTranslation;
    static constexpr uint16_t kNoPattern = 0xFFFF;

private:
    // The colour value of a 1-based colour number; false outside the palette.
    bool ColorFromNumber(uint16_t number, intptr_t& value) const;
    // The fill-item position of a sibling pattern number; false for one the file cannot name.
    bool SiblingPatternPosition(uint16_t number, intptr_t& position) const;
    // The fill-item position of a native pen's pattern number (1 to the pattern count).
    bool NativePenPatternPosition(uint16_t number, intptr_t& position) const;
    // A pen's value from its stored kind and number, patterns numbered by the form's rule; false
    // for a kind the enum does not name or a number the file cannot resolve.
    using PatternRule = bool (DrawingFileReader::*)(uint16_t number, intptr_t& position) const;
    bool PenValueFromFile(FilePenKind kind, uint16_t number, PatternRule patternPosition, intptr_t& value) const;
    // A pen from the fields both formats share, its kind and value already decoded.
    static void SetPenFields(PenModel& pen, uint8_t kind, intptr_t value, uint8_t alignment, uint16_t width,
                             uint16_t flags, int32_t opacity);

    // Asked of the system once per read.
    mutable HPALETTE m_sizedPalette = nullptr;
    mutable int m_paletteSize = -1;
    mutable int m_screenDpi = 0;

    std::unordered_map<uint16_t, CString> m_fontNames;
    std::unordered_map<uint16_t, uint8_t> m_fontCharsets;
};
