/*
 * Exercises OdDbViewport through its public setters and getters, and reads viewportImpl() directly
 * where a stored bit or type does not show in a getter's result. The fixture's viewport starts
 * writable and outside the database, so tests that need owned objects, a UCS or a shade-plot
 * look-up add it with addNewObject first. A refusal is usually checked in two steps: the code
 * odErrorCodeOf returns for the call, then a getter that must still give the old value. Read-only
 * and closed states are reached by setting the open mode on the impl.
 */
#include "db/objects/OdDbViewport.h"

#include "db/objects/OdDbShadeStyle.h"
#include "db/objects/OdDbUCSTableRecord.h"
#include "db/objects/testing/EntityTestFixtures.h"
#include "db/objects/testing/RecordingViewPE.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

class Viewports : public EntityTest {
protected:
    // GoogleTest builds a new fixture object for each test, so no setting carries over from one
    // test to the next.
    OdDbViewportPtr pViewport = OdDbViewport::createObject();
};

// All setters run before the first getter, so a setter that wrote into a field set earlier would
// show as a wrong value below. The doubles are compared exactly, which demands that they are
// stored without any conversion that rounds.
TEST_F(Viewports, SettersReadBackThroughTheirGetters)
{
    pViewport->setViewCenter(OdGePoint2d(1, 2));
    pViewport->setViewDirection(OdGeVector3d(0, 1, 0));
    pViewport->setViewTarget(OdGePoint3d(3, 4, 5));
    pViewport->setViewHeight(7);
    pViewport->setWidth(8);
    pViewport->setHeight(9);
    pViewport->setLensLength(35);
    pViewport->setFrontClipDistance(1.5);
    pViewport->setBackClipDistance(-1.5);
    pViewport->setTwistAngle(0.25);
    pViewport->setRenderMode(6);
    // A layer's id is accepted as the visual style, and the layer table's id as the shade-plot
    // object further down: neither setter checks the class behind the id.
    pViewport->setVisualStyleId(pDb->getLayerZeroId());
    pViewport->setElevation(2.5);
    pViewport->setCircleSides(250);
    pViewport->setViewOffset(OdGeVector3d(1, 1, 1));
    pViewport->setSnapBase(OdGePoint2d(0.5, 0.5));
    pViewport->setSnapIncrement(OdGeVector2d(0.25, 0.5));
    pViewport->setGridIncrement(OdGeVector2d(2, 3));
    pViewport->setSnapAngle(0.1);
    pViewport->setSnapIsoPair(2);
    pViewport->setGridMajor(10);
    pViewport->setPlotStyleSheet(u"mono.ctb");
    pViewport->setShadePlot(3, pDb->getLayerTableId());
    pViewport->setUcsSavedWithViewport(true);

    EXPECT_EQ(pViewport->viewCenter(), OdGePoint2d(1, 2));
    EXPECT_EQ(pViewport->viewDirection(), OdGeVector3d(0, 1, 0));
    EXPECT_EQ(pViewport->viewTarget(), OdGePoint3d(3, 4, 5));
    EXPECT_EQ(pViewport->viewHeight(), 7);
    EXPECT_EQ(pViewport->width(), 8);
    EXPECT_EQ(pViewport->height(), 9);
    EXPECT_EQ(pViewport->lensLength(), 35);
    EXPECT_EQ(pViewport->frontClipDistance(), 1.5);
    EXPECT_EQ(pViewport->backClipDistance(), -1.5);
    EXPECT_EQ(pViewport->twistAngle(), 0.25);
    EXPECT_EQ(pViewport->renderMode(), 6);
    EXPECT_EQ(pViewport->visualStyleId(), pDb->getLayerZeroId());
    EXPECT_EQ(pViewport->elevation(), 2.5);
    EXPECT_EQ(pViewport->circleSides(), 250);
    EXPECT_EQ(pViewport->viewOffset(), OdGeVector3d(1, 1, 1));
    EXPECT_EQ(pViewport->snapBase(), OdGePoint2d(0.5, 0.5));
    EXPECT_EQ(pViewport->snapIncrement(), OdGeVector2d(0.25, 0.5));
    EXPECT_EQ(pViewport->gridIncrement(), OdGeVector2d(2, 3));
    EXPECT_EQ(pViewport->snapAngle(), 0.1);
    EXPECT_EQ(pViewport->snapIsoPair(), 2);
    EXPECT_EQ(pViewport->gridMajor(), 10);
    EXPECT_EQ(pViewport->plotStyleSheet(), OdString(u"mono.ctb"));
    EXPECT_EQ(pViewport->shadePlotMode(), 3);
    EXPECT_EQ(pViewport->shadePlotId(), pDb->getLayerTableId());
    EXPECT_TRUE(pViewport->isUcsSavedWithViewport());
}

