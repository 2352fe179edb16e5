/*
 * Checks that OdError carries a result code, a message and a shared, reference-counted context.
 * Codes and own-text messages are read without system services, while a code's message goes
 * through the formatter, so the tests that ask for one either expect eNotInitializedYet or first
 * create a FakeSystemServices. The remaining tests cover sharing between copies, catching
 * subclasses by base reference and chaining of contexts.
 */
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"

#include <gtest/gtest.h>

namespace {

TEST(OdError, Codes)
{
    EXPECT_EQ(OdError(eOutOfMemory).code(), 9);
    EXPECT_EQ(OdError_InvalidIndex().code(), 28);
    EXPECT_EQ(OdError_InvalidKey().code(), 38);
    EXPECT_EQ(OdError_InvalidVariantType().code(), 68);
    EXPECT_EQ(OdError(OdString(u"own text")).code(), 313);
    EXPECT_EQ(OdError_NotThatKindOfClass(OdRxObject::desc(), nullptr).code(), 63);
}

TEST(OdError, TextErrorNeedsNoServices)
{
    // This test means something only while no services exist, so a leftover instance stops it
    // here.
    ASSERT_EQ(odrxSystemServices, nullptr);
    EXPECT_EQ(OdError(OdString(u"own text")).description(), OdString(u"own text"));
}

TEST(OdError, CodeDescriptionWithoutServicesThrowsNotInitialized)
{
    try {
        OdError(eInvalidInput).description();
        ADD_FAILURE() << "no error";
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eNotInitializedYet);
    }
}

TEST(OdError, DescriptionsComeFromTheMessageFormatter)
{
    // Not used by name again; the formatter texts below depend on this object staying alive.
    FakeSystemServices services;
    EXPECT_EQ(OdError(eInvalidInput).description(), OdString(u"message 5"));
    const OdError cast = OdError_NotThatKindOfClass(OdRxObject::desc(), nullptr);
    // The null wanted class turns into an empty second name, hence the empty brackets.
    EXPECT_EQ(cast.description(), OdString(u"message 803 [OdRxObject] []"));
}

TEST(OdError, CopiesShareOneContext)
{
    OdErrorContext* pContext = nullptr;
    {
        OdError a(eOutOfMemory);
        // A raw pointer adds no count, so it may be read only while a or b lives.
        pContext = a.context();
        EXPECT_EQ(pContext->refCount(), 1);
        {
            OdError b(a);
            EXPECT_EQ(b.context(), pContext);
            EXPECT_EQ(pContext->refCount(), 2);
        }
        EXPECT_EQ(pContext->refCount(), 1);
    }
}

TEST(OdError, HandlersForOdErrorCatchTheSubclasses)
{
    EXPECT_THROW(throw OdError_InvalidIndex(), OdError);
    EXPECT_THROW(throw OdError_NotThatKindOfClass(nullptr, nullptr), OdError);
    try {
        throwOdError(eInvalidKey);
    } catch (const OdError& e) {
        EXPECT_EQ(e.code(), eInvalidKey);
    }
}

TEST(OdError, ContextsChainToAPreviousOne)
{
    OdSmartPtr<OdDefaultErrorContext> first = OdDefaultErrorContext::createObject()->init(eInvalidInput);
    OdSmartPtr<OdUserErrorContext> second = OdUserErrorContext::createObject()->init(OdString(u"outer"), first);
    EXPECT_EQ(second->getPreviousError(), first.get());
    // The two counts are first itself and the previous-error pointer held by second; the
    // temporaries from createObject and init have already let go.
    EXPECT_EQ(first->refCount(), 2);
    const OdError error(second.get());
    EXPECT_EQ(error.code(), eExtendedError);
    EXPECT_EQ(error.description(), OdString(u"outer"));
}

}  // namespace
