#include "view/testing/UserEditSteps.h"

#include "document/KestraneDoc.h"
#include "platform/testing/ArchiveTesting.h"
#include "resources/resource.h"
#include "view/KestraneView.h"
#include "view/UndoSteps.h"
#include "view/testing/CommandState.h"

#include <windows.h>

#include <vector>

namespace {

// The clipboard to one process at a time among those of one Wine server, for as long as it lives.
class ClipboardTurn {
public:
    ClipboardTurn() : m_mutex(::CreateMutexA(nullptr, FALSE, "KestraneTestClipboardTurn")) {
        // An abandoned turn (its process ended inside it) is taken as well.
        if (m_mutex != nullptr) ::WaitForSingleObject(m_mutex, INFINITE);
    }
    ~ClipboardTurn() {
        if (m_mutex == nullptr) return;
        ::ReleaseMutex(m_mutex);
        ::CloseHandle(m_mutex);
    }
    ClipboardTurn(const ClipboardTurn&) = delete;
    ClipboardTurn& operator=(const ClipboardTurn&) = delete;

private:
    HANDLE m_mutex;
};

class UserEditSteps {
public:
    UserEditSteps(CKestraneView& view, CKestraneDoc& drawing) : m_view(view), m_drawing(drawing) {
        m_states.push_back(State());
    }

    // Chooses the command as its menu item does: only while the item is enabled.
    bool Choose(UINT id) {
        if (!QueryCommand(&m_view, id).enabled) return false;
        m_view.SendMessage(WM_COMMAND, id, 0);
        return true;
    }

    // Chooses a command that edits the drawing; a step it records is one to undo and redo. Whether
    // it recorded one.
    bool Step(const char* name, UINT id) {
        const uint64_t before = History().GetUndoStepName();
        if (!Choose(id) || History().GetUndoStepName() == before) return false;
        m_names.push_back(name);
        m_states.push_back(State());
        return true;
    }

    // Undoes the steps taken since the drawing had the state of index, checking each.
    void UndoTo(size_t index) {
        while (m_states.size() - 1 > index + m_undone) {
            const size_t at = m_states.size() - 1 - m_undone;
            if (!Choose(ID_EDIT_UNDO)) {
                Note(std::string("Undo not offered after ") + m_names[at - 1]);
                return;
            }
            ++m_undone;
            if (State() != m_states[at - 1]) Note(std::string("Undo of ") + m_names[at - 1] + " gave another drawing");
        }
    }

    // Redoes every step undone, checking each.
    void RedoAll() {
        while (m_undone > 0) {
            const size_t at = m_states.size() - m_undone;
            if (!Choose(ID_EDIT_REDO)) {
                Note(std::string("Redo not offered for ") + m_names[at - 1]);
                return;
            }
            --m_undone;
            if (State() != m_states[at]) Note(std::string("Redo of ") + m_names[at - 1] + " gave another drawing");
        }
    }

    // Forgets the steps undone, as the next step drops them from the history.
    void ForgetUndone() {
        m_states.resize(m_states.size() - m_undone);
        m_names.resize(m_names.size() - m_undone);
        m_undone = 0;
    }

    const std::string& Found() const { return m_found; }

private:
    const CUndoHistory& History() { return m_view.GetEditingContext().GetUndoSteps().GetHistory(); }

    Bytes State() {
        try {
            return StoreBytes([&](CArchive& ar) { m_drawing.Serialize(ar); }, &m_drawing);
        } catch (CException* e) {
            e->Delete();
            Note("the drawing's archive form was not written");
            return {};
        }
    }

    void Note(const std::string& line) {
        // The first of each kind is enough to name the input.
        if (m_found.find(line) == std::string::npos) m_found += line + "\n";
    }

    CKestraneView& m_view;
    CKestraneDoc& m_drawing;
    std::vector<Bytes> m_states;  // the drawing before the first step and after each
    std::vector<const char*> m_names;
    size_t m_undone = 0;
    std::string m_found;
};

}  // namespace

std::string TakeUserEditSteps(CKestraneView& view, CKestraneDoc& drawing) {
    UserEditSteps steps(view, drawing);
    steps.Choose(ID_EDIT_SELECT_ALL);
    steps.Step("Clear", ID_EDIT_CLEAR);
    steps.UndoTo(0);
    steps.RedoAll();
    steps.UndoTo(0);
    steps.ForgetUndone();
    steps.Choose(ID_EDIT_SELECT_ALL);
    {
        const ClipboardTurn turn;
        // Only what this drawing's Cut put there is pasted back.
        if (steps.Step("Cut", ID_EDIT_CUT)) steps.Step("Paste", ID_EDIT_PASTE);
        // What Cut put on the clipboard (a block and a picture) goes with the turn: nothing of this
        // drawing stays for another input or process, nor counts as left behind by the next.
        if (::OpenClipboard(view.m_hWnd)) {
            ::EmptyClipboard();
            ::CloseClipboard();
        }
    }
    steps.Choose(ID_EDIT_SELECT_ALL);
    steps.Step("Group", ID_ARRANGE_GROUP);
    steps.Step("Ungroup", ID_ARRANGE_UNGROUP);
    steps.Choose(ID_EDIT_SELECT_ALL);
    steps.Step("Ungroup", ID_ARRANGE_UNGROUP);
    steps.UndoTo(0);
    steps.RedoAll();
    return steps.Found();
}