// Three kinds of state are tried: a plain value, a status bit and the layer list. The height is
// set to 7 while the viewport is still writable, because a new viewport has 1.0 and a kept 7
// proves that the refused 9 changed nothing. The getters at the end also show that read mode is
// enough for them.
TEST_F(Viewports, SettersOfAViewportOpenForReadChangeNothing)
{
    pViewport->setViewHeight(7);
    OdDbViewport* pRead = pViewport.get();
    pRead->impl()->setOpenMode(OdDb::kNotOpen);
    pRead->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pRead->setViewHeight(9); }), eNotOpenForWrite);
    EXPECT_EQ(odErrorCodeOf([&] { pRead->setGridOn(); }), eNotOpenForWrite);
    OdDbObjectIdArray layers;
    layers.append(pDb->getLayerZeroId());
    EXPECT_EQ(odErrorCodeOf([&] { pRead->freezeLayers(layers); }), eNotOpenForWrite);
    EXPECT_EQ(pRead->viewHeight(), 7);
    EXPECT_FALSE(pRead->isGridOn());
    EXPECT_FALSE(pRead->isLayerFrozen(pDb->getLayerZeroId()));
}

TEST_F(Viewports, OwnedObjectsAreAddedWithTheViewportAsOwner)
{
    // Without a database there is nowhere to add the child, so the call throws and the owned id
    // stays null. The same call works once the viewport has been added, and the link is then
    // checked from both ends.
    EXPECT_EQ(odErrorCodeOf([&] { pViewport->setOwnedObject(OdDbShadeStyle::createObject()); }), eNoDatabase);
    EXPECT_TRUE(pViewport->ownedObjectId().isNull());
    pDb->addNewObject(pViewport);
    OdDbShadeStylePtr pOwned = OdDbShadeStyle::createObject();
    pViewport->setOwnedObject(pOwned);
    EXPECT_EQ(pViewport->ownedObjectId(), pOwned->objectId());
    EXPECT_EQ(pOwned->ownerId(), pViewport->objectId());
}

TEST_F(Viewports, TheLayoutViewValueStartsAtZeroAndNeedsReadAccess)
{
    EXPECT_EQ(pViewport->layoutViewValue(), 0);
    // With the viewport closed even a getter throws, and the code is the read guard's, not the
    // write guard's.
    pViewport->impl()->setOpenMode(OdDb::kNotOpen);
    EXPECT_EQ(odErrorCodeOf([&] { (void)pViewport->layoutViewValue(); }), eNotOpenForRead);
    pViewport->impl()->setOpenMode(OdDb::kForWrite);
}

