// A drawing model whose document side is a recorder: it keeps the hints sent to the views, the
// modified marks, the messages shown and the units handed to the dimensions, and answers the
// user's questions from prepared replies.
#pragma once

#include "document/DrawingModel.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class CRecordingDrawingModel : public CDrawingModel {
public:
    struct Hint {
        LPARAM hint;
        CObject* object;
    };
    struct Message {
        UINT id;
        std::string argument;
    };

    // A drawing as a new document has it: Letter pages 558 x 805, 1 x 1, one layer "Layer-1".
    static void MakeNewDrawing(CRecordingDrawingModel& model);

    void UpdateViews(LPARAM hint, CObject* pHint) override { hints.push_back({hint, pHint}); }
    void SetModified() override { ++modified; }
    int ShowMessage(UINT stringId, UINT type, LPCSTR argument) override;
    BOOL AskLayerName(CString& name) override;
    CString GetDocumentTitle() const override { return title; }
    void UpdateFrameTitles() override { ++frameTitleUpdates; }
    void ApplyUnitsToDimensions(const ScaleUnitsSettings& settings) override { unitsApplied.push_back(settings); }
    CString LoadText(UINT stringId) const override;

    // The hints sent so far, then forgets them.
    std::vector<LPARAM> TakeHints();

    std::vector<Hint> hints;
    int modified = 0;
    int frameTitleUpdates = 0;
    std::vector<Message> messages;
    std::vector<ScaleUnitsSettings> unitsApplied;
    int messageAnswer = IDYES;
    std::deque<std::string> nameAnswers;  // an empty deque cancels the rename dialog
    CString title = "Drawing1";
};
