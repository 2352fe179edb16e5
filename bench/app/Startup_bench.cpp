// Start-up: from the process's creation to its main window shown, for the program and, beside
// it in the same run, for the system's Notepad under the same window system; the ratios of the
// two, with the program started through its launcher and directly. Each start ends the process
// it made once the window is shown. Medians of 10 repetitions.

#include <windows.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

// The visible top-level windows of at least 300 x 200 pixels, with their processes.
BOOL CALLBACK CollectShownWindow(HWND window, LPARAM param) {
    RECT rect{};
    if (::IsWindowVisible(window) && ::GetWindowRect(window, &rect) && rect.right - rect.left >= 300 &&
        rect.bottom - rect.top >= 200) {
        reinterpret_cast<std::vector<HWND>*>(param)->push_back(window);
    }
    return TRUE;
}

std::vector<HWND> ShownWindows() {
    std::vector<HWND> windows;
    ::EnumWindows(CollectShownWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// Seconds from the start of commandLine to the first large window shown that was not there
// before; negative when none comes. The program may be started through a launcher, so the window
// is known by being new, and its own process is the one ended.
double TimeToWindow(std::string commandLine) {
    const std::vector<HWND> before = ShownWindows();
    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    const auto start = std::chrono::steady_clock::now();
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) {
        return -1;
    }
    ::CloseHandle(info.hThread);
    double seconds = -1;
    HWND shown = nullptr;
    while (shown == nullptr) {
        for (HWND window : ShownWindows()) {
            if (std::find(before.begin(), before.end(), window) == before.end()) shown = window;
        }
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (shown != nullptr) {
            seconds = elapsed;
        } else if (elapsed > 30) {
            break;
        } else {
            ::Sleep(1);
        }
    }
    if (shown != nullptr) {
        DWORD owner = 0;
        ::GetWindowThreadProcessId(shown, &owner);
        if (HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, owner)) {
            ::TerminateProcess(process, 0);
            ::WaitForSingleObject(process, 10000);
            ::CloseHandle(process);
        }
    }
    ::TerminateProcess(info.hProcess, 0);
    ::WaitForSingleObject(info.hProcess, 10000);
    ::CloseHandle(info.hProcess);
    return seconds;
}

std::string ProgramPath(const char* name) {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string folder(path);
    folder.erase(folder.find_last_of("\\/") + 1);
    return "\"" + folder + name + "\"";
}

void startUp(benchmark::State& state) {
    // The program as a user starts it (through the launcher that the build makes beside it), and
    // its own executable started directly.
    const std::string program = ProgramPath("kestrane.exe");
    const std::string direct = ProgramPath("kestrane.exe.so");
    double programSeconds = 0;
    double directSeconds = 0;
    double notepadSeconds = 0;
    for (auto _ : state) {
        const double ours = TimeToWindow(program);
        const double notepad = TimeToWindow("notepad.exe");
        const double itself = TimeToWindow(direct);
        directSeconds += itself;
        if (ours < 0 || notepad < 0 || itself < 0) {
            state.SkipWithError("a window was not shown");
            break;
        }
        state.SetIterationTime(ours);
        programSeconds += ours;
        notepadSeconds += notepad;
    }
    state.counters["notepad_ms"] = notepadSeconds * 1e3 / static_cast<double>(state.iterations());
    state.counters["per_notepad"] = notepadSeconds > 0 ? programSeconds / notepadSeconds : 0;
    state.counters["direct_per_notepad"] = notepadSeconds > 0 ? directSeconds / notepadSeconds : 0;
}

}  // namespace

BENCHMARK(startUp)->Name("startup/main-window")->Iterations(1)->UseManualTime()->Repetitions(10)->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