TEST_F(Viewports, ShadePlotsArePlainForWiresOrAPlainStyle)
{
    struct Style {
        OdInt32 kind;
        OdInt32 face;
        OdInt32 edge;
        bool bSimple;
    };
    // With face 3 and edge 3 the kind alone decides: 4 and 5 are simple, 6 is not. For kind 0 the
    // settings decide: face 0 with edge 1 is simple, and changing just one of them (face to 1, or
    // edge to 2) makes the plot not simple.
    const Style styles[] = {
        {4, 3, 3, true}, {5, 3, 3, true}, {0, 0, 1, true}, {0, 1, 1, false}, {0, 0, 2, false}, {6, 3, 3, false},
    };
    pDb->addNewObject(pViewport);
    for (const Style& style : styles) {
        OdDbShadeStylePtr pStyle = OdDbShadeStyle::createObject();
        pStyle->setKind(style.kind);
        pStyle->setFaceSetting(style.face);
        pStyle->setEdgeSetting(style.edge);
        // The viewport is handed only an id, so the style must be in the database before the query
        // can open it and judge it.
        pViewport->setShadePlot(5, pDb->addNewObject(pStyle));
        EXPECT_EQ(pViewport->isShadePlotSimple(), style.bSimple) << style.kind << " " << style.face;
        EXPECT_NE(pViewport->isShadePlotNotSimple(), style.bSimple);
    }

    // Render settings are accepted as a shade-plot object and count as not simple. A layer is
    // neither class, and it is the query that throws: setShadePlot took the layer's id without
    // complaint.
    pViewport->setShadePlot(5, pDb->addNewObject(OdDbRenderSettings::createObject()));
    EXPECT_FALSE(pViewport->isShadePlotSimple());
    pViewport->setShadePlot(5, pDb->getLayerZeroId());
    EXPECT_EQ(odErrorCodeOf([&] { pViewport->isShadePlotSimple(); }), eNotThatKindOfClass);

    // Without a shade-plot object the render mode decides.
    pViewport->setShadePlot(0, OdDbObjectId());
    // Modes 0 and 1 are simple, 2 to 6 are not. The cast in the message prints the mode as a
    // number, where a byte type would be streamed as a character.
    for (OdUInt8 mode = 0; mode <= 6; ++mode) {
        pViewport->setRenderMode(mode);
        EXPECT_EQ(pViewport->isShadePlotSimple(), mode <= 1) << int(mode);
    }
}

TEST_F(Viewports, StatusBitsHaveTheirSetters)
{
    // One status flag as member-function pointers: its getter and the setters for either state.
    // The name only labels a failure.
    struct Flag {
        const char* name;
        bool (OdDbViewport::*get)() const;
        void (OdDbViewport::*on)();
        void (OdDbViewport::*off)();
    };
    // The off state is not always called off: for the icon's place it is the corner, for the snap
    // style it is standard.
    const Flag kFlags[] = {
        {"perspective", &OdDbViewport::isPerspectiveOn, &OdDbViewport::setPerspectiveOn, &OdDbViewport::setPerspectiveOff},
        {"front clip", &OdDbViewport::isFrontClipOn, &OdDbViewport::setFrontClipOn, &OdDbViewport::setFrontClipOff},
        {"back clip", &OdDbViewport::isBackClipOn, &OdDbViewport::setBackClipOn, &OdDbViewport::setBackClipOff},
        {"ucs follow", &OdDbViewport::isUcsFollowModeOn, &OdDbViewport::setUcsFollowModeOn,
         &OdDbViewport::setUcsFollowModeOff},
        {"clip at eye", &OdDbViewport::isFrontClipAtEye, &OdDbViewport::setFrontClipAtEyeOn,
         &OdDbViewport::setFrontClipAtEyeOff},
        {"icon", &OdDbViewport::isUcsIconVisible, &OdDbViewport::setUcsIconVisible, &OdDbViewport::setUcsIconInvisible},
        {"icon at origin", &OdDbViewport::isUcsIconAtOrigin, &OdDbViewport::setUcsIconAtOrigin,
         &OdDbViewport::setUcsIconAtCorner},
        {"snap", &OdDbViewport::isSnapOn, &OdDbViewport::setSnapOn, &OdDbViewport::setSnapOff},
        {"grid", &OdDbViewport::isGridOn, &OdDbViewport::setGridOn, &OdDbViewport::setGridOff},
        {"isometric", &OdDbViewport::isSnapIsometric, &OdDbViewport::setSnapIsometric, &OdDbViewport::setSnapStandard},
        {"hidden lines", &OdDbViewport::isHiddenLinePlot, &OdDbViewport::setHiddenLinePlotOn,
         &OdDbViewport::setHiddenLinePlotOff},
    };
    // Each flag is switched on and then off, so a setter that did nothing would fail one of the
    // two checks whatever the flag's starting state.
    for (const Flag& f : kFlags) {
        SCOPED_TRACE(f.name);
        (pViewport.get()->*f.on)();
        EXPECT_TRUE((pViewport.get()->*f.get)());
        (pViewport.get()->*f.off)();
        EXPECT_FALSE((pViewport.get()->*f.get)());
    }
    pViewport->setFrontClipAtEyeOn();
    EXPECT_TRUE(pViewport->isFrontClipAtEye());
    // Bit 0x10 is stored inverted: clear while the front clip is at the eye, set when it is not.
    // The getter hides this, so only the raw status word can show it.
    EXPECT_EQ(pViewport->viewportImpl()->m_status & 0x10, 0u);
    pViewport->setFrontClipAtEyeOff();
    EXPECT_EQ(pViewport->viewportImpl()->m_status & 0x10, 0x10u);
    pViewport->setGridBoundToLimits(false);
    EXPECT_FALSE(pViewport->isGridBoundToLimits());
    // Inverted as well: bit 0x40000 is set when the grid is not bound to the limits.
    EXPECT_EQ(pViewport->viewportImpl()->m_status & 0x40000, 0x40000u);
    pViewport->setGridSubdivisionRestricted(false);
    EXPECT_FALSE(pViewport->isGridSubdivisionRestricted());
    // Both flags are set before either is read, so a setter that cleared the other's bit would be
    // noticed.
    pViewport->setGridAdaptive(true);
    pViewport->setGridFollow(true);
    EXPECT_TRUE(pViewport->isGridAdaptive());
    EXPECT_TRUE(pViewport->isGridFollow());
}

