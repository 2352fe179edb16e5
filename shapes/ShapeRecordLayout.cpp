// The parts every shape record writer shares: the form's attribute records and the head's
// conversion.

#include "shapes/ShapeRecordLayout.h"

// The record is built in a local and copied last, so a throw from the conversion leaves out as it
// was. memcpy puts no alignment demand on out, which needs FillRecordSize(form) bytes of room.
void PutFillRecord(DrawingFileContext& context, const FillModel& fill, RecordForm form, uint8_t* out) {
    if (form == RecordForm::kNative) {
        NativeFillRecord record;
        NativeFillToFileRecord(context, fill, record);
        std::memcpy(out, &record, sizeof record);
    } else {
        FillFileRecord record;
        FillModelToFileRecord(context, fill, record);
        std::memcpy(out, &record, sizeof record);
    }
}

// Needs 12 bytes at out in the native form and 10 in the sibling form.
void PutParallelRecord(DrawingFileContext& context, const ParallelModel& parallel, RecordForm form, uint8_t* out) {
    if (form == RecordForm::kNative) {
        NativeParallelRecord record;
        NativeParallelToFileRecord(context, parallel, record);
        std::memcpy(out, &record, sizeof record);
    } else {
        ParallelFileRecord record;
        ParallelModelToFileRecord(context, parallel, record);
        std::memcpy(out, &record, sizeof record);
    }
}

// The filled flag must match the one the record was laid out with, or body bytes would be swapped
// as a fill.
void SwapRecordHead(uint8_t*& cursor, RecordForm form, bool filled) {
    if (form == RecordForm::kNative) {
        SwapNativeHead(cursor);
        // Three shorts are the native fill's 6 bytes: the cursor goes from 42 to 48.
        if (filled) SwapShorts(cursor, 3);
    } else {
        SwapShapeHeader(cursor);
        if (filled) SwapShorts(cursor, 2);
    }
}
