// COleDispatchDriver against an in-process automation object that records each call and answers
// with a prepared result, status or server exception.
#include "COleDispatchDriver.h"

#include <afx.h>

#include "platform/testing/gtest_wine.h"

#include <string>
#include <vector>

namespace {

// An automation object that records the calls it receives; the test owns it and reads its
// reference count.
class RecordingDispatch : public IDispatch {
public:
    struct Call {
        DISPID id;
        WORD flags;
        std::vector<VARIANT> args;  // as received: last argument first
        bool namedPut;
    };

    // The answer starts as VT_EMPTY, so the destructor can clear it even when a test never sets
    // it.
    RecordingDispatch() { ::VariantInit(&answer); }
    virtual ~RecordingDispatch() {
        // Call has no destructor and copies its VARIANTs bit by bit, so the strings and references
        // that Invoke copied are freed here, once, when the recorder goes.
        for (Call& call : calls) {
            for (VARIANT& v : call.args) ::VariantClear(&v);
        }
        ::VariantClear(&answer);
    }

    // The two interfaces asked for share one pointer, and a successful answer adds a reference
    // that the caller must release.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
    // Never deletes: the recorders live on the stack, and a test can still read refs after a
    // driver has let go.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* info, UINT*) override {
        // The count is tested before rgdispidNamedArgs is read, since a call without named
        // arguments need not supply that array. A property put is recognised by its single named
        // argument, DISPID_PROPERTYPUT.
        Call call{id, flags, {}, params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT};
        for (UINT i = 0; i < params->cArgs; ++i) {
            // The arguments belong to the caller and may be freed once Invoke returns, so the
            // record keeps copies of its own: VariantCopy duplicates a BSTR and adds a reference
            // to an interface.
            VARIANT copy;
            ::VariantInit(&copy);
            ::VariantCopy(&copy, &params->rgvarg[i]);
            call.args.push_back(copy);
        }
        // Recorded before the outcome is chosen, so failing calls are counted too. A server
        // exception then takes precedence over status, and status over the answer.
        calls.push_back(call);
        if (!serverError.empty()) {
            info->wCode = 1004;
            info->scode = E_FAIL;
            // Widens one byte to one OLECHAR, which is right for ASCII only.
            const std::vector<OLECHAR> wide(serverError.begin(), serverError.end());
            // The caller of Invoke owns the strings in EXCEPINFO and frees them.
            info->bstrDescription = ::SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
            info->bstrSource = ::SysAllocStringLen(nullptr, 0);
            return DISP_E_EXCEPTION;
        }
        if (FAILED(status)) return status;
        // Copying a VT_DISPATCH answer adds a reference for the caller while the answer keeps its
        // own. A caller that wants no result passes null.
        if (result != nullptr) ::VariantCopy(result, &answer);
        return S_OK;
    }

    // Starts at one for the test's own reference, so a balanced test ends at 1 plus whatever the
    // answers hold.
    long refs = 1;
    std::vector<Call> calls;
    VARIANT answer;
    HRESULT status = S_OK;
    std::string serverError;  // ASCII
};

std::string OleTestText(BSTR text) {
    std::string out;
    for (UINT i = 0; i < ::SysStringLen(text); ++i) out.push_back(static_cast<char>(text[i]));
    return out;
}

TEST(COleDispatchDriver, ADispatchPropertyAttachedToAFreshDriverIsReleasedWithIt) {
    RecordingDispatch workbooks;  // outlives the answer that holds it
    // Declared after workbooks and so destroyed first: clearing its answer calls Release on
    // workbooks, which must still exist.
    RecordingDispatch app;
    V_VT(&app.answer) = VT_DISPATCH;
    V_DISPATCH(&app.answer) = &workbooks;
    workbooks.AddRef();  // the answer's own reference
    {
        COleDispatchDriver driver(&app, FALSE);
        LPDISPATCH got = nullptr;
        driver.GetProperty(572, VT_DISPATCH, &got);
        EXPECT_EQ(got, &workbooks);
        EXPECT_EQ(workbooks.refs, 3);  // ours, the answer's, the caller's
        // Takes over the reference in got without adding one. At the end of the block its
        // destructor releases it, bringing the count from 3 to 2.
        COleDispatchDriver fresh(got);
        ASSERT_EQ(app.calls.size(), 1u);
        EXPECT_EQ(app.calls[0].id, 572);
        EXPECT_EQ(app.calls[0].flags, DISPATCH_PROPERTYGET);
        EXPECT_TRUE(app.calls[0].args.empty());
    }
    EXPECT_EQ(workbooks.refs, 2);
    EXPECT_EQ(app.refs, 1);  // not owned by a driver made with auto-release off
}

