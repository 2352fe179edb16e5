/*
 * Sets up the tests' side of a local COM server and talks to it in three ways: registry keys, a
 * text record on disk and the running-object table. The constructor clears the old record and
 * settings before it registers the server, so settings belong after construction and before the
 * server starts, when it reads them. Record rebuilds the counts, sheets and sent values by
 * replaying the file line by line. The calls that drive a running server fetch its application
 * from the table anew and release it before they return.
 */
#include "reports/testing/StandInSpreadsheet.h"

#include "reports/testing/StandInSpreadsheetProtocol.h"

#include <oaidl.h>
#include <ole2.h>

#include <sstream>

namespace {

// Under the classes root of the test prefix: this Wine finds local servers there only, not under
// the current user's classes.
const std::string kClsidKey = std::string("CLSID\\") + standin::kClsidText;
const std::string kProgIdKey = standin::kProgId;

// Creates the key with any missing parents. False when either the key or its value cannot be
// written, which the constructor turns into an unregistered state.
bool SetDefaultValue(const std::string& keyName, const std::string& value) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CLASSES_ROOT, keyName.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS) {
        return false;
    }
    // A null value name means the key's default value. The size counts the closing zero, so the 38
    // characters of the class identifier's text go in as 39 bytes.
    const bool ok = ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                     static_cast<DWORD>(value.size() + 1)) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return ok;
}

// A failure here is not reported: the server then finds no such value and keeps its default for
// it.
void SetSetting(const char* name, const BYTE* data, DWORD size, DWORD type) {
    HKEY key = nullptr;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, standin::kSettingsKey, 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                          nullptr) != ERROR_SUCCESS) {
        return;
    }
    ::RegSetValueExA(key, name, 0, type, data, size);
    ::RegCloseKey(key);
}

// The server program, built beside the test executables.
std::string ServerPath() {
    char path[MAX_PATH] = {};
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string self(path, length);
    const size_t slash = self.find_last_of("\\/");
    // Keeps the separator: for "C:\t\a.exe" the last slash is at 4 and the first 5 characters
    // stay. With no separator the bare file name remains, relative to the current directory.
    return (slash == std::string::npos ? std::string() : self.substr(0, slash + 1)) + "reports_testserver.exe.so";
}

// The running program's application, or null.
IDispatch* RunningApplication() {
    IUnknown* running = nullptr;
    // Both the table's pointer and the IDispatch obtained from it carry a reference. The first is
    // released here, the second passes to the caller, who must release it before expecting the
    // server to end.
    if (FAILED(::GetActiveObject(standin::kClsid, nullptr, &running)) || running == nullptr) return nullptr;
    IDispatch* application = nullptr;
    if (FAILED(running->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&application)))) application = nullptr;
    running->Release();
    return application;
}

std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t')) fields.push_back(field);
    // getline gives no field after a closing tab. A value line with empty format and empty text,
    // "value 1 1 A1" and two tabs, would yield 5 fields and fail the check for 6 in Record.
    if (!line.empty() && line.back() == '\t') fields.emplace_back();
    return fields;
}

}  // namespace

// Compares names exactly and returns the first match over all workbooks. The pointer goes into
// this record's own vector, so it must not outlive the record.
const StandInRecord::Sheet* StandInRecord::FindSheet(const std::string& name) const {
    for (const Sheet& sheet : sheets) {
        if (sheet.name == name) return &sheet;
    }
    return nullptr;
}