TEST_F(Viewports, RefusedSettersChangeNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An unknown render mode is ignored without an error, unlike the sizes below, which throw. A
    // caller has to read the mode back to learn that it was refused.
    pViewport->setRenderMode(9);
    EXPECT_EQ(pViewport->renderMode(), 0);
    // A y increment of 1e-14 is not stored, and again nothing is thrown: the pair reads back as
    // (0.5, 0.5).
    pViewport->setSnapIncrement(OdGeVector2d(0.5, 1e-14));
    EXPECT_EQ(pViewport->snapIncrement(), OdGeVector2d(0.5, 0.5));
    // NaN is in the list because it fails every ordered comparison, so a check that only asks
    // whether the value is too small would let it through. 1e-51 is positive but still refused,
    // while 1e-49 is accepted further down, so the limit lies between the two.
    for (double bad : {0.0, -1.0, 1e-51, nan}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(odErrorCodeOf([&] { pViewport->setHeight(bad); }), eInvalidInput);
        EXPECT_EQ(odErrorCodeOf([&] { pViewport->setWidth(bad); }), eInvalidInput);
        EXPECT_EQ(odErrorCodeOf([&] { pViewport->setViewHeight(bad); }), eInvalidInput);
    }
    // 1.0 is what a new viewport starts with for all three sizes.
    EXPECT_EQ(pViewport->height(), 1.0);
    EXPECT_EQ(pViewport->width(), 1.0);
    EXPECT_EQ(pViewport->viewHeight(), 1.0);
    pViewport->setHeight(1e-49);
    EXPECT_EQ(pViewport->height(), 1e-49);

    pViewport->impl()->setOpenMode(OdDb::kNotOpen);
    pViewport->impl()->setOpenMode(OdDb::kForRead);
    EXPECT_EQ(odErrorCodeOf([&] { pViewport->setLensLength(2); }), eNotOpenForWrite);
    EXPECT_EQ(odErrorCodeOf([&] { pViewport->setGridOn(); }), eNotOpenForWrite);
    // 50.0 is a new viewport's lens length, so the refused 2 left no trace.
    EXPECT_EQ(pViewport->lensLength(), 50.0);
    EXPECT_FALSE(pViewport->isGridOn());
}

TEST_F(Viewports, FrozenLayersAreListedOnceInTheOrderGiven)
{
    // freezeLayers takes the ids of plain test objects, so it does not ask that they be layers.
    const OdDbObjectId a = pDb->addNewObject(newTestObject());
    const OdDbObjectId b = pDb->addNewObject(newTestObject());
    OdDbObjectIdArray first;
    first.append(b);
    pViewport->freezeLayers(first);
    OdDbObjectIdArray second;
    for (const OdDbObjectId& id : {a, b, a})
        second.append(id);
    // With b already listed, the ids a, b, a add only the first a. Repeats are dropped both
    // against earlier calls and within one call, and the list becomes b, a: the order of first
    // appearance, not the order of creation.
    pViewport->freezeLayers(second);
    OdDbObjectIdArray listed;
    pViewport->getFrozenLayers(listed);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0], b);
    EXPECT_EQ(listed[1], a);
    EXPECT_TRUE(pViewport->isLayerFrozen(a));
    pViewport->thawAllLayers();
    EXPECT_FALSE(pViewport->isLayerFrozen(a));
}