TEST(COleDispatchDriver, ArgumentsReachTheServerLastFirstAndAPutIsNamed) {
    RecordingDispatch sheet;
    V_VT(&sheet.answer) = VT_DISPATCH;
    V_DISPATCH(&sheet.answer) = nullptr;
    COleDispatchDriver driver(&sheet, FALSE);
    VARIANT missing;
    ::VariantInit(&missing);
    // An error variant holding DISP_E_PARAMNOTFOUND is how automation marks an optional argument
    // as left out.
    V_VT(&missing) = VT_ERROR;
    V_ERROR(&missing) = DISP_E_PARAMNOTFOUND;
    LPDISPATCH range = nullptr;
    // The adjacent literals join into the bytes 08 0C and a closing zero, so InvokeHelper reads
    // exactly two arguments after the list.
    static const BYTE kParams[] = VTS_BSTR VTS_VARIANT;
    driver.InvokeHelper(197, DISPATCH_PROPERTYGET, VT_DISPATCH, &range, kParams, "Kestrane_R3_C2", &missing);
    driver.SetProperty(558, VT_BOOL, TRUE);
    // The variant must arrive as its own VT_ERROR, as the last check of this test confirms, not
    // wrapped in another variant.
    driver.SetProperty(193, VT_VARIANT, &missing);
    ASSERT_EQ(sheet.calls.size(), 3u);
    // The reference into the vector stays valid because no further call is recorded.
    const auto& get = sheet.calls[0];
    ASSERT_EQ(get.args.size(), 2u);
    EXPECT_EQ(V_VT(&get.args[0]), VT_ERROR);  // the missing argument, passed last
    EXPECT_EQ(V_ERROR(&get.args[0]), DISP_E_PARAMNOTFOUND);
    EXPECT_EQ(V_VT(&get.args[1]), VT_BSTR);
    EXPECT_EQ(OleTestText(V_BSTR(&get.args[1])), "Kestrane_R3_C2");
    EXPECT_FALSE(get.namedPut);
    const auto& visible = sheet.calls[1];
    EXPECT_EQ(visible.flags, DISPATCH_PROPERTYPUT);
    EXPECT_TRUE(visible.namedPut);
    ASSERT_EQ(visible.args.size(), 1u);
    EXPECT_EQ(V_VT(&visible.args[0]), VT_BOOL);
    // The BOOL TRUE is 1, but automation's true is VARIANT_TRUE, which is -1, so the driver has to
    // convert rather than copy the value.
    EXPECT_EQ(V_BOOL(&visible.args[0]), VARIANT_TRUE);
    EXPECT_EQ(V_VT(&sheet.calls[2].args[0]), VT_ERROR);
}

