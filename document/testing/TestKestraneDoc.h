// A quiet drawing document for tests. It records the hints its views receive (through a
// windowless view it keeps attached), counts the times it is marked modified, and while it lives
// installs prompts that record its messages and answer them with a prepared reply and count its
// beeps, and a rename dialog that takes prepared names (no names: the user cancels). Owned by the test, never deleted by its last view.
#pragma once

#include "document/KestraneDoc.h"
#include "document/RenamePrompt.h"
#include "document/testing/TestPrompts.h"

#include <deque>
#include <string>
#include <vector>

class CTestKestraneDoc : public CKestraneDoc {
public:
    struct Hint {
        LPARAM hint;
        CObject* object;
    };
    using Message = CTestPrompts::Message;

    CTestKestraneDoc();
    ~CTestKestraneDoc() override;

    // What a new drawing has: Letter pages 558 x 805, one by one, scale index 4 and one layer
    // "Layer-1"; the hints and marks so far are forgotten.
    void MakeNewDrawing();

    void SetModifiedFlag(BOOL bModified = TRUE) override;

    // The hints sent so far, then forgets them.
    std::vector<LPARAM> TakeHints();

    std::vector<Hint> hints;
    int modified = 0;
    CTestPrompts prompts;
    std::vector<Message>& messages = prompts.messages;
    int& messageAnswer = prompts.answer;
    int& beeps = prompts.beeps;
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
