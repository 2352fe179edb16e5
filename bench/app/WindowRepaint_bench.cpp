// Repaint of the 100,000 random polylines of the layer benchmarks through a real, shown window:
// invalidated and painted in its WM_PAINT through CLayer::Draw, as the drawing view paints: into
// the window's paint buffer, which is then put on the window. Run
// under an X display (scripts/bench app), this is the figure a user sees; the windowless
// benchmarks draw the same layer into a DIB section.

#include "LayerBench.h"

#include "shapes/DrawingContext.h"
#include "shapes/Mapper.h"
#include "view/PaintBuffer.h"

#include <benchmark/benchmark.h>

namespace {

struct PaintTarget {
    CLayer layer;
    CMapper mapper;
    CPaintBuffer buffer;
    bool broken = false;
};

LRESULT CALLBACK RepaintWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT) return ::DefWindowProcA(hwnd, message, wParam, lParam);
    auto* target = reinterpret_cast<PaintTarget*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    PAINTSTRUCT ps;
    HDC hdc = ::BeginPaint(hwnd, &ps);
    if (target != nullptr) {
        CDC dc;
        dc.Attach(hdc);
        RECT client;
        ::GetClientRect(hwnd, &client);
        CDC* buffered = target->buffer.Begin(dc, CSize(client.right, client.bottom));
        CDC* canvas = buffered != nullptr ? buffered : &dc;
        canvas->PatBlt(0, 0, kRepaintWidth, kRepaintHeight, WHITENESS);
        {
            CDrawingContext context(canvas, &target->mapper);
            target->broken = target->layer.Draw(context, false, false, nullptr);
        }
        target->buffer.End();
        dc.Detach();
    }
    ::EndPaint(hwnd, &ps);
    return 0;
}

// A shown top-level window whose client area is width x height.
class RepaintWindow {
public:
    explicit RepaintWindow(PaintTarget& target) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = RepaintWindowProc;
        wc.hInstance = ::GetModuleHandleA(nullptr);
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = "KestraneRepaintBench";
        ::RegisterClassA(&wc);
        RECT frame = {0, 0, kRepaintWidth, kRepaintHeight};
        ::AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
        m_hwnd = ::CreateWindowA(wc.lpszClassName, "Repaint", WS_OVERLAPPEDWINDOW, 0, 0, frame.right - frame.left,
                                 frame.bottom - frame.top, nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrA(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&target));
        ::ShowWindow(m_hwnd, SW_SHOW);
        Pump();
    }
    ~RepaintWindow() {
        ::DestroyWindow(m_hwnd);
        Pump();
    }
    RepaintWindow(const RepaintWindow&) = delete;
    RepaintWindow& operator=(const RepaintWindow&) = delete;

    void Repaint() {
        ::InvalidateRect(m_hwnd, nullptr, FALSE);
        ::UpdateWindow(m_hwnd);
        ::GdiFlush();
        Pump();
    }

private:
    static void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) ::DispatchMessageA(&msg);
    }
    HWND m_hwnd = nullptr;
};

void windowRepaint(benchmark::State& state, PenMix mix) {
    PaintTarget target;
    FillLayer(target.layer, static_cast<int>(state.range(0)), mix, kRepaintWidth, kRepaintHeight, 20261212);
    RepaintWindow window(target);
    for (auto _ : state) {
        window.Repaint();
        benchmark::DoNotOptimize(target.broken);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK_CAPTURE(windowRepaint, solid, PenMix::kSolid)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(windowRepaint, mixed, PenMix::kMixed)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
