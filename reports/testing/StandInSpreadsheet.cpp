#include "reports/testing/StandInSpreadsheet.h"

#include <cstring>

namespace {

// The stand-in's own class identifier, registered under the program's identifier.
const CLSID kStandInClsid = {0x6b3c1f2a, 0x84d1, 0x4c0e, {0x9a, 0x57, 0x2e, 0x61, 0x0d, 0x4b, 0x93, 0x7c}};
constexpr const char* kProgIdKey = "Software\\Classes\\Excel.Application";
constexpr const char* kClsidKey = "Software\\Classes\\CLSID\\{6B3C1F2A-84D1-4C0E-9A57-2E610D4B937C}";
constexpr const char* kClsidText = "{6B3C1F2A-84D1-4C0E-9A57-2E610D4B937C}";

enum : DISPID {
    kValue = 6,
    kName = 110,
    kCount = 118,
    kItem = 170,
    kAdd = 181,
    kNumberFormat = 193,
    kRange = 197,
    kActiveWorkbook = 308,
    kWorksheets = 494,
    kVisible = 558,
    kWorkbooks = 572,
    kUserControl = 1210,
};

constexpr HRESULT kGone = RPC_E_DISCONNECTED;

std::string Narrow(BSTR text) {
    std::string out;
    if (text == nullptr) return out;
    const int length = static_cast<int>(::SysStringLen(text));
    const int bytes = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    out.resize(static_cast<size_t>(bytes > 0 ? bytes : 0));
    if (bytes > 0) ::WideCharToMultiByte(CP_ACP, 0, text, length, out.data(), bytes, nullptr, nullptr);
    return out;
}

BSTR Wide(const char* text) {
    const int wide = ::MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::vector<OLECHAR> buffer(static_cast<size_t>(wide > 0 ? wide : 1), 0);
    if (wide > 0) ::MultiByteToWideChar(CP_ACP, 0, text, -1, buffer.data(), wide);
    return ::SysAllocString(buffer.data());
}

HRESULT Refuse(EXCEPINFO* info, const char* description) {
    if (info != nullptr) {
        std::memset(info, 0, sizeof(*info));
        info->wCode = 1004;
        info->scode = E_FAIL;
        info->bstrSource = Wide("Stand-in spreadsheet");
        info->bstrDescription = Wide(description);
    }
    return DISP_E_EXCEPTION;
}

void ReturnDispatch(VARIANT* result, IDispatch* object) {
    if (result == nullptr) {
        object->Release();
        return;
    }
    V_VT(result) = VT_DISPATCH;
    V_DISPATCH(result) = object;  // the new object's first reference goes to the caller
}

// The one argument of a property put, as a string; false when it is none.
bool PutText(DISPPARAMS& params, std::string& out) {
    if (params.cArgs != 1 || V_VT(&params.rgvarg[0]) != VT_BSTR) return false;
    out = Narrow(V_BSTR(&params.rgvarg[0]));
    return true;
}

bool IsCellAddress(const std::string& text) {
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'Z') return false;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
}

class CStandInRange : public CStandInObject {
public:
    CStandInRange(CStandInSheet* sheet, std::string address) : m_sheet(sheet), m_address(std::move(address)) {
        m_sheet->AddRef();
    }
    ~CStandInRange() override { m_sheet->Release(); }

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT*, EXCEPINFO*) override {
        std::string text;
        if (!PutText(params, text)) return DISP_E_TYPEMISMATCH;
        switch (id) {
        case kName: m_sheet->m_names[text] = m_address; return S_OK;
        case kNumberFormat: m_sheet->m_formats[m_address] = text; return S_OK;
        case kValue:
            m_sheet->m_values[m_address] = text;
            StandInSpreadsheet::State().sent.push_back(
                {m_sheet->m_name, m_address, text, m_sheet->m_formats[m_address]});
            return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    CStandInSheet* m_sheet;
    std::string m_address;
};

class CStandInWorksheets : public CStandInObject {
public:
    explicit CStandInWorksheets(CStandInWorkbook* book) : m_book(book) { m_book->AddRef(); }
    ~CStandInWorksheets() override { m_book->Release(); }

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) override {
        switch (id) {
        case kCount:
            V_VT(result) = VT_I4;
            V_I4(result) = static_cast<LONG>(m_book->m_sheets.size());
            return S_OK;
        case kAdd: {
            CStandInSheet* sheet = m_book->AddSheet();
            sheet->AddRef();
            ReturnDispatch(result, sheet);
            return S_OK;
        }
        case kItem: {
            if (params.cArgs != 1) return DISP_E_BADPARAMCOUNT;
            const VARIANT& key = params.rgvarg[0];
            CStandInSheet* found = nullptr;
            if (V_VT(&key) == VT_I2 && V_I2(&key) >= 1 && static_cast<size_t>(V_I2(&key)) <= m_book->m_sheets.size()) {
                found = m_book->m_sheets[static_cast<size_t>(V_I2(&key) - 1)];
            } else if (V_VT(&key) == VT_BSTR) {
                const std::string name = Narrow(V_BSTR(&key));
                for (CStandInSheet* sheet : m_book->m_sheets) {
                    if (sheet->m_name == name) found = sheet;
                }
            }
            if (found == nullptr) return Refuse(info, "Subscript out of range.");
            found->AddRef();
            ReturnDispatch(result, found);
            return S_OK;
        }
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }

private:
    CStandInWorkbook* m_book;
};

class CStandInApplication;

class CStandInWorkbooks : public CStandInObject {
public:
    explicit CStandInWorkbooks(CStandInApplication* application);
    ~CStandInWorkbooks() override;

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) override;

private:
    CStandInApplication* m_application;
};

