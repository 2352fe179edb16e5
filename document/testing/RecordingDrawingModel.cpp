/*
 * Holds the recorder's scripted side: the starting drawing, the prepared answers to questions, and
 * the fixed texts used in place of string resources.
 */
#include "document/testing/RecordingDrawingModel.h"

void CRecordingDrawingModel::MakeNewDrawing(CRecordingDrawingModel& model) {
    model.m_pageSize = {558, 805};
    model.m_pageCount = {1, 1};
    model.m_scaleIndex = 4;
    model.NewLayer(nullptr);
    // Cleared after NewLayer, so that what adding the first layer recorded is not counted as the
    // test's own.
    model.hints.clear();
    model.modified = 0;
}

int CRecordingDrawingModel::ShowMessage(UINT stringId, UINT, LPCSTR argument) {
    messages.push_back({stringId, argument != nullptr ? argument : ""});
    return messageAnswer;
}

BOOL CRecordingDrawingModel::AskLayerName(CString& name) {
    // Answers are used up front first, one for each question.
    if (nameAnswers.empty()) return FALSE;
    name = nameAnswers.front().c_str();
    nameAnswers.pop_front();
    return TRUE;
}

CString CRecordingDrawingModel::LoadText(UINT stringId) const {
    switch (stringId) {
    case kStrLayerName: return "Layer-%d";
    case kStrMergedLayer: return "Merged Layer-%d";
    case kStrLayerWord: return "Layer";
    default: return "";
    }
}

// Returns only the hint values; the objects sent with them are dropped.
std::vector<LPARAM> CRecordingDrawingModel::TakeHints() {
    std::vector<LPARAM> out;
    for (const Hint& h : hints) out.push_back(h.hint);
    hints.clear();
    return out;
}
