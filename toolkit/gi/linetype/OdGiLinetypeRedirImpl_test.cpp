/*
 * Exercises the linetype redirector through a fixture that opens two fake linetypes: id 1 gives a
 * plain pattern, id 2 a compound one. Most checks compare source.pDest, the geometry a connected
 * source currently feeds, with the plain node, the compound node or the recording destination. The
 * rest look at which node is active, what the compound node received when it was made, and the
 * error codes of class registration.
 */
#include "gi/linetype/OdGiLinetypeRedirImpl.h"

#include "gi/linetype/testing/DgLinetyperFixture.h"

#include <gtest/gtest.h>

namespace {

// Tells the plain node it is compound and writes its components to the compound one.
class CompoundLinetypeDrawable : public TestDgLinetypeDrawable {
protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        // The same drawable is opened once for each node, and the traits object it is handed tells
        // which node is asking. The plain node does not implement OdGiDgLinetypeTraits, so the
        // cast gives null for it.
        if (dynamic_cast<OdGiDgLinetypeTraits*>(pTraits))
            return TestDgLinetypeDrawable::applyTraitsImpl(pTraits);
        return OdGiLinetyper::kCompound;
    }
};

class RedirClassScope {
public:
    RedirClassScope() { OdGiLinetypeRedir::rxInit(); }
    ~RedirClassScope() { OdGiLinetypeRedir::rxUninit(); }
};

}  // namespace

// Stands outside the unnamed namespace because OdGiLinetypeRedirImpl names a global class
// LinetypeRedir as its friend. Inside the namespace it would be another class, and reading
// m_pPlain and m_pCompound would not compile.
class LinetypeRedir : public ::testing::Test {
protected:
    LinetypeRedir()
    {
        context.traits().setContext(&giContext);
        context.pView = &view;
        context.pViewport = &viewport;
        pRedir = OdGiLinetypeRedir::createObject();
        redir = static_cast<OdGiLinetypeRedirImpl*>(pRedir.get());
        plainDrawable.pattern = linetypeOf({1.0, -1.0});
        giContext.drawables[fakeId(1)] = &plainDrawable;
        // One component made of two strokes of length 1, so the pattern repeats every 2 units.
        compoundDrawable.components.append(dgComponent({dgStroke(1.0), dgStroke(1.0, 0)}));
        giContext.drawables[fakeId(2)] = &compoundDrawable;
    }
    ~LinetypeRedir() override
    {
        for (TestSourceOutput* pSource : connected)
            redir->removeSourceNode(*pSource);
    }
    void connect(TestSourceOutput& source)
    {
        redir->addSourceNode(source);
        connected.push_back(&source);
    }
    // The usual set-up of a vectorizer.
    void wire()
    {
        redir->setDrawContext(&context);
        redir->setDestGeometry(dest);
        connect(source);
    }
    // The redirector's two linetypers (it lets this fixture read them).
    OdGiLinetyper* plainLinetyper() const { return redir->m_pPlain.get(); }
    // Null until a compound linetype or mode 1 has been asked for, so a test has to check it
    // before calling compound(), which dereferences it.
    OdGiDgLinetyper* compoundLinetyper() const { return redir->m_pCompound.get(); }
    OdGiLinetyperImpl& plain() const { return static_cast<OdGiLinetyperImpl&>(*plainLinetyper()); }
    OdGiDgLinetyperImpl& compound() const
    {
        return static_cast<OdGiDgLinetyperImpl&>(*compoundLinetyper());
    }
    static bool holds(const OdGiConveyorOutputPtrArray& sources, const OdGiConveyorOutput& source)
    {
        for (const OdGiConveyorOutput* p : sources) {
            if (p == &source)
                return true;
        }
        return false;
    }
    void drawLine()
    {
        const OdGePoint3d points[] = {{0, 0, 0}, {10, 0, 0}};
        // Drawn through whatever the source points at now, so the line takes the same path as real
        // geometry after a switch.
        source.destGeometry().polylineProc(2, points, nullptr, nullptr, -1);
    }

