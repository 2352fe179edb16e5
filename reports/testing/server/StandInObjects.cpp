/*
 * Answers a client's late-bound calls from a small in-memory model. Invoke is the common entry: it
 * applies the countdown to a simulated crash and hands the call to the class's own Call. The
 * application owns its workbooks and these own their sheets, where names, formats and values are
 * kept, while collections and ranges are thin objects that hold a reference to their parent.
 * Constructors and destructors keep a live count in StandInProcess, which posts the quit message
 * when nothing is left. ReadSettings has to run before the first object is made, or that object's
 * lines are not recorded.
 */
#include "reports/testing/server/StandInObjects.h"

#include "reports/testing/StandInSpreadsheetProtocol.h"

#include <cstring>

namespace {

// Takes the length from the BSTR itself rather than from a closing zero. The first conversion
// measures, the second fills; a null or unconvertible text becomes an empty string.
std::string StandInNarrow(BSTR text) {
    std::string out;
    if (text == nullptr) return out;
    const int length = static_cast<int>(::SysStringLen(text));
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return out;
    out.resize(static_cast<size_t>(bytes));
    ::WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

// The caller owns the returned string. Text that cannot be converted gives an empty BSTR, not
// null.
BSTR StandInWide(const char* text) {
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::vector<OLECHAR> buffer(static_cast<size_t>(wide > 0 ? wide : 1), 0);
    if (wide > 0) ::MultiByteToWideChar(CP_ACP, 0, text, -1, buffer.data(), wide);
    return ::SysAllocString(buffer.data());
}

// DISP_E_EXCEPTION tells the client to look into info, whose strings then are the client's to
// free. A client that passed no info gets the status alone.
HRESULT StandInRefuse(EXCEPINFO* info, const char* description) {
    if (info != nullptr) {
        std::memset(info, 0, sizeof(*info));
        info->wCode = 1004;
        info->scode = E_FAIL;
        info->bstrSource = StandInWide("Stand-in spreadsheet");
        info->bstrDescription = StandInWide(description);
    }
    return DISP_E_EXCEPTION;
}

// Hands an object with one reference counted for the caller back as a result.
void StandInReturn(VARIANT* result, IDispatch* object) {
    V_VT(result) = VT_DISPATCH;
    V_DISPATCH(result) = object;
}

// The one argument of a property put, as text; false when it is none.
bool StandInPutText(const DISPPARAMS& params, std::string& out) {
    if (params.cArgs != 1 || V_VT(&params.rgvarg[0]) != VT_BSTR) return false;
    out = StandInNarrow(V_BSTR(&params.rgvarg[0]));
    return true;
}

// Accepts one capital letter followed by digits: "B12" passes, while "AA1", "b2" and "A" do not.
bool IsCellAddress(const std::string& text) {
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'Z') return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

// COM passes an omitted optional argument as an error variant with this code, so it still counts
// in cArgs.
bool IsMissing(const VARIANT& v) { return V_VT(&v) == VT_ERROR && V_ERROR(&v) == DISP_E_PARAMNOTFOUND; }

// Holds just a sheet and an address fixed when it is made; what is put goes straight to the
// sheet's maps. A range obtained through a cell name therefore keeps writing to the old address
// after that name is moved.
class CStandInRange : public CStandInObject {
public:
    CStandInRange(CStandInSheet* sheet, std::string address) : m_sheet(sheet), m_address(std::move(address)) {
        // Lets the client release the sheet before the range without leaving a dangling pointer.
        m_sheet->AddRef();
    }
    ~CStandInRange() override { m_sheet->Release(); }

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT*, EXCEPINFO*) override {
        std::string text;
        // Comes before the choice of member, so a call without one text argument is a type
        // mismatch even for an unknown id.
        if (!StandInPutText(params, text)) return DISP_E_TYPEMISMATCH;
        switch (id) {
        case standin::kName: m_sheet->PutName(text, m_address); return S_OK;
        case standin::kNumberFormat: m_sheet->PutFormat(m_address, text); return S_OK;
        case standin::kValue: m_sheet->PutValue(m_address, text); return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    CStandInSheet* m_sheet;
    std::string m_address;
};

// Keeps no list of its own but reads the workbook's, so sheets added later show up in a collection
// the client already holds.
class CStandInWorksheets : public CStandInObject {
public:
    explicit CStandInWorksheets(CStandInWorkbook* book) : m_book(book) { m_book->AddRef(); }
    ~CStandInWorksheets() override { m_book->Release(); }

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) override {
        switch (id) {
        case standin::kCount:
            V_VT(result) = VT_I4;
            V_I4(result) = static_cast<LONG>(m_book->m_sheets.size());
            return S_OK;
        case standin::kAdd: {
            // All four arguments must be present, but their values are not looked at: the new
            // sheet goes to the end.
            if (params.cArgs != 4) return DISP_E_BADPARAMCOUNT;
            CStandInSheet* sheet = m_book->AddSheet();
            // The first reference belongs to the workbook's list; this one is the client's.
            sheet->AddRef();
            StandInReturn(result, sheet);
            return S_OK;
        }
        case standin::kItem: {
            if (params.cArgs != 1) return DISP_E_BADPARAMCOUNT;
            const VARIANT& key = params.rgvarg[0];
            CStandInSheet* found = nullptr;
            // A number counts as an index only as a 16-bit integer, from 1: with two sheets, 1
            // gives element 0, and 0 or 3 is refused. A 32-bit integer is a type mismatch.
            if (V_VT(&key) == VT_I2) {
                const int number = V_I2(&key);
                if (number >= 1 && static_cast<size_t>(number) <= m_book->m_sheets.size()) {
                    found = m_book->m_sheets[static_cast<size_t>(number - 1)];
                }
            } else if (V_VT(&key) == VT_BSTR) {
                const std::string name = StandInNarrow(V_BSTR(&key));
                // Runs to the end without stopping, so of two sheets with the same name the later
                // one is found. Case matters.
                for (CStandInSheet* sheet : m_book->m_sheets) {
                    if (sheet->m_name == name) found = sheet;
                }
            } else {
                return DISP_E_TYPEMISMATCH;
            }
            if (found == nullptr) return StandInRefuse(info, "Subscript out of range.");
            found->AddRef();
            StandInReturn(result, found);
            return S_OK;
        }
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    CStandInWorkbook* m_book;
};

class CStandInWorkbooks : public CStandInObject {
public:
    explicit CStandInWorkbooks(CStandInApplication* application) : m_application(application) {
        m_application->AddRef();
    }
    ~CStandInWorkbooks() override { m_application->Release(); }

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO*) override {
        switch (id) {
        case standin::kCount:
            V_VT(result) = VT_I4;
            V_I4(result) = static_cast<LONG>(m_application->m_books.size());
            return S_OK;
        case standin::kAdd: {
            // Needs exactly one argument, and that one omitted; a template or any other value is
            // turned down.
            if (params.cArgs != 1 || !IsMissing(params.rgvarg[0])) return DISP_E_BADPARAMCOUNT;
            auto* book = new CStandInWorkbook;
            // The list takes over the reference the workbook is born with. As the last entry it is
            // now the active workbook.
            m_application->m_books.push_back(book);
            book->AddRef();
            StandInReturn(result, book);
            return S_OK;
        }
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    CStandInApplication* m_application;
};

}  // namespace

StandInProcess& StandInProcess::Get() {
    static StandInProcess process;
    return process;
}

// Whatever cannot be read keeps its default: no record, no countdown, and a proper workbooks
// collection.
void StandInProcess::ReadSettings() {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, standin::kSettingsKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return;
    char path[MAX_PATH] = {};
    // Leaves the last byte of the zeroed buffer untouched, so the path is terminated even if the
    // stored value is not.
    DWORD size = sizeof(path) - 1;
    if (::RegQueryValueExA(key, "Record", nullptr, nullptr, reinterpret_cast<BYTE*>(path), &size) == ERROR_SUCCESS) {
        recordPath = path;
    }
    DWORD number = 0;
    // The query overwrites size with the number of bytes it found, so it is set again before each
    // read.
    size = sizeof(number);
    if (::RegQueryValueExA(key, "CallsBeforeGone", nullptr, nullptr, reinterpret_cast<BYTE*>(&number), &size) ==
        ERROR_SUCCESS) {
        callsBeforeGone = static_cast<long>(number);
    }
    size = sizeof(number);
    if (::RegQueryValueExA(key, "WorkbooksNotADispatch", nullptr, nullptr, reinterpret_cast<BYTE*>(&number),
                           &size) == ERROR_SUCCESS) {
        workbooksNotADispatch = number != 0;
    }
    ::RegCloseKey(key);
}

void StandInProcess::Record(std::initializer_list<std::string> fields) const {
    if (recordPath.empty()) return;
    std::string line;
    for (const std::string& field : fields) {
        if (!line.empty()) line += '\t';
        line += field;
    }
    line += "\r\n";
    // Opened for each line, so that what was written stays whatever way the program ends.
    HANDLE file = ::CreateFileA(recordPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The line is lost, but the client's call goes on as usual.
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    ::WriteFile(file, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    ::CloseHandle(file);
}

void StandInProcess::QuitWhenUnused() const {
    // The message goes to the calling thread's queue, so the last release must happen on the
    // thread that runs the message loop. An application still in the table blocks the end even
    // when the count is zero.
    if (liveObjects == 0 && applicationsInTable == 0) ::PostQuitMessage(0);
}

CStandInObject::CStandInObject() {
    StandInProcess& process = StandInProcess::Get();
    process.Record({"objects", std::to_string(++process.liveObjects)});
}

CStandInObject::~CStandInObject() {
    StandInProcess& process = StandInProcess::Get();
    // Runs after the derived destructor has released its children. An application with one
    // workbook and one sheet, 3 objects, records 2, 1 and 0 in the order sheet, workbook,
    // application, and the quit check passes at the last.
    process.Record({"objects", std::to_string(--process.liveObjects)});
    process.QuitWhenUnused();
}

HRESULT CStandInObject::QueryInterface(REFIID riid, void** out) {
    if (out == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG CStandInObject::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }

ULONG CStandInObject::Release() {
    // The new count is kept in a local because m_refs is gone once the object is deleted. An
    // object starts at 1, the reference of whoever made it.
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CStandInObject::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}
HRESULT CStandInObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
// No name is ever resolved and no type information offered, so a client has to call by dispatch
// id.
HRESULT CStandInObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT CStandInObject::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info,
                               UINT*) {
    StandInProcess& process = StandInProcess::Get();
    process.lastCallTick = ::GetTickCount();
    // The test-only ids lie above the program's own and skip the countdown, so a test can still
    // ask for an end after it has reached zero. A negative count is never lowered and means no
    // simulated crash.
    if (id < standin::kTestQuit) {
        if (process.callsBeforeGone == 0) {
            // The user closed the program in the middle of the call.
            process.Record({"exit"});
            ::ExitProcess(0);
        }
        if (process.callsBeforeGone > 0) --process.callsBeforeGone;
    }
    DISPPARAMS none{};
    VARIANT ignored;
    ::VariantInit(&ignored);
    // Stands in for a null params or result, so that a Call can use both without checking.
    // Clearing the spare result releases an object returned to a client that did not want it.
    const HRESULT hr = Call(id, params != nullptr ? *params : none, result != nullptr ? result : &ignored, info);
    ::VariantClear(&ignored);
    return hr;
}

// Recorded at once under its default name, such as "Sheet2" for number 2; a rename adds a second
// line with the same numbers.
CStandInSheet::CStandInSheet(int book, int number)
    : m_book(book), m_number(number), m_name("Sheet" + std::to_string(number)) {
    StandInProcess::Get().Record({"sheet", std::to_string(m_book), std::to_string(m_number), m_name});
}

void CStandInSheet::SetSheetName(const std::string& name) {
    m_name = name;
    StandInProcess::Get().Record({"sheet", std::to_string(m_book), std::to_string(m_number), m_name});
}

// Takes copies before erasing, so a move to the same address keeps the cell. With "Total" at B2
// holding 5, a move to C3 empties B2 and puts 5 and its format at C3.
void CStandInSheet::MoveNamedCell(const std::string& name, const std::string& address) {
    const std::string from = m_names[name];
    const std::string value = m_values[from];
    const std::string format = m_formats[from];
    m_values.erase(from);
    m_formats.erase(from);
    PutName(name, address);
    PutFormat(address, format);
    // Written directly, not through PutValue: the user's move must not appear in the record as a
    // value the client sent. The new address of the name is recorded.
    m_values[address] = value;
}

void CStandInSheet::PutName(const std::string& name, const std::string& address) {
    m_names[name] = address;
    StandInProcess::Get().Record({"name", std::to_string(m_book), std::to_string(m_number), name, address});
}

// Writes no line of its own. The format is seen in the record only with a value put afterwards, so
// the order of the two puts matters.
void CStandInSheet::PutFormat(const std::string& address, const std::string& format) { m_formats[address] = format; }

void CStandInSheet::PutValue(const std::string& address, const std::string& value) {
    m_values[address] = value;
    // A cell with no format gives an empty field, which keeps the field count the reader expects.
    StandInProcess::Get().Record(
        {"value", std::to_string(m_book), std::to_string(m_number), address, m_formats[address], value});
}

HRESULT CStandInSheet::Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) {
    switch (id) {
    case standin::kName: {
        std::string name;
        if (!StandInPutText(params, name)) return DISP_E_TYPEMISMATCH;
        // The length is counted in bytes after narrowing. A refused name leaves the old one in
        // place and writes no line.
        if (name.empty() || name.size() > 31 || name.find_first_of("/\\?*[]:") != std::string::npos) {
            return StandInRefuse(info, standin::kRefusedSheetName);
        }
        SetSheetName(name);
        return S_OK;
    }
    case standin::kRange: {
        // Arguments arrive last first: element 1 is the cell asked for, element 0 the second
        // corner, which must be omitted.
        if (params.cArgs != 2 || V_VT(&params.rgvarg[1]) != VT_BSTR || !IsMissing(params.rgvarg[0])) {
            return DISP_E_TYPEMISMATCH;
        }
        const std::string key = StandInNarrow(V_BSTR(&params.rgvarg[1]));
        std::string address;
        // Names are tried before addresses, so a name spelled like an address wins. With "Total"
        // at B2, "Total" gives B2, "C4" gives itself, and an unknown "Sum" is refused.
        if (auto it = m_names.find(key); it != m_names.end()) {
            address = it->second;
        } else if (IsCellAddress(key)) {
            address = key;
        } else {
            return StandInRefuse(info, "Method 'Range' of object '_Worksheet' failed");
        }
        StandInReturn(result, new CStandInRange(this, address));
        return S_OK;
    }
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

// The number comes from a count for the whole process, so it is not reused after a workbook is
// gone. A new workbook has one sheet from the start.
CStandInWorkbook::CStandInWorkbook() : m_number(++StandInProcess::Get().booksMade) {
    StandInProcess::Get().Record({"workbook", std::to_string(m_number)});
    AddSheet();
}

CStandInWorkbook::~CStandInWorkbook() {
    // Gives up the list's reference only; a sheet the client still holds lives on and keeps the
    // program running.
    for (CStandInSheet* sheet : m_sheets) sheet->Release();
}

// The returned pointer is borrowed from the list, so a caller handing it to a client must add a
// reference first.
CStandInSheet* CStandInWorkbook::AddSheet() {
    auto* sheet = new CStandInSheet(m_number, static_cast<int>(m_sheets.size()) + 1);
    m_sheets.push_back(sheet);
    return sheet;
}

HRESULT CStandInWorkbook::Call(DISPID id, DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
    if (id != standin::kWorksheets) return DISP_E_MEMBERNOTFOUND;
    StandInReturn(result, new CStandInWorksheets(this));
    return S_OK;
}

CStandInApplication::CStandInApplication() = default;

CStandInApplication::~CStandInApplication() {
    for (CStandInWorkbook* book : m_books) book->Release();
}

void CStandInApplication::RegisterRunning() {
    // The strong registration makes the table hold a reference, so the application outlives its
    // clients until it is revoked. A zero cookie marks one that is not listed.
    if (::RegisterActiveObject(this, standin::kClsid, ACTIVEOBJECT_STRONG, &m_runningCookie) == S_OK) {
        ++StandInProcess::Get().applicationsInTable;
    } else {
        m_runningCookie = 0;
    }
}

void CStandInApplication::RevokeRunning() {
    if (m_runningCookie == 0) return;
    const DWORD cookie = m_runningCookie;
    m_runningCookie = 0;
    // Has to happen before the revoke: if that drops the last reference, the destructor checks
    // this count at once and would not post the quit message. Clearing the cookie first makes a
    // second quit do nothing.
    --StandInProcess::Get().applicationsInTable;
    // Revoking drops the table's reference, which may be the last one.
    ::RevokeActiveObject(cookie, nullptr);
}

HRESULT CStandInApplication::Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO*) {
    StandInProcess& process = StandInProcess::Get();
    switch (id) {
    case standin::kWorkbooks:
        // The call itself succeeds, so a client notices the wrong result only by checking its
        // type.
        if (process.workbooksNotADispatch) {
            V_VT(result) = VT_I4;
            V_I4(result) = 3;
            return S_OK;
        }
        StandInReturn(result, new CStandInWorkbooks(this));
        return S_OK;
    case standin::kActiveWorkbook:
        V_VT(result) = VT_DISPATCH;
        // With no workbook open the answer is a success holding a null object, which the client
        // must test for.
        V_DISPATCH(result) = nullptr;
        if (!m_books.empty()) {
            m_books.back()->AddRef();
            StandInReturn(result, m_books.back());
        }
        return S_OK;
    case standin::kVisible:
    case standin::kUserControl:
        if (params.cArgs != 1 || V_VT(&params.rgvarg[0]) != VT_BOOL) return DISP_E_TYPEMISMATCH;
        // The property is recorded but not kept. Any value other than VARIANT_FALSE counts as on,
        // as VARIANT_TRUE is -1 and not 1.
        process.Record({id == standin::kVisible ? "visible" : "usercontrol",
                        V_BOOL(&params.rgvarg[0]) != VARIANT_FALSE ? "1" : "0"});
        return S_OK;
    case standin::kTestQuit:
        V_VT(result) = VT_I4;
        V_I4(result) = static_cast<LONG>(::GetCurrentProcessId());
        // The caller's own reference still holds the application here, so the process can answer
        // this call and ends only after that reference is released.
        RevokeRunning();
        return S_OK;
    case standin::kTestMoveNamedCell: {
        // Arguments arrive last first: address, cell name, sheet name.
        if (params.cArgs != 3 || m_books.empty()) return DISP_E_BADPARAMCOUNT;
        for (UINT i = 0; i < 3; ++i) {
            if (V_VT(&params.rgvarg[i]) != VT_BSTR) return DISP_E_TYPEMISMATCH;
        }
        const std::string sheetName = StandInNarrow(V_BSTR(&params.rgvarg[2]));
        // Searches the active workbook alone and moves the cell on the first sheet with that name.
        for (CStandInSheet* sheet : m_books.back()->m_sheets) {
            if (sheet->m_name == sheetName) {
                sheet->MoveNamedCell(StandInNarrow(V_BSTR(&params.rgvarg[1])), StandInNarrow(V_BSTR(&params.rgvarg[0])));
                return S_OK;
            }
        }
        return DISP_E_MEMBERNOTFOUND;
    }
    default: return DISP_E_MEMBERNOTFOUND;
    }
}