TEST(COleDispatchDriver, AServerExceptionBecomesADispatchExceptionWithItsDescription) {
    RecordingDispatch sheet;
    sheet.serverError = "You typed an invalid name for a sheet.";
    COleDispatchDriver driver(&sheet, FALSE);
    COleDispatchException* caught = nullptr;
    try {
        driver.SetProperty(110, VT_BSTR, "a/b");
    } catch (COleDispatchException* e) {
        // Exceptions are thrown by pointer and belong to the catcher, so this one outlives the
        // handler until Delete below.
        caught = e;
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_STREQ(caught->m_strDescription, "You typed an invalid name for a sheet.");
    EXPECT_EQ(caught->m_wCode, 1004);
    EXPECT_EQ(caught->m_scError, E_FAIL);
    // Process prefers the server's own scode, and falls back to DISP_E_EXCEPTION only when that is
    // S_OK.
    EXPECT_EQ(COleException::Process(caught), E_FAIL);

    // Static so that the lambda can use it without a capture; only a captureless lambda converts
    // to a plain function pointer.
    static CString shown;
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // The hook is shared module state, so it is put back right after ReportError to keep later
    // tests from reaching this one.
    auto saved = state->m_pfnMessageBox;
    state->m_pfnMessageBox = [](LPCSTR text, UINT, UINT) {
        shown = text;
        return IDOK;
    };
    caught->ReportError();
    state->m_pfnMessageBox = saved;
    caught->Delete();
    EXPECT_STREQ(shown, "You typed an invalid name for a sheet.");
}

TEST(COleDispatchDriver, FailuresWithoutADescriptionBecomeOleExceptions) {
    struct Case {
        const char* name;
        HRESULT status;
        VARTYPE answerType;
        HRESULT want;
    };
    const Case cases[] = {
        {"the server has gone", RPC_E_DISCONNECTED, VT_DISPATCH, RPC_E_DISCONNECTED},
        {"a number where a dispatch was wanted", S_OK, VT_I4, DISP_E_TYPEMISMATCH},
        {"an unknown member", DISP_E_MEMBERNOTFOUND, VT_DISPATCH, DISP_E_MEMBERNOTFOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingDispatch app;
        app.status = c.status;
        // The type tag must agree with the union member set below, because the recorder's
        // destructor clears the answer by its tag. A null dispatch leaves nothing to release.
        V_VT(&app.answer) = c.answerType;
        if (c.answerType == VT_I4) {
            // The call itself succeeds here with a VT_I4 of 7; the failure arises in the driver,
            // which cannot turn a number into a dispatch.
            V_I4(&app.answer) = 7;
        } else {
            V_DISPATCH(&app.answer) = nullptr;
        }
        COleDispatchDriver driver(&app, FALSE);
        LPDISPATCH got = nullptr;
        COleException* caught = nullptr;
        try {
            driver.GetProperty(572, VT_DISPATCH, &got);
        } catch (COleException* e) {
            caught = e;
        }
        ASSERT_NE(caught, nullptr);
        EXPECT_EQ(caught->m_sc, c.want);
        char text[256];
        EXPECT_TRUE(caught->GetErrorMessage(text, sizeof(text)));
        EXPECT_NE(text[0], '\0');
        caught->Delete();
        // A failed call must leave the caller's pointer untouched, or the caller might release
        // something it never received.
        EXPECT_EQ(got, nullptr);
    }
    // No object: the call fails before reaching anything.
    COleDispatchDriver empty;
    long count = 0;
    try {
        empty.GetProperty(118, VT_I4, &count);
        ADD_FAILURE() << "no exception";
    } catch (COleException* e) {
        EXPECT_EQ(e->m_sc, E_POINTER);
        e->Delete();
    }
}

TEST(COleDispatchDriver, AttachDetachAndReleaseKeepTheCountRight) {
    RecordingDispatch object;
    COleDispatchDriver driver;
    // AttachDispatch takes over a reference instead of adding one, so the test supplies it first:
    // 1 becomes 2, and attaching leaves it at 2.
    object.AddRef();
    driver.AttachDispatch(&object);
    EXPECT_EQ(object.refs, 2);
    {
        // The copy adds its own reference, making 3, and gives it back at the end of the block,
        // making 2.
        COleDispatchDriver copy(driver);
        EXPECT_EQ(object.refs, 3);
    }
    EXPECT_EQ(object.refs, 2);
    // Detaching moves the driver's reference to the caller without changing the count; attaching
    // it again below hands it back, and the release then brings 2 down to 1.
    LPDISPATCH detached = driver.DetachDispatch();
    EXPECT_EQ(detached, &object);
    EXPECT_EQ(driver.m_lpDispatch, nullptr);
    EXPECT_EQ(object.refs, 2);
    driver.AttachDispatch(detached, TRUE);
    driver.ReleaseDispatch();
    EXPECT_EQ(object.refs, 1);
    driver.ReleaseDispatch();  // nothing left to release
    EXPECT_EQ(object.refs, 1);
}

TEST(COleDispatchDriver, AnUnregisteredProgramIsNotCreated) {
    ::CoInitialize(nullptr);
    COleDispatchDriver driver;
    COleException error;
    // The string selects the LPCSTR overload. Failure is reported by the return value and through
    // error rather than thrown, and the driver stays empty.
    EXPECT_FALSE(driver.CreateDispatch("Kestrane.NoSuchProgram", &error));
    EXPECT_NE(error.m_sc, S_OK);
    EXPECT_EQ(driver.m_lpDispatch, nullptr);
    ::CoUninitialize();
}

}  // namespace
