// A quiet drawing document for tests. It records the hints its views receive (through a
// windowless view it keeps attached), counts the times it is marked modified, records the
// messages it would show and answers them with a prepared reply, and answers the rename dialog
// from prepared names (no names: the user cancels). Owned by the test, never deleted by its last
// view.
#pragma once

#include "document/KestraneDoc.h"
#include "document/RenamePrompt.h"

#include <deque>
#include <string>
#include <vector>

class CTestKestraneDoc : public CKestraneDoc {
public:
    struct Hint {
        LPARAM hint;
        CObject* object;
    };
    struct Message {
        UINT id;
        std::string argument;
        UINT type = 0;  // the buttons and icon asked for
    };

    CTestKestraneDoc();
    ~CTestKestraneDoc() override;

    // What a new drawing has: Letter pages 558 x 805, one by one, scale index 4 and one layer
    // "Layer-1"; the hints and marks so far are forgotten.
    void MakeNewDrawing();

    int ShowMessage(UINT stringId, UINT type, LPCSTR argument) override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;

    // The hints sent so far, then forgets them.
    std::vector<LPARAM> TakeHints();

    std::vector<Hint> hints;
    int modified = 0;
    std::vector<Message> messages;
    int messageAnswer = IDYES;
    std::deque<std::string> nameAnswers;
    std::vector<UINT> askedWords;  // the word of each name question, in order

private:
    class CHintRecorder : public CView {
    public:
        explicit CHintRecorder(CTestKestraneDoc& doc) : m_doc(doc) {}
        void OnDraw(CDC*) override {}
        void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override { m_doc.hints.push_back({lHint, pHint}); }

    private:
        CTestKestraneDoc& m_doc;
    };
    class CNameAnswers : public CRenamePrompt {
    public:
        explicit CNameAnswers(CTestKestraneDoc& doc) : m_doc(doc) {}
        BOOL AskName(CString& name, UINT wordId) override;

    private:
        CTestKestraneDoc& m_doc;
    };

    CHintRecorder m_recorder{*this};
    CNameAnswers m_prompt{*this};
    CRenamePrompt* m_previousPrompt;
};
