/*
 * Checks how the presentation interfaces register and what their default operations do. A table
 * holds the static functions of each class, so one loop takes them all through the same cycle:
 * absent, registered, refused a second time, removed, refused a second removal. Each cycle ends
 * with the class unregistered, because the next run expects a null descriptor at its start. The
 * viewport data is handled apart from the table since its parent class must be registered around
 * it.
 */
#include "db/core/OdDbBaseBlockPE.h"
#include "db/core/OdDbBaseBlockRefPE.h"
#include "db/core/OdDbBaseLayerPE.h"
#include "db/core/OdDbBaseLayoutPE.h"
#include "db/core/OdDbBaseLongTransactionPE.h"
#include "db/core/OdDbBaseSortEntsPE.h"
#include "db/objects/OdDbAbstractPlotData.h"
#include "db/objects/OdDbAbstractViewportData.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

namespace {

struct InterfaceCase {
    const char* name;
    void (*init)();
    void (*uninit)();
    OdRxClass* (*desc)();
};
// A new interface needs only a row here, provided its rxInit() depends on no other class in this
// test.
const InterfaceCase kPresentationInterfaces[] = {
    {"layer", &OdDbBaseLayerPE::rxInit, &OdDbBaseLayerPE::rxUninit, &OdDbBaseLayerPE::desc},
    {"block", &OdDbBaseBlockPE::rxInit, &OdDbBaseBlockPE::rxUninit, &OdDbBaseBlockPE::desc},
    {"block reference", &OdDbBaseBlockRefPE::rxInit, &OdDbBaseBlockRefPE::rxUninit, &OdDbBaseBlockRefPE::desc},
    {"draw order", &OdDbBaseSortEntsPE::rxInit, &OdDbBaseSortEntsPE::rxUninit, &OdDbBaseSortEntsPE::desc},
    {"long transaction", &OdDbBaseLongTransactionPE::rxInit, &OdDbBaseLongTransactionPE::rxUninit,
     &OdDbBaseLongTransactionPE::desc},
    {"layout", &OdDbBaseLayoutPE::rxInit, &OdDbBaseLayoutPE::rxUninit, &OdDbBaseLayoutPE::desc},
    {"plot data", &OdDbAbstractPlotData::rxInit, &OdDbAbstractPlotData::rxUninit, &OdDbAbstractPlotData::desc},
};

TEST(PresentationInterfaces, EachRegistersOnceAndUnregistersOnce)
{
    FakeSystemServices services;
    for (const InterfaceCase& c : kPresentationInterfaces) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.desc(), nullptr);
        c.init();
        EXPECT_NE(c.desc(), nullptr);
        EXPECT_EQ(odErrorCodeOf(c.init), eExtendedError);
        c.uninit();
        // One removal is enough after two calls of init, so the refused second registration left
        // nothing behind.
        EXPECT_EQ(c.desc(), nullptr);
        EXPECT_EQ(odErrorCodeOf(c.uninit), eNotInitializedYet);
    }
    // The viewport data extends the view extension, which must be there first.
    OdAbstractViewPE::rxInit();
    OdDbAbstractViewportData::rxInit();
    EXPECT_EQ(odErrorCodeOf([] { OdDbAbstractViewportData::rxInit(); }), eExtendedError);
    EXPECT_TRUE(OdDbAbstractViewportData::desc()->isDerivedFrom(OdAbstractViewPE::desc()));
    // Removal runs in reverse order, the derived class before its parent.
    OdDbAbstractViewportData::rxUninit();
    OdAbstractViewPE::rxUninit();
}

TEST(PresentationInterfaces, OperationsWithoutBodiesRaiseCode3)
{
    // No rxInit() is called here: the objects are built directly, and null arguments suffice to
    // reach the expected error.
    OdStaticRxObject<OdDbBaseLayoutPE> layout;
    EXPECT_EQ(odErrorCodeOf([&] { layout.layoutName(nullptr); }), eNotImplementedYet);
    OdStaticRxObject<OdDbBaseLayerPE> layer;
    EXPECT_EQ(odErrorCodeOf([&] { layer.setIsFrozen(nullptr, true); }), eNotImplementedYet);
    OdStaticRxObject<OdDbAbstractPlotData> plot;
    EXPECT_EQ(odErrorCodeOf([&] { plot.customScale(nullptr); }), eNotImplementedYet);
}

}  // namespace
