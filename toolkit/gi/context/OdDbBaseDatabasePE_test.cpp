/*
 * Takes OdDbBaseDatabasePE through registration, use and unregistration in one pass. A second
 * rxInit and a second rxUninit must each fail with their own error code, and the three operations
 * called in between must raise eNotImplementedYet.
 */
#include "gi/context/OdDbBaseDatabasePE.h"

#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

TEST(OdDbBaseDatabasePE, RegistersOnceAndOperationsWithoutBodiesRaiseCode3)
{
    FakeSystemServices services;
    OdDbBaseDatabasePE::rxInit();
    EXPECT_EQ(odErrorCodeOf([] { OdDbBaseDatabasePE::rxInit(); }), eExtendedError);
    OdStaticRxObject<OdDbBaseDatabasePE> pe;
    // The object reports the descriptor that rxInit registered.
    EXPECT_EQ(pe.rxClass(), OdDbBaseDatabasePE::desc());
    EXPECT_EQ(odErrorCodeOf([&] { pe.reserved21(); }), eNotImplementedYet);
    EXPECT_EQ(odErrorCodeOf([&] { pe.getObjectId(nullptr, 5); }), eNotImplementedYet);
    EXPECT_EQ(odErrorCodeOf([&] { pe.removeReactor(nullptr, nullptr); }), eNotImplementedYet);
    OdDbBaseDatabasePE::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdDbBaseDatabasePE::rxUninit(); }), eNotInitializedYet);
}

}  // namespace
