// Test and benchmark support: a process that ends through a fault (an access violation, a stack
// overflow) or an abort says so on its standard error before it ends. Under Wine
// such an end otherwise shows only as an exit status (the exception code's low byte: an abort
// ends with 1) and no message, so a crash could pass for an ordinary failure.
#pragma once

#include <functional>

// Installs the report for faults and aborts; call once, first thing in main.
void InstallCrashReport();
// The report itself, on the standard error: what ended the process (a fault's code and address),
// the test running and the innermost note.
void WriteCrashReport(const char* what, unsigned long code, const void* address);

// What the process is doing now, added to a crash's report while the scope lives (a mutation
// run's input, which it saves so that the crash can be run again). The note runs in a dying
// process: it should write and save, nothing more. Scopes nest; the innermost one reports.
class CrashNoteScope {
public:
    explicit CrashNoteScope(std::function<void()> note);
    ~CrashNoteScope();
    CrashNoteScope(const CrashNoteScope&) = delete;
    CrashNoteScope& operator=(const CrashNoteScope&) = delete;

private:
    std::function<void()> m_note;
    CrashNoteScope* m_outer;
};