StandInSpreadsheet::StandInSpreadsheet() {
    char dir[MAX_PATH] = {};
    ::GetTempPathA(MAX_PATH, dir);
    // The process id keeps records of test processes running side by side apart.
    m_recordPath = std::string(dir) + "kestrane-standin-" + std::to_string(::GetCurrentProcessId()) + ".txt";
    ::DeleteFileA(m_recordPath.c_str());
    ::RegDeleteTreeA(HKEY_CURRENT_USER, standin::kSettingsKey);
    // Must follow the deletion of the settings tree, which would take this value with it.
    SetSetting("Record", reinterpret_cast<const BYTE*>(m_recordPath.c_str()),
               static_cast<DWORD>(m_recordPath.size() + 1), REG_SZ);
    const std::string server = ServerPath();
    // The checks stop at the first failure, so with no server file no class key is written. The
    // keys lead from the programmatic identifier to the class identifier and on to the program,
    // whose path is quoted because it may contain spaces.
    m_registered = ::GetFileAttributesA(server.c_str()) != INVALID_FILE_ATTRIBUTES &&
                   SetDefaultValue(kProgIdKey + "\\CLSID", standin::kClsidText) &&
                   SetDefaultValue(kClsidKey + "\\LocalServer32", "\"" + server + "\"") &&
                   SetDefaultValue(kClsidKey + "\\ProgID", standin::kProgId);
}

StandInSpreadsheet::~StandInSpreadsheet() {
    // The server has to end first: it opens the record with OPEN_ALWAYS for each line, so one
    // still running would create the file again after the deletion below.
    QuitAndWaitForExit();
    Unregister();
    ::RegDeleteTreeA(HKEY_CURRENT_USER, standin::kSettingsKey);
    ::DeleteFileA(m_recordPath.c_str());
}

void StandInSpreadsheet::Unregister() {
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, kProgIdKey.c_str());
    ::RegDeleteTreeA(HKEY_CLASSES_ROOT, kClsidKey.c_str());
    m_registered = false;
}

// With 2, two calls are answered and the third ends the process; with 0 the first one does.
void StandInSpreadsheet::SetCallsBeforeGone(long calls) {
    const DWORD value = static_cast<DWORD>(calls);
    SetSetting("CallsBeforeGone", reinterpret_cast<const BYTE*>(&value), sizeof(value), REG_DWORD);
}

void StandInSpreadsheet::SetWorkbooksNotADispatch(bool on) {
    const DWORD value = on ? 1 : 0;
    SetSetting("WorkbooksNotADispatch", reinterpret_cast<const BYTE*>(&value), sizeof(value), REG_DWORD);
}

StandInRecord StandInSpreadsheet::Record() const {
    StandInRecord record;
    // A Windows path: read through Win32, not the C++ library's Unix files.
    std::string text;
    // Sharing for writing lets the record be read while the server is still appending. A missing
    // file gives an empty record.
    HANDLE file = ::CreateFileA(m_recordPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        char buffer[4096];
        DWORD read = 0;
        while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) text.append(buffer, read);
        ::CloseHandle(file);
    }
    std::istringstream in(text);
    std::string line;
    int firstBookOfProcess = 0;
    auto sheetAt = [&](const std::string& book, const std::string& number) -> StandInRecord::Sheet* {
        // Books count from 1 in each process. If the first process added 2, firstBookOfProcess is
        // 2 at the second start, and that process's book 1 becomes 3.
        const int b = firstBookOfProcess + std::stoi(book);
        const int n = std::stoi(number);
        for (StandInRecord::Sheet& sheet : record.sheets) {
            if (sheet.book == b && sheet.number == n) return &sheet;
        }
        // Growing the vector may move its sheets, so a pointer from this lambda is good only until
        // the next call of it.
        record.sheets.push_back({b, n, {}, {}, {}, {}});
        return &record.sheets.back();
    };
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> f = SplitTabs(line);
        if (f.empty()) continue;
        if (f[0] == "start") {
            ++record.starts;
            firstBookOfProcess = record.workbooks;
            // A new start takes back the exit of the process before, so the flag speaks of the
            // last one started.
            record.exited = false;
        } else if (f[0] == "workbook") {
            ++record.workbooks;
        } else if (f[0] == "sheet" && f.size() == 4) {
            sheetAt(f[1], f[2])->name = f[3];
        } else if (f[0] == "name" && f.size() == 5) {
            sheetAt(f[1], f[2])->names[f[3]] = f[4];
        } else if (f[0] == "value" && f.size() == 6) {
            StandInRecord::Sheet* sheet = sheetAt(f[1], f[2]);
            sheet->values[f[3]] = f[5];
            sheet->formats[f[3]] = f[4];
            // The sheet's name is copied as it stands at this point of the replay; a later rename
            // changes the sheet but not the values already listed.
            record.sent.push_back({sheet->name, f[3], f[4], f[5]});
        } else if (f[0] == "visible" && f.size() == 2) {
            record.visibleSet = f[1] == "1";
        } else if (f[0] == "usercontrol" && f.size() == 2) {
            record.userControlSet = f[1] == "1";
        } else if (f[0] == "objects" && f.size() == 2) {
            record.objects = std::stoi(f[1]);
        } else if (f[0] == "exit") {
            record.exited = true;
        }
    }
    return record;
}

