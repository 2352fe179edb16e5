/*
 * Joins a label from the string table to a number the document formats, and stores the finished
 * text for each field, so an empty text is what marks a field as not measuring.
 */
#include "view/MeasureFields.h"

#include "resources/resource.h"
#include "document/KestraneDoc.h"
#include "view/EditingContext.h"

#include <algorithm>
#include <iterator>

void CMeasureFields::Set(int index, int kind, int32_t value) {
    if (index < 0 || index >= kCount || kind < -3 || kind > 8) return;
    m_text[index] = Text(kind, value);
}

void CMeasureFields::Clear() {
    for (CString& text : m_text) text.Empty();
}

bool CMeasureFields::IsMeasuring() const {
    return std::any_of(std::begin(m_text), std::end(m_text), [](const CString& text) { return !text.IsEmpty(); });
}

CString CMeasureFields::Text(int kind, int32_t value) const {
    CString text;
    // Labels lie on both sides of the base id: kind -3 loads the string three below it, kind 8 the
    // one eight above.
    text.LoadString(static_cast<UINT>(IDS_MEASURE_LABEL + kind));
    const CKestraneDoc* doc = m_edit.GetDocument();
    if (doc == nullptr) return text;
    CString number;
    if (kind < 1) {
        doc->FormatDimAngle(number, value);
    } else {
        ScaleRatio ratio;
        doc->GetActiveLayerScale(ratio);
        doc->FormatDimLength(number, value, ratio, 0);
    }
    text += number;
    return text;
}
