// Test set-ups change a drawing's values the way a read does, without marking the drawing
// modified, so that the marks a test then counts are those of the action it checks.
#pragma once

#include "document/KestraneDoc.h"

#include <cstdint>
#include <cstring>

template <class Value, class Edit>
void EditDocumentValue(CKestraneDoc& doc, const Value& (CKestraneDoc::*get)() const,
                       void (CKestraneDoc::*set)(const Value&, CKestraneDoc::Marking), Edit edit) {
    Value value = (doc.*get)();
    edit(value);
    (doc.*set)(value, CKestraneDoc::kUnmarked);
}

template <class Edit>
void EditAttributes(CKestraneDoc& doc, Edit edit) {
    EditDocumentValue(doc, &CKestraneDoc::GetAttributes, &CKestraneDoc::SetAttributes, edit);
}

template <class Edit>
void EditDisplaySettings(CKestraneDoc& doc, Edit edit) {
    EditDocumentValue(doc, &CKestraneDoc::GetDisplaySettings, &CKestraneDoc::SetDisplaySettings, edit);
}

template <class Edit>
void EditZoomState(CKestraneDoc& doc, Edit edit) {
    EditDocumentValue(doc, &CKestraneDoc::GetZoomState, &CKestraneDoc::SetZoomState, edit);
}

template <class Edit>
void EditPageSetup(CKestraneDoc& doc, Edit edit) {
    EditDocumentValue(doc, &CKestraneDoc::GetPageSetup, &CKestraneDoc::SetPageSetup, edit);
}

template <class Edit>
void EditUnitsSettings(CKestraneDoc& doc, Edit edit) {
    EditDocumentValue(doc, &CKestraneDoc::GetUnitsSettings, &CKestraneDoc::SetUnitsSettings, edit);
}

template <class Edit>
void EditDimensionSettings(CKestraneDoc& doc, Edit edit) {
    EditDocumentValue(doc, &CKestraneDoc::GetDimensionSettings, &CKestraneDoc::SetDimensionSettings, edit);
}

template <class Edit>
void EditFieldNames(CKestraneDoc& doc, Edit edit) {
    EditDocumentValue(doc, &CKestraneDoc::GetFieldNames, &CKestraneDoc::SetFieldNames, edit);
}

template <class Edit>
void EditSlideShowSettings(CKestraneDoc& doc, Edit edit) {
    EditDocumentValue(doc, &CKestraneDoc::GetSlideShowSettings, &CKestraneDoc::SetSlideShowSettings, edit);
}

using DashRows = uint8_t[kDashPatternCount][kDashPatternSize];

template <class Edit>
void EditDashTable(CKestraneDoc& doc, Edit edit) {
    DashRows rows;
    std::memcpy(rows, doc.GetDashTable(), sizeof(rows));
    edit(rows);
    doc.SetDashTable(&rows[0][0], CKestraneDoc::kUnmarked);
}