// The second half of the 100000 ids repeats the first. Searching the list afresh for each id would
// take about 2.5 billion comparisons, so the test becomes noticeably slow if duplicates are looked
// for that way.
TEST_F(Viewports, ManyRepeatedLayersAreEachListedOnce)
{
    OdDbObjectIdArray ids;
    std::vector<OdDbObjectId> distinct;
    for (int i = 0; i < 50000; ++i)
        distinct.push_back(pDb->addNewObject(newTestObject()));
    for (int i = 0; i < 100000; ++i)
        ids.append(distinct[std::size_t(i % 50000)]);
    pViewport->freezeLayers(ids);
    OdDbObjectIdArray listed;
    pViewport->getFrozenLayers(listed);
    ASSERT_EQ(listed.size(), 50000u);
    EXPECT_EQ(listed[0], distinct[0]);
    EXPECT_EQ(listed[49999], distinct[49999]);
}

TEST_F(Viewports, StandardScalesAreSetAndRecognised)
{
    // The scale is height divided by view height. The height stays at 6, and setting a scale
    // changes only the view height.
    pViewport->setHeight(6);
    struct Case { OdUInt32 set; OdUInt32 reads; };
    // Two numbers can stand for the same factor, and reading gives the lower one. Setting 29 makes
    // the view height 96, a factor of 6 / 96 = 1/16, which reads back as 8.
    const Case kCases[] = {{2, 2}, {3, 3}, {10, 10}, {12, 12}, {19, 19}, {29, 8}, {31, 6}, {32, 4}, {33, 3}, {34, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.set);
        pViewport->setStandardScale(c.set);
        EXPECT_EQ(pViewport->standardScale(), c.reads);
    }
    pViewport->setStandardScale(29);
    EXPECT_EQ(pViewport->viewHeight(), 96.0);  // 6 * 16, exactly
    // 1 can be read but not set: it is the answer for a ratio that matches no standard factor. 35
    // is one past the highest number set above, and 0xFFFFFFFF is the largest 32-bit value. 0 has
    // its own meaning, tested with the view extension.
    for (OdUInt32 bad : {1u, 35u, 0xFFFFFFFFu}) {
        EXPECT_EQ(odErrorCodeOf([&] { pViewport->setStandardScale(bad); }), eInvalidInput);
        EXPECT_EQ(pViewport->viewHeight(), 96.0);
    }
}

TEST_F(Viewports, RatiosNearAFactorReadAsIt)
{
    pViewport->setHeight(1);
    // A height of 1 over a view height of 3 gives 1/3, which matches no standard factor, so the
    // number is 1. The exact ratio is still available from customScale.
    pViewport->setViewHeight(3);
    EXPECT_EQ(pViewport->standardScale(), 1u);
    EXPECT_DOUBLE_EQ(pViewport->customScale(), 1.0 / 3);
    // With height 1 the scale is 1 / viewHeight. A scale 5e-11 away from 0.02 still reads as
    // number 12, one 2e-10 away does not, so the tolerance lies between those distances.
    pViewport->setViewHeight(1 / (0.02 + 5e-11));
    EXPECT_EQ(pViewport->standardScale(), 12u);
    pViewport->setViewHeight(1 / (0.02 + 2e-10));
    EXPECT_EQ(pViewport->standardScale(), 1u);
}