class CStandInApplication : public CStandInObject {
public:
    CStandInApplication() { ++StandInSpreadsheet::State().applicationsMade; }
    ~CStandInApplication() override {
        for (CStandInWorkbook* book : m_books) book->Release();
    }

    std::vector<CStandInWorkbook*> m_books;  // one reference each; the last is the active one

protected:
    HRESULT Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO*) override {
        StandInSpreadsheet& state = StandInSpreadsheet::State();
        switch (id) {
        case kWorkbooks:
            if (state.workbooksNotADispatch) {
                V_VT(result) = VT_I4;
                V_I4(result) = 3;
                return S_OK;
            }
            ReturnDispatch(result, new CStandInWorkbooks(this));
            return S_OK;
        case kActiveWorkbook:
            if (m_books.empty()) {
                V_VT(result) = VT_DISPATCH;
                V_DISPATCH(result) = nullptr;
                return S_OK;
            }
            m_books.back()->AddRef();
            ReturnDispatch(result, m_books.back());
            return S_OK;
        case kVisible:
        case kUserControl:
            if (params.cArgs != 1 || V_VT(&params.rgvarg[0]) != VT_BOOL) return DISP_E_TYPEMISMATCH;
            (id == kVisible ? state.visible : state.userControl) = V_BOOL(&params.rgvarg[0]) != VARIANT_FALSE;
            return S_OK;
        default: return DISP_E_MEMBERNOTFOUND;
        }
    }
};

CStandInWorkbooks::CStandInWorkbooks(CStandInApplication* application) : m_application(application) {
    m_application->AddRef();
}
CStandInWorkbooks::~CStandInWorkbooks() { m_application->Release(); }

HRESULT CStandInWorkbooks::Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO*) {
    switch (id) {
    case kCount:
        V_VT(result) = VT_I4;
        V_I4(result) = static_cast<LONG>(m_application->m_books.size());
        return S_OK;
    case kAdd: {
        if (params.cArgs != 1) return DISP_E_BADPARAMCOUNT;
        auto* book = new CStandInWorkbook;
        m_application->m_books.push_back(book);
        book->AddRef();
        ReturnDispatch(result, book);
        return S_OK;
    }
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

// The factory and the running entry of this process.
CStandInApplication* g_running = nullptr;
DWORD g_runningCookie = 0;
DWORD g_classCookie = 0;

class CStandInFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        *out = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        StandInSpreadsheet::Quit();
        auto* application = new CStandInApplication;
        const HRESULT hr = application->QueryInterface(riid, out);
        if (SUCCEEDED(hr)) {
            g_running = application;
            ::RegisterActiveObject(application, kStandInClsid, ACTIVEOBJECT_STRONG, &g_runningCookie);
        }
        application->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

CStandInFactory g_factory;

}  // namespace

CStandInObject::CStandInObject() { ++StandInSpreadsheet::State().liveObjects; }
CStandInObject::~CStandInObject() { --StandInSpreadsheet::State().liveObjects; }

HRESULT CStandInObject::QueryInterface(REFIID riid, void** out) {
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
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0) delete this;
    return static_cast<ULONG>(refs);
}

