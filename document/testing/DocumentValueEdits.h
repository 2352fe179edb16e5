// Test set-ups change a drawing's values the way a read does, without marking the drawing
// modified, so that the marks a test then counts are those of the action it checks.
#pragma once

#include "document/EditValue.h"
#include "document/KestraneDoc.h"

#include <cstdint>
#include <cstring>

// The wrapping lambda spells out CurrentAttributes& as its parameter type, the one thing in the
// call that tells EditValue which of the document's values is meant. So edit itself may be a
// generic lambda taking auto&; the other callers of EditValue below differ in that type alone.
template <class Edit>
void EditAttributes(CKestraneDoc& doc, Edit edit) {
    EditValue(
        doc, [&](CurrentAttributes& value) { edit(value); }, CKestraneDoc::kUnmarked);
}

template <class Edit>
void EditDisplaySettings(CKestraneDoc& doc, Edit edit) {
    EditValue(
        doc, [&](DisplaySettings& value) { edit(value); }, CKestraneDoc::kUnmarked);
}

template <class Edit>
void EditZoomState(CKestraneDoc& doc, Edit edit) {
    EditValue(
        doc, [&](ZoomState& value) { edit(value); }, CKestraneDoc::kUnmarked);
}

template <class Edit>
void EditPageSetup(CKestraneDoc& doc, Edit edit) {
    EditValue(
        doc, [&](PageSetup& value) { edit(value); }, CKestraneDoc::kUnmarked);
}

template <class Edit>
void EditUnitsSettings(CKestraneDoc& doc, Edit edit) {
    EditValue(
        doc, [&](UnitsSettings& value) { edit(value); }, CKestraneDoc::kUnmarked);
}

template <class Edit>
void EditDimensionSettings(CKestraneDoc& doc, Edit edit) {
    EditValue(
        doc, [&](DimensionSettings& value) { edit(value); }, CKestraneDoc::kUnmarked);
}

template <class Edit>
void EditFieldNames(CKestraneDoc& doc, Edit edit) {
    EditValue(
        doc, [&](FieldNames& value) { edit(value); }, CKestraneDoc::kUnmarked);
}

template <class Edit>
void EditSlideShowSettings(CKestraneDoc& doc, Edit edit) {
    EditValue(
        doc, [&](SlideShowSettings& value) { edit(value); }, CKestraneDoc::kUnmarked);
}

using DashRows = uint8_t[kDashPatternCount][kDashPatternSize];

template <class Edit>
void EditDashTable(CKestraneDoc& doc, Edit edit) {
    // Works on a full local copy, so rows that edit leaves alone are written back as they were.
    DashRows rows;
    std::memcpy(rows, doc.GetDashTable(), sizeof(rows));
    // The array is passed as it is, so edit must take DashRows& or a pointer to a row for its
    // changes to land here.
    edit(rows);
    // The table goes back flat: row r starts at byte r * kDashPatternSize.
    doc.SetDashTable(&rows[0][0], CKestraneDoc::kUnmarked);
}