    // The order of these members matters. The class scopes come before pRedir, so the classes are
    // still registered when the redirector is released, and redirClass goes before the classes it
    // builds on.
    FakeSystemServices services;
    DgClassesScope classes;
    RedirClassScope redirClass;
    OdStaticRxObject<LinetypeGiContext> giContext;
    OdStaticRxObject<TestGsView> view;
    OdStaticRxObject<TestViewport> viewport;
    TestDrawContext context;
    LinetypeRecordingGeometry dest;
    TestSourceOutput source;
    OdStaticRxObject<TestLinetypeDrawable> plainDrawable;
    OdStaticRxObject<CompoundLinetypeDrawable> compoundDrawable;
    std::vector<TestSourceOutput*> connected;
    OdGiLinetypeRedirPtr pRedir;
    // Plain view of the object that pRedir owns.
    OdGiLinetypeRedirImpl* redir = nullptr;
};

namespace {

TEST_F(LinetypeRedir, FreshRedirectorIsPlainWithoutCompoundNode)
{
    EXPECT_EQ(redir->mode(), 0);
    EXPECT_EQ(compoundLinetyper(), nullptr);
    EXPECT_EQ(redir->currentLinetyper(), plainLinetyper());
    EXPECT_EQ(redir->currentNode(), static_cast<OdGiConveyorNode*>(plainLinetyper()));
    try {
        redir->dgLinetypeTraits();
        FAIL() << "no compound node yet";
    }
    catch (const OdError& e) {
        // The missing compound node shows as an error, not as a null reference.
        EXPECT_EQ(e.code(), eNullPtr);
    }
    EXPECT_FALSE(OdGiLinetypeRedir::cast(pRedir.get()).isNull());
    // The redirector answers as a compound linetyper even while it has no compound node.
    EXPECT_FALSE(OdGiDgLinetyper::cast(pRedir.get()).isNull());
}

TEST_F(LinetypeRedir, CompoundLinetypeSwitchesToTheCompoundNodeAndPlainOneBack)
{
    wire();
    // The pattern 1, -1 is 2 long, which is not below the default minimum of 0, so no pass-through
    // bit is set and the state word is 0.
    EXPECT_EQ(redir->setLinetype(fakeId(1)), 0u);
    // The node has several base classes. The cast picks the geometry base, the one sourcesTarget
    // hands out, so that the same address is compared.
    EXPECT_EQ(source.pDest, &static_cast<OdGiGeometrySimplifier&>(plain()));

    // This 0 is the compound node's answer; the plain node alone would have reported kCompound.
    EXPECT_EQ(redir->setLinetype(fakeId(2)), 0u);
    EXPECT_EQ(redir->mode(), 1);
    ASSERT_NE(compoundLinetyper(), nullptr);
    EXPECT_EQ(redir->currentLinetyper(), compoundLinetyper());
    EXPECT_EQ(source.pDest, redir->sourceGeometry());
    EXPECT_EQ(source.pDest, compound().inputGeometry());
    EXPECT_EQ(&redir->dgLinetypeTraits(), &compound().dgLinetypeTraits());
    drawLine();
    // The line is 10 long and the pattern 2, so there are 10 / 2 = 5 periods with one drawn stroke
    // each.
    EXPECT_EQ(dest.named("polylineProc").size(), 5u);

    EXPECT_EQ(redir->setLinetype(fakeId(1)), 0u);
    EXPECT_EQ(redir->mode(), 0);
    EXPECT_EQ(source.pDest, &static_cast<OdGiGeometrySimplifier&>(plain()));
    // The compound node lives on for the next compound linetype.
    EXPECT_NE(compoundLinetyper(), nullptr);
}

TEST_F(LinetypeRedir, ContinuousActiveNodeSendsSourcesToTheDestination)
{
    wire();
    // No drawable is stored under id 99, so the linetype reads as continuous, and a continuous one
    // is also marked too short: 0x20000 + 0x200000 = 0x220000.
    EXPECT_EQ(redir->setLinetype(fakeId(99)), OdUInt32(OdGiLinetyper::kContinuous | OdGiLinetyper::kTooShort));
    EXPECT_EQ(redir->sourceGeometry(), nullptr);
    EXPECT_EQ(source.pDest, &static_cast<OdGiConveyorGeometry&>(dest));
}

TEST_F(LinetypeRedir, SourceAddedAfterTheCompoundNodeFeedsOnlyTheActiveNode)
{
    wire();
    redir->setLinetype(fakeId(2));
    // Going back to the plain linetype leaves a compound node that exists but is inactive, the
    // case this test needs.
    redir->setLinetype(fakeId(1));
    TestSourceOutput later;
    connect(later);
    EXPECT_TRUE(holds(plain().sources(), later));
    EXPECT_TRUE(holds(compound().sources(), later));
    EXPECT_TRUE(holds(redir->sources(), later));
    EXPECT_EQ(later.pDest, &static_cast<OdGiGeometrySimplifier&>(plain()));

    // Told to enable or disable, the inactive node would take the sources itself.
    redir->disable();
    EXPECT_EQ(later.pDest, &static_cast<OdGiConveyorGeometry&>(dest));
    redir->enable();
    EXPECT_EQ(later.pDest, &static_cast<OdGiGeometrySimplifier&>(plain()));

    redir->removeSourceNode(later);
    // Drops the entry for later, the last one connected, so the fixture's destructor does not
    // remove it a second time.
    connected.pop_back();
    EXPECT_FALSE(holds(plain().sources(), later));
    EXPECT_FALSE(holds(compound().sources(), later));
    EXPECT_FALSE(holds(redir->sources(), later));
    EXPECT_EQ(later.pDest, &odgiEmptyGeometry());
}

TEST_F(LinetypeRedir, SettingsGivenBeforeTheCompoundNodeAreFoundOnIt)
{
    TestDrawContext::FixedDeviation deviation;
    deviation.value = 0.25;
    OdArray<double> values;
    values.append(0.5);
    // Both deviation forms are given, the object last, so the compound node must answer 0.25 and
    // not 0.5.
    redir->setDeviation(values);
    redir->setDeviation(&deviation);
    redir->disable();
    redir->setAnalyticArcs(true);
    redir->setAnalyticCurves(true);
    redir->enableCache();
    wire();
    TestSourceOutput second;
    connect(second);

    redir->setMode(1);
    ASSERT_NE(compoundLinetyper(), nullptr);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's argument.
    EXPECT_EQ((static_cast<OdGiConveyorNodeImpl<OdGiLinetyperImpl, OdGiLinetyper>&>(compound()).drawContext()), static_cast<OdGiConveyorContext*>(&context));
    EXPECT_DOUBLE_EQ(compound().deviation(0, OdGePoint3d()), 0.25);
    EXPECT_FALSE(compound().isEnabled());
    EXPECT_TRUE(compound().analyticArcs());
    EXPECT_TRUE(compound().analyticCurves());
    EXPECT_TRUE(compound().isCacheEnabled());
    EXPECT_EQ(&compound().destGeometry(), &static_cast<OdGiConveyorGeometry&>(dest));
    ASSERT_EQ(compound().sources().size(), 2u);
    // The sources must arrive in the order in which they were connected.
    EXPECT_EQ(compound().sources()[0], static_cast<OdGiConveyorOutput*>(&source));
    EXPECT_EQ(compound().sources()[1], static_cast<OdGiConveyorOutput*>(&second));
    // Disabled, the active compound node lets everything through.
    EXPECT_EQ(source.pDest, &static_cast<OdGiConveyorGeometry&>(dest));
    EXPECT_EQ(redir->isEnabled(), false);
}

TEST_F(LinetypeRedir, DeviationValuesGivenLastReachTheCompoundNodeLast)
{
    TestDrawContext::FixedDeviation deviation;
    deviation.value = 0.25;
    OdArray<double> values;
    values.append(0.5);
    redir->setDeviation(&deviation);
    redir->setDeviation(values);
    redir->setMode(1);
    EXPECT_DOUBLE_EQ(compound().deviation(0, OdGePoint3d()), 0.5);
}

TEST_F(LinetypeRedir, NullDeviationObjectLastKeepsTheValues)
{
    OdArray<double> values;
    values.append(0.5);
    redir->setDeviation(values);
    // A null object given last must not wipe out the values: 0.5 still holds below.
    redir->setDeviation(static_cast<const OdGiDeviation*>(nullptr));
    redir->setMode(1);
    EXPECT_DOUBLE_EQ(compound().deviation(0, OdGePoint3d()), 0.5);
}

TEST_F(LinetypeRedir, SetModeToTheCurrentModeRewiresNothing)
{
    wire();
    redir->setLinetype(fakeId(1));
    OdGiEmptyGeometry elsewhere;
    // A marker destination: if the redirector rewired the source, this pointer would be
    // overwritten.
    source.pDest = &elsewhere;
    redir->setMode(0);
    EXPECT_EQ(source.pDest, &static_cast<OdGiConveyorGeometry&>(elsewhere));
    redir->setMode(1);
    // A compound node without a linetype may or may not pass geometry through, so the expected
    // target is worked out from inputGeometry.
    EXPECT_EQ(source.pDest, compound().inputGeometry() ? compound().inputGeometry()
                                                       : &static_cast<OdGiConveyorGeometry&>(dest));
    source.pDest = &elsewhere;
    redir->setMode(1);
    EXPECT_EQ(source.pDest, &static_cast<OdGiConveyorGeometry&>(elsewhere));
}

TEST_F(LinetypeRedir, OtherModesChangeNoNode)
{
    wire();
    redir->setMode(7);
    EXPECT_EQ(redir->mode(), 7);
    EXPECT_EQ(compoundLinetyper(), nullptr);
    EXPECT_EQ(redir->currentLinetyper(), plainLinetyper());
}

TEST_F(LinetypeRedir, NewDestinationReachesBothNodesAndTheSources)
{
    wire();
    redir->setMode(1);
    LinetypeRecordingGeometry other;
    redir->setDestGeometry(other);
    EXPECT_EQ(&plain().destGeometry(), &static_cast<OdGiConveyorGeometry&>(other));
    EXPECT_EQ(&compound().destGeometry(), &static_cast<OdGiConveyorGeometry&>(other));
    EXPECT_EQ(source.pDest, &static_cast<OdGiConveyorGeometry&>(other));
    redir->setDestGeometryOnly(&dest);
    EXPECT_EQ(&redir->destGeometry(), &static_cast<OdGiConveyorGeometry&>(dest));
    // Only the redirector's own destination changed; the source keeps the target from the full
    // setDestGeometry.
    EXPECT_EQ(source.pDest, &static_cast<OdGiConveyorGeometry&>(other));
}

// Uses no fixture, since the fixture's scopes would already have registered the classes that are
// registered and removed by hand here.
TEST(LinetypeRedirClass, RegistrationTwiceAndRemovalTwiceFail)
{
    OdGiConveyorNode::rxInit();
    OdGiLinetyper::rxInit();
    OdGiDgLinetyper::rxInit();
    OdGiLinetypeRedir::rxInit();
    try {
        OdGiLinetypeRedir::rxInit();
        ADD_FAILURE() << "registered twice";
    }
    catch (const OdError& e) {
        EXPECT_EQ(e.code(), OdResult(313));
    }
    OdGiLinetypeRedir::rxUninit();
    try {
        OdGiLinetypeRedir::rxUninit();
        ADD_FAILURE() << "removed twice";
    }
    catch (const OdError& e) {
        EXPECT_EQ(e.code(), OdResult(255));
    }
    try {
        OdGiLinetypeRedir::createObject();
        ADD_FAILURE() << "made while unregistered";
    }
    catch (const OdError& e) {
        EXPECT_EQ(e.code(), OdResult(255));
    }
    // The redirector's class is gone already, so only its bases are left, removed in the reverse
    // order of registration.
    OdGiDgLinetyper::rxUninit();
    OdGiLinetyper::rxUninit();
    OdGiConveyorNode::rxUninit();
}

TEST_F(LinetypeRedir, CompoundClassUnregisteredAtTheFirstCompoundLinetypeFails)
{
    wire();
    // The plain class stays registered, so the failure comes from making the compound node, after
    // the plain node has reported kCompound.
    OdGiDgLinetyper::rxUninit();
    try {
        redir->setLinetype(fakeId(2));
        ADD_FAILURE() << "compound node made without its class";
    }
    catch (const OdError& e) {
        EXPECT_EQ(e.code(), OdResult(255));
    }
    OdGiDgLinetyper::rxInit();
    EXPECT_EQ(compoundLinetyper(), nullptr);
    // The failed switch must leave the plain node active and the mode unchanged.
    EXPECT_EQ(redir->mode(), 0);
    // The id and scale are the same as before, so the plain node reports kCompound from its stored
    // state without reading the linetype again.
    EXPECT_EQ(redir->setLinetype(fakeId(2)), 0u);
    EXPECT_EQ(redir->mode(), 1);
}

}  // namespace