HRESULT CStandInObject::GetTypeInfoCount(UINT* count) {
    *count = 0;
    return S_OK;
}
HRESULT CStandInObject::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT CStandInObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT CStandInObject::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT* result, EXCEPINFO* info,
                               UINT*) {
    StandInSpreadsheet& state = StandInSpreadsheet::State();
    if (state.callsBeforeGone == 0) return kGone;
    if (state.callsBeforeGone > 0) --state.callsBeforeGone;
    DISPPARAMS none{};
    VARIANT ignored;
    ::VariantInit(&ignored);
    const HRESULT hr = Call(id, params != nullptr ? *params : none, result != nullptr ? result : &ignored, info);
    ::VariantClear(&ignored);
    return hr;
}

void CStandInSheet::MoveNamedCell(const std::string& name, const std::string& address) {
    const std::string from = m_names[name];
    m_values[address] = m_values[from];
    m_formats[address] = m_formats[from];
    m_values.erase(from);
    m_formats.erase(from);
    m_names[name] = address;
}

HRESULT CStandInSheet::Call(DISPID id, DISPPARAMS& params, VARIANT* result, EXCEPINFO* info) {
    switch (id) {
    case kName: {
        std::string name;
        if (!PutText(params, name)) return DISP_E_TYPEMISMATCH;
        if (name.empty() || name.find_first_of("/\\?*[]:") != std::string::npos) {
            return Refuse(info, "The stand-in refuses that sheet name.");
        }
        m_name = name;
        return S_OK;
    }
    case kRange: {
        if (params.cArgs != 2 || V_VT(&params.rgvarg[1]) != VT_BSTR) return DISP_E_TYPEMISMATCH;
        const std::string key = Narrow(V_BSTR(&params.rgvarg[1]));
        std::string address;
        if (auto it = m_names.find(key); it != m_names.end()) {
            address = it->second;
        } else if (IsCellAddress(key)) {
            address = key;
        } else {
            return Refuse(info, "No range of that name.");
        }
        ReturnDispatch(result, new CStandInRange(this, address));
        return S_OK;
    }
    default: return DISP_E_MEMBERNOTFOUND;
    }
}

CStandInWorkbook::CStandInWorkbook() { AddSheet(); }

CStandInWorkbook::~CStandInWorkbook() {
    for (CStandInSheet* sheet : m_sheets) sheet->Release();
}

CStandInSheet* CStandInWorkbook::AddSheet() {
    auto* sheet = new CStandInSheet("Sheet" + std::to_string(m_sheets.size() + 1));
    m_sheets.push_back(sheet);
    return sheet;
}

HRESULT CStandInWorkbook::Call(DISPID id, DISPPARAMS&, VARIANT* result, EXCEPINFO*) {
    if (id != kWorksheets) return DISP_E_MEMBERNOTFOUND;
    ReturnDispatch(result, new CStandInWorksheets(this));
    return S_OK;
}

StandInSpreadsheet& StandInSpreadsheet::State() {
    static StandInSpreadsheet state;
    return state;
}

bool StandInSpreadsheet::Register() {
    const int live = State().liveObjects;
    State() = StandInSpreadsheet{};
    State().liveObjects = live;
    HKEY key = nullptr;
    bool ok = ::RegCreateKeyExA(HKEY_CURRENT_USER, (std::string(kProgIdKey) + "\\CLSID").c_str(), 0, nullptr, 0,
                                KEY_WRITE, nullptr, &key, nullptr) == ERROR_SUCCESS;
    if (ok) {
        ok = ::RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kClsidText),
                              static_cast<DWORD>(std::strlen(kClsidText) + 1)) == ERROR_SUCCESS;
        ::RegCloseKey(key);
    }
    if (ok) {
        ok = ::CoRegisterClassObject(kStandInClsid, &g_factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE,
                                     &g_classCookie) == S_OK;
    }
    return ok;
}

void StandInSpreadsheet::Unregister() {
    Quit();
    if (g_classCookie != 0) ::CoRevokeClassObject(g_classCookie);
    g_classCookie = 0;
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kProgIdKey);
    ::RegDeleteTreeA(HKEY_CURRENT_USER, kClsidKey);
}

IDispatch* StandInSpreadsheet::Running() { return g_running; }

std::vector<CStandInWorkbook*> StandInSpreadsheet::Workbooks() {
    return g_running != nullptr ? g_running->m_books : std::vector<CStandInWorkbook*>{};
}

void StandInSpreadsheet::Quit() {
    if (g_runningCookie != 0) ::RevokeActiveObject(g_runningCookie, nullptr);
    g_runningCookie = 0;
    g_running = nullptr;
}
