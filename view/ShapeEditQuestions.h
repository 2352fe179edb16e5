// The questions the drawing view's shape edit commands ask the user: the options dialogs of
// Extend, Trim, Fillet, Chamfer and Mirror and the warning before Unlink All. The view asks
// through CKestraneView::s_questions, so that tests can answer in place of the dialogs.
//
// Each answer is true when the user confirmed (OK), false when cancelled; the values are only
// written on true.
#pragma once

class CChamferContext;
class CFilletContext;
class CKestraneDoc;
class CTrimContext;
class CWnd;

class CShapeEditQuestions {
public:
    virtual ~CShapeEditQuestions() = default;

    // Extend's target: 0 an existing line, 1 a reference line.
    virtual bool AskExtendTarget(CWnd* parent, int& option);
    // Trim Setup on the trim context.
    virtual bool SetUpTrim(CWnd* parent, CTrimContext& context);
    virtual bool SetUpFillet(CWnd* parent, CKestraneDoc& drawing, CFilletContext& context);
    virtual bool SetUpChamfer(CWnd* parent, CKestraneDoc& drawing, CChamferContext& context);
    // Whether Mirror makes copies.
    virtual bool AskMirrorCopy(CWnd* parent, bool& copy);
    // The warning before every vertex link of the selection is removed.
    virtual bool ConfirmUnlinkAll(CWnd* parent);

    // The program's dialogs.
    static CShapeEditQuestions& Standard();
};
