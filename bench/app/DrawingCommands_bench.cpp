// Everyday commands on a large drawing, in the program's real window: the program started as a
// user starts it with a native drawing of mixed shapes named on its command line, each command
// posted as its menu item or key sends it, and timed until the program is quiet again (its
// messages handled, its idle work done and its painting flushed). Beside each, in the same run,
// a repaint of the whole drawing view: per_repaint is the command's time over the repaint's.
// Run under an X display (scripts/bench app), these are the figures a user waits for.

#include "MixedDrawing.h"

#include "app/MainFrame.h"
#include "app/testing/TestKestraneApp.h"
#include "document/KestraneDoc.h"
#include "document/Layer.h"
#include "document/formats/DrawingFileForms.h"
#include "platform/mfc/testing/TestWinApp.h"
#include "resources/resource.h"
#include "view/KestraneView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// The drawing of the native file benchmarks: shapes over 1,500 points each way, of which the
// window at zoom 1 shows a part.
constexpr int32_t kSpanPoints = 1500;
// The pen width menu's items of 1 and 3 points.
constexpr UINT kWidthOnePoint = ID_LINE_WIDTH_FIRST + 3;
constexpr UINT kWidthThreePoints = ID_LINE_WIDTH_FIRST + 5;

double Seconds(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// The program with the drawing open in its maximised window, as a user has it after opening the
// file; the file and the program's profile go with it.
class RunningDrawing {
public:
    // With windows 2, Window > New Window shows the drawing a second time, and that window is
    // the one the commands go to.
    explicit RunningDrawing(int shapes, int windows = 1) {
        char folder[MAX_PATH] = {};
        ::GetTempPathA(MAX_PATH, folder);
        m_path = std::string(folder) + "kestrane-commands-bench.k55";
        {
            CKestraneDoc drawing;
            drawing.m_bAutoDelete = FALSE;
            drawing.FillNewDocument(true);
            FillMixedLayer(*drawing.GetActiveLayer(), shapes, kSpanPoints, 20261216);
            m_written = WriteNativeDrawing(drawing, m_path.c_str());
        }
        TestKestraneApp::DeleteProfiles();
        m_app = std::make_unique<TestKestraneApp>();
        m_commandLine = "\"" + m_path + "\"";
        m_app->m_lpCmdLine = m_commandLine.data();
        m_started = m_written && m_app->InitInstance() != FALSE;
        Settle();
        for (int i = 1; i < windows && m_started; ++i) Command(ID_WINDOW_NEW);
    }
    ~RunningDrawing() {
        if (m_app->m_pMainWnd != nullptr && m_app->m_pMainWnd->m_hWnd != nullptr) {
            m_app->CloseAllDocuments(FALSE);
            m_app->m_pMainWnd->SendMessage(WM_CLOSE);
        }
        m_app->ExitInstance();
        m_app.reset();
        DrainThreadMessages();
        TestKestraneApp::DeleteProfiles();
        ::DeleteFileA(m_path.c_str());
    }
    RunningDrawing(const RunningDrawing&) = delete;
    RunningDrawing& operator=(const RunningDrawing&) = delete;

    // The drawing's view, or null when the program did not start with it.
    CKestraneView* View() const {
        if (!m_started) return nullptr;
        auto* frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        CFrameWnd* child = frame != nullptr ? frame->GetActiveFrame() : nullptr;
        return child != nullptr ? dynamic_cast<CKestraneView*>(child->GetActiveView()) : nullptr;
    }

    // A menu command, posted to the main window as the menu posts it.
    void Command(UINT id) {
        m_app->m_pMainWnd->PostMessage(WM_COMMAND, id, 0);
        Settle();
    }
    // One press and release of a key in the drawing view, as the keyboard sends them.
    void Key(UINT key) {
        const HWND view = View()->GetSafeHwnd();
        ::PostMessageA(view, WM_KEYDOWN, key, 1);
        ::PostMessageA(view, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
        Settle();
    }
    // The whole view painted again.
    void Repaint() {
        View()->Invalidate(TRUE);
        Settle();
    }
    // Runs the program's message loop until it waits: every message handled as its loop handles
    // it, the idle work done after each that is activity (as the loop judges it), and the
    // painting on its way to the screen.
    void Settle() {
        bool idle = false;
        for (int handled = 0; handled < 100000; ++handled) {
            MSG msg;
            while (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
                ::GdiFlush();
                if (!idle) return;
                for (LONG count = 0; m_app->OnIdle(count) && count < 16; ++count) {
                }
                idle = false;
            }
            ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
            if (!m_app->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
            if (m_app->IsIdleMessage(&msg)) idle = true;
        }
    }

private:
    std::string m_path;
    std::string m_commandLine;
    std::unique_ptr<TestKestraneApp> m_app;
    bool m_written = false;
    bool m_started = false;
};

// A command under test: what is done untimed before it, and the command itself; both are told
// the iteration's number, so that a change can alternate between two values.
struct DrawingCommand {
    std::function<void(RunningDrawing&, int)> prepare;
    std::function<void(RunningDrawing&, int)> run;
};

void SelectAll(RunningDrawing& drawing, int) { drawing.Command(ID_EDIT_SELECT_ALL); }
void PenWidth(RunningDrawing& drawing, int i) { drawing.Command(i % 2 == 0 ? kWidthThreePoints : kWidthOnePoint); }

DrawingCommand CommandNamed(const std::string& name) {
    if (name == "repaint") return {[](RunningDrawing&, int) {}, [](RunningDrawing& d, int) { d.Repaint(); }};
    if (name == "select-all") return {[](RunningDrawing& d, int) { d.Command(ID_EDIT_SELECT_NONE); }, SelectAll};
    if (name == "select-none") return {SelectAll, [](RunningDrawing& d, int) { d.Command(ID_EDIT_SELECT_NONE); }};
    if (name == "pen-width") return {SelectAll, PenWidth};
    if (name == "fill-colour") {
        return {SelectAll, [](RunningDrawing& d, int i) { d.Command(ID_FILL_COLOR_FIRST + (i % 2 == 0 ? 3 : 5)); }};
    }
    if (name == "text-justify") {
        return {SelectAll, [](RunningDrawing& d, int i) { d.Command(i % 2 == 0 ? ID_TEXT_CENTER : ID_TEXT_RIGHT); }};
    }
    if (name == "arrow-nudge") {
        return {SelectAll, [](RunningDrawing& d, int i) { d.Key(i % 2 == 0 ? VK_RIGHT : VK_LEFT); }};
    }
    if (name == "select-all-clear") {
        // The shapes cleared last time come back first.
        return {[](RunningDrawing& d, int i) {
                    if (i > 0) d.Command(ID_EDIT_UNDO);
                },
                [](RunningDrawing& d, int i) {
                    SelectAll(d, i);
                    d.Command(ID_EDIT_CLEAR);
                }};
    }
    if (name == "undo-clear") {
        return {[](RunningDrawing& d, int i) {
                    SelectAll(d, i);
                    d.Command(ID_EDIT_CLEAR);
                },
                [](RunningDrawing& d, int) { d.Command(ID_EDIT_UNDO); }};
    }
    if (name == "undo") {
        return {[](RunningDrawing& d, int i) {
                    SelectAll(d, i);
                    PenWidth(d, i);
                },
                [](RunningDrawing& d, int) { d.Command(ID_EDIT_UNDO); }};
    }
    // redo
    return {[](RunningDrawing& d, int i) {
                SelectAll(d, i);
                PenWidth(d, i);
                d.Command(ID_EDIT_UNDO);
            },
            [](RunningDrawing& d, int) { d.Command(ID_EDIT_REDO); }};
}

void RunDrawingCommand(benchmark::State& state, const char* name, int windows) {
    RunningDrawing drawing(static_cast<int>(state.range(0)), windows);
    if (drawing.View() == nullptr) {
        state.SkipWithError("the program did not open the drawing");
        return;
    }
    // The repaint beside it: the median of five, after one that warms the caches.
    drawing.Repaint();
    std::vector<double> repaints;
    for (int i = 0; i < 5; ++i) {
        const auto start = std::chrono::steady_clock::now();
        drawing.Repaint();
        repaints.push_back(Seconds(start));
    }
    std::nth_element(repaints.begin(), repaints.begin() + 2, repaints.end());
    const double repaint = repaints[2];

    const DrawingCommand command = CommandNamed(name);
    double total = 0;
    int i = 0;
    for (auto _ : state) {
        command.prepare(drawing, i);
        const auto start = std::chrono::steady_clock::now();
        command.run(drawing, i);
        const double seconds = Seconds(start);
        state.SetIterationTime(seconds);
        total += seconds;
        ++i;
    }
    state.counters["repaint_ms"] = repaint * 1e3;
    state.counters["per_repaint"] = repaint > 0 ? total / static_cast<double>(state.iterations()) / repaint : 0;
    state.counters["shapes"] = static_cast<double>(drawing.View()->GetDocument()->GetActiveLayer()->GetShapes().GetCount());
    int shown = 0;
    const CKestraneDoc* document = drawing.View()->GetDocument();
    for (POSITION pos = document->GetFirstViewPosition(); pos != nullptr; document->GetNextView(pos)) ++shown;
    state.counters["windows"] = shown;
}

void drawingCommand(benchmark::State& state, const char* name) { RunDrawingCommand(state, name, 1); }
// The drawing in as many windows as the second argument says.
void drawingCommandInWindows(benchmark::State& state, const char* name) {
    RunDrawingCommand(state, name, static_cast<int>(state.range(1)));
}

// Registered in the order a user meets them; each at 10,000 and 100,000 shapes.
const bool kRegistered = [] {
    for (const char* name : {"repaint", "select-all", "select-none", "pen-width", "fill-colour", "text-justify", "arrow-nudge",
                             "undo", "redo"}) {
        benchmark::RegisterBenchmark(("drawing-command/" + std::string(name)).c_str(), drawingCommand, name)
            ->Arg(10000)
            ->Arg(100000)
            ->Iterations(4)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    // What a second window of the drawing costs the commands that take shapes out of it or read
    // it back: each with one window and with two.
    for (const char* name : {"select-all-clear", "undo-clear"}) {
        benchmark::RegisterBenchmark(("drawing-command/" + std::string(name)).c_str(), drawingCommandInWindows, name)
            ->ArgNames({"shapes", "windows"})
            ->Args({100000, 1})
            ->Args({100000, 2})
            ->Iterations(4)
            ->Repetitions(3)
            ->ReportAggregatesOnly(true)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