TEST_F(Viewports, CustomScalesSetTheViewHeight)
{
    pViewport->setHeight(6);
    // The view height becomes height / scale: 6 / 0.5 = 12.
    pViewport->setCustomScale(0.5);
    EXPECT_EQ(pViewport->viewHeight(), 12.0);
    // 1e-11 is positive yet refused, so the limit here is far above the one for setViewHeight,
    // which has to be kept in mind when a scale is turned into a height by hand.
    for (double bad : {0.0, 1e-11, -2.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(odErrorCodeOf([&] { pViewport->setCustomScale(bad); }), eInvalidInput);
    EXPECT_EQ(pViewport->viewHeight(), 12.0);
}

TEST_F(Viewports, SafeDivisionStaysFinite)
{
    // Zero over zero is defined as 0, and any other number over zero as 1e300 with the numerator's
    // sign.
    EXPECT_EQ(safeDivide(0, 0), 0.0);
    EXPECT_EQ(safeDivide(5, 0), 1e300);
    EXPECT_EQ(safeDivide(-5, 0), -1e300);
    // The sign of a zero divisor is ignored; plain floating-point division would give minus
    // infinity here.
    EXPECT_EQ(safeDivide(5, -0.0), 1e300);
    // The true quotient, 1e600, is beyond the range of a double (about 1.8e308), so the result is
    // held at 1e300, or -1e300 for a negative numerator.
    EXPECT_EQ(safeDivide(1e300, 1e-300), 1e300);
    EXPECT_EQ(safeDivide(-1e300, 1e-300), -1e300);
    EXPECT_EQ(safeDivide(6, 3), 2.0);
}

TEST_F(Viewports, AxesThatAreNotPerpendicularKeepTheUcs)
{
    OdDbUCSTablePtr pUcsTable(pDb->getUCSTableId().safeOpenObject(OdDb::kForWrite));
    OdDbUCSTableRecordPtr pNamed = OdDbUCSTableRecord::createObject();
    pNamed->setName(u"Named");
    pNamed->setOrigin(OdGePoint3d(1, 2, 3));
    const OdDbObjectId namedId = pUcsTable->add(pNamed);
    pDb->addNewObject(pViewport);
    pViewport->setUcs(namedId);
    // Written straight into the impl so that a refused setUcs has a type to disturb; the check
    // after the loop wants 4 again.
    pViewport->viewportImpl()->m_orthoUcsType = 4;
    const double a = 89 * std::acos(-1.0) / 180;
    // The first Y axis is 89 degrees from X, so one degree off perpendicular is already too much.
    // The second is the zero vector: its dot product with X is 0, so a perpendicularity test alone
    // would pass it, but it has no direction.
    for (const OdGeVector3d& badY : {OdGeVector3d(std::cos(a), std::sin(a), 0), OdGeVector3d(0, 0, 0)}) {
        EXPECT_EQ(odErrorCodeOf([&] { pViewport->setUcs(OdGePoint3d(), OdGeVector3d(1, 0, 0), badY); }),
                  OdResult(148));
    }
    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    pViewport->getUcs(origin, x, y);
    EXPECT_EQ(origin, OdGePoint3d(1, 2, 3));
    EXPECT_EQ(pViewport->ucsId(), namedId);
    EXPECT_EQ(pViewport->viewportImpl()->m_orthoUcsType, 4);

    // Choosing an orthographic type replaces the named UCS: the id becomes null and the axes now
    // come from the type, with X along (0, -1, 0) for type 5.
    pViewport->setUcs(5, nullptr);
    OdInt32 type = 0;
    EXPECT_TRUE(pViewport->isUcsOrthographic(type));
    EXPECT_EQ(type, 5);
    pViewport->getUcs(origin, x, y);
    EXPECT_EQ(x, OdGeVector3d(0, -1, 0));
    EXPECT_TRUE(pViewport->ucsId().isNull());

    OdDbViewportPtr pLoose = OdDbViewport::createObject();
    EXPECT_EQ(odErrorCodeOf([&] { pLoose->setUcs(1, nullptr); }), eNoDatabase);
}

TEST_F(Viewports, ScaleToFitAsksTheViewExtension)
{
    pViewport->setHeight(6);
    pViewport->setViewHeight(12);
    // Scale 0 means fit to the view, which the viewport leaves to a view extension. While none is
    // registered the call fails.
    EXPECT_EQ(odErrorCodeOf([&] { pViewport->setStandardScale(0); }), eNotThatKindOfClass);
    RecordingViewPERegistration registration;
    pViewport->setStandardScale(0);
    ASSERT_EQ(registration.m_pe.m_zoomCalls.size(), 1u);
    EXPECT_EQ(registration.m_pe.m_zoomCalls[0].pView, pViewport.get());
    // The extension gets no extents from the viewport, so working them out is its own task.
    EXPECT_FALSE(registration.m_pe.m_zoomCalls[0].bExtentsGiven);
    EXPECT_EQ(registration.m_pe.m_zoomCalls[0].marginFactor, 1.02);
    // The recorder only notes the call, so unchanged sizes show that the viewport does no fitting
    // itself.
    EXPECT_EQ(pViewport->height(), 6.0);
    EXPECT_EQ(pViewport->viewHeight(), 12.0);
}

}  // namespace
