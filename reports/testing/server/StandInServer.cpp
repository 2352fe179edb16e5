// The stand-in spreadsheet program: a local automation server that COM starts for the
// programmatic identifier it is registered under (in the test prefix only). It serves
// applications until every one has left the running-object table and no object of it is held,
// or until nobody has called it for a minute (a test process that died holds it no longer).
#include "reports/testing/server/StandInObjects.h"

#include "reports/testing/StandInSpreadsheetProtocol.h"

#include <string>

namespace {

constexpr DWORD kIdleLimitMs = 60 * 1000;

class CStandInFactory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (out == nullptr) return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // Static: lives as long as the process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        if (out == nullptr) return E_POINTER;
        *out = nullptr;
        if (outer != nullptr) return CLASS_E_NOAGGREGATION;
        auto* application = new CStandInApplication;
        application->RegisterRunning();
        const HRESULT hr = application->QueryInterface(riid, out);
        application->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

CStandInFactory g_factory;

}  // namespace

int main() {
    StandInProcess& process = StandInProcess::Get();
    process.ReadSettings();
    process.Record({"start", std::to_string(::GetCurrentProcessId())});
    if (FAILED(::CoInitialize(nullptr))) return 1;
    DWORD cookie = 0;
    if (::CoRegisterClassObject(standin::kClsid, &g_factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie) !=
        S_OK) {
        ::CoUninitialize();
        return 1;
    }
    process.lastCallTick = ::GetTickCount();
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 1000, nullptr);
    MSG msg;
    while (::GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER && msg.hwnd == nullptr && ::GetTickCount() - process.lastCallTick > kIdleLimitMs) {
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    ::KillTimer(nullptr, timer);
    ::CoRevokeClassObject(cookie);
    process.Record({"exit"});
    ::CoUninitialize();
    return 0;
}
