// Test set-ups change a drawing's values the way a read does, without marking the drawing
// modified, so that the marks a test then counts are those of the action it checks.
#pragma once

#include "document/KestraneDoc.h"

template <class Edit>
void EditAttributes(CKestraneDoc& doc, Edit edit) {
    CurrentAttributes attributes = doc.GetAttributes();
    edit(attributes);
    doc.SetAttributes(attributes, CKestraneDoc::Marking::kUnmarked);
}