// COM must be initialized on the calling thread. The reference is dropped at once, so the test
// holds no object that would later keep the server from ending.
bool StandInSpreadsheet::Start() {
    IDispatch* application = nullptr;
    if (FAILED(::CoCreateInstance(standin::kClsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                  reinterpret_cast<void**>(&application)))) {
        return false;
    }
    application->Release();
    return true;
}

bool StandInSpreadsheet::MoveNamedCell(const char* sheet, const char* cellName, const char* address) {
    IDispatch* application = RunningApplication();
    if (application == nullptr) return false;
    VARIANT args[3];
    const char* texts[3] = {address, cellName, sheet};  // last first
    for (int i = 0; i < 3; ++i) {
        ::VariantInit(&args[i]);
        // The length -1 makes the count include the closing zero, which SysAllocString needs. A
        // failed conversion leaves a buffer of one zero and so an empty string.
        const int wide = ::MultiByteToWideChar(CP_ACP, 0, texts[i], -1, nullptr, 0);
        std::vector<OLECHAR> buffer(static_cast<size_t>(wide > 0 ? wide : 1), 0);
        if (wide > 0) ::MultiByteToWideChar(CP_ACP, 0, texts[i], -1, buffer.data(), wide);
        V_VT(&args[i]) = VT_BSTR;
        V_BSTR(&args[i]) = ::SysAllocString(buffer.data());
    }
    DISPPARAMS params{args, nullptr, 3, 0};
    const HRESULT hr = application->Invoke(standin::kTestMoveNamedCell, IID_NULL, LOCALE_USER_DEFAULT,
                                           DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    for (VARIANT& v : args) ::VariantClear(&v);
    application->Release();
    return SUCCEEDED(hr);
}

// Each pass asks one application to quit, which takes it out of the table, so the next pass can
// find another. The limit of four passes keeps the loop finite.
bool StandInSpreadsheet::QuitAndWaitForExit() {
    bool ended = true;
    for (int running = 0; running < 4; ++running) {
        IDispatch* application = RunningApplication();
        if (application == nullptr) break;
        DISPPARAMS none{};
        VARIANT pid;
        ::VariantInit(&pid);
        const HRESULT hr = application->Invoke(standin::kTestQuit, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                               &none, &pid, nullptr, nullptr);
        // Must come before the wait, since this reference alone would keep the server alive until
        // the timeout.
        application->Release();
        if (FAILED(hr) || V_VT(&pid) != VT_I4) break;  // a stale entry of a program already gone
        HANDLE process = ::OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(V_I4(&pid)));
        // A process that can no longer be opened does not count as a failure to end.
        if (process == nullptr) continue;
        if (::WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) {
            // Stays false for the whole call, even if the forced end works and later processes end
            // by themselves.
            ended = false;
            ::TerminateProcess(process, 1);
            ::WaitForSingleObject(process, 5000);
        }
        ::CloseHandle(process);
    }
    return ended;
}
