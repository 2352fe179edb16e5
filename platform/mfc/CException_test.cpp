// The exception classes, their heap life and the TRY/CATCH macros.
#include <afx.h>

#include "platform/testing/gtest_wine.h"

#include <cstring>

namespace {

// Shared by the tests that count deletions; each of them resets it first.
int g_deleted = 0;

class CCountedException : public CException {
public:
    ~CCountedException() override { ++g_deleted; }
};

TEST(CException, CatchDeletesAtEndCatch) {
    g_deleted = 0;
    bool caught = false;
    TRY {
        throw new CCountedException;
    }
    CATCH(CException, e) {
        // No Delete here: the guard object declared by CATCH does it when the block ends, and a
        // second call would free the object twice.
        caught = e != nullptr;
    }
    END_CATCH
    EXPECT_TRUE(caught);
    EXPECT_EQ(g_deleted, 1);
}

TEST(CException, ThrowLastKeepsTheException) {
    g_deleted = 0;
    CException* outer = nullptr;
    try {
        TRY {
            throw new CCountedException;
        }
        CATCH_ALL(e) {
            // Releases the guard before rethrowing, so the outer handler receives a live object
            // and takes over the duty to delete it.
            THROW_LAST();
        }
        END_CATCH_ALL
    } catch (CException* e) {
        outer = e;
    }
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(g_deleted, 0);
    outer->Delete();
    EXPECT_EQ(g_deleted, 1);
}

TEST(CException, AndCatchPicksTheMatchingHandler) {
    // 0 means that no handler ran, 1 the wrong handler, 2 the right one with the right cause, 3
    // the right one with another cause.
    int which = 0;
    TRY {
        AfxThrowArchiveException(CArchiveException::badSchema, "doc.kd4");
    }
    CATCH(CFileException, e) {
        which = 1;
    }
    AND_CATCH(CArchiveException, e) {
        which = e->m_cause == CArchiveException::badSchema ? 2 : 3;
    }
    END_CATCH
    EXPECT_EQ(which, 2);
}

TEST(CException, StackExceptionIsNotDeleted) {
    g_deleted = 0;
    // The heap object is the counterpart: its auto-delete flag is on by default, so its Delete
    // accounts for the one counted deletion. The stack object is a plain CException and would not
    // be counted.
    CCountedException* e = new CCountedException;
    CException onStack(FALSE);
    onStack.Delete();  // must not free a stack object
    e->Delete();
    EXPECT_EQ(g_deleted, 1);
}

TEST(CException, ThrowHelpersAndRuntimeClasses) {
    // Pairs a throw helper with the class it must raise. The lambdas capture nothing, so they
    // convert to plain function pointers.
    struct Case {
        void (*thrower)();
        const CRuntimeClass* cls;
    };
    const Case cases[] = {
        {[] { AfxThrowMemoryException(); }, RUNTIME_CLASS(CMemoryException)},
        {[] { AfxThrowNotSupportedException(); }, RUNTIME_CLASS(CNotSupportedException)},
        {[] { AfxThrowResourceException(); }, RUNTIME_CLASS(CResourceException)},
        {[] { AfxThrowUserException(); }, RUNTIME_CLASS(CUserException)},
        {[] { AfxThrowFileException(CFileException::diskFull); }, RUNTIME_CLASS(CFileException)},
        {[] { AfxThrowArchiveException(CArchiveException::genericException, "Serialize"); },
         RUNTIME_CLASS(CArchiveException)},
    };
    for (const Case& c : cases) {
        // The cases share the same checks, so the class name is added to a failure message to tell
        // them apart.
        SCOPED_TRACE(c.cls->m_lpszClassName);
        // Stays null if the helper throws nothing, which makes the comparison after the handler
        // fail.
        const CRuntimeClass* thrown = nullptr;
        try {
            c.thrower();
        } catch (CException* e) {
            // Must be read before Delete. The runtime class is static data, so the pointer
            // outlives the exception.
            thrown = e->GetRuntimeClass();
            EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CException)));
            e->Delete();
        }
        EXPECT_EQ(thrown, c.cls);
    }
}

TEST(CException, MessagesNameTheFile) {
    CArchiveException e(CArchiveException::endOfFile, "plan.kd4");
    char text[256];
    // Starts at a value other than 0 to show that the call really writes the help context.
    UINT help = 99;
    ASSERT_TRUE(e.GetErrorMessage(text, sizeof(text), &help));
    EXPECT_NE(std::strstr(text, "plan.kd4"), nullptr);
    EXPECT_EQ(help, 0u);
    char tiny[4];
    EXPECT_TRUE(e.GetErrorMessage(tiny, sizeof(tiny)));
    EXPECT_EQ(std::strlen(tiny), 3u);  // cut, still terminated

    CUserException user;
    // The buffer still holds the message about plan.kd4, so the next check shows that a FALSE
    // result also clears it.
    EXPECT_FALSE(user.GetErrorMessage(text, sizeof(text)));
    EXPECT_STREQ(text, "");
}

TEST(CException, ReportErrorGoesThroughTheModuleHook) {
    // Static because the hook is a plain function pointer: its lambda cannot capture local
    // variables.
    static CString shown;
    static UINT shownType = 0;
    AFX_MODULE_STATE* state = AfxGetModuleState();
    auto saved = state->m_pfnMessageBox;
    state->m_pfnMessageBox = [](LPCSTR text, UINT type, UINT) {
        shown = text;
        shownType = type;
        return IDOK;
    };
    CFileException e(CFileException::accessDenied, ERROR_ACCESS_DENIED, "locked.kst");
    EXPECT_EQ(e.ReportError(MB_ICONEXCLAMATION), IDOK);
    // Put back so that later tests do not call this test's hook.
    state->m_pfnMessageBox = saved;
    EXPECT_NE(shown.Find("locked.kst"), -1);
    EXPECT_EQ(shownType, static_cast<UINT>(MB_ICONEXCLAMATION));
}

TEST(CException, EnsureChecksInEveryBuild) {
    int evaluated = 0;
    ENSURE(++evaluated == 1);  // holds: nothing is raised
    bool raised = false;
    try {
        // The condition has a side effect to show that ENSURE evaluates it exactly once: the
        // counter goes from 1 to 2, 2 is not 0, so the exception is raised. The final count of 2
        // confirms both calls.
        ENSURE(++evaluated == 0);
    } catch (CInvalidArgException* e) {
        raised = true;
        e->Delete();
    }
    EXPECT_TRUE(raised);
    EXPECT_EQ(evaluated, 2);
}

TEST(AfxModule, HandlesDefaultToTheExecutable) {
    EXPECT_EQ(AfxGetInstanceHandle(), ::GetModuleHandleA(nullptr));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    // A made-up handle that is only stored and compared; nothing is loaded through it.
    HINSTANCE other = reinterpret_cast<HINSTANCE>(0x1000);
    AfxSetResourceHandle(other);
    EXPECT_EQ(AfxGetResourceHandle(), other);
    // Null takes the override away, and the resource handle falls back to the instance handle.
    AfxSetResourceHandle(nullptr);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

}  // namespace
