/*
 * Checks how a drawable's public operations choose between an overrule and the drawable's own Impl
 * methods. Recorder logs the draw and trait operations that reach it, while Marking and Passing
 * are overrules that answer for it or hand the call on; return values, logs and argument addresses
 * then show who ran. Overrule lists belong to a class description, so the fixture registers one
 * before a test and drops it afterwards. Lists are searched only while the process-wide overruling
 * switch is on, so a test that wants overrules must both add them and turn the switch on.
 */
#include "runtime/OdGiDrawable.h"

#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Stand-ins for the drawing contexts: the drawable only passes their addresses on.
OdGiDrawableTraits* const kTraits = reinterpret_cast<OdGiDrawableTraits*>(0x1000);
// The fake addresses differ from one another, so a check of the last argument cannot pass on a
// value left by a call with another context. They must never be dereferenced.
OdGiWorldDraw* const kWorldDraw = reinterpret_cast<OdGiWorldDraw*>(0x2000);
OdGiViewportDraw* const kViewportDraw = reinterpret_cast<OdGiViewportDraw*>(0x3000);

// A drawable that records which of its own operations ran and with what.
class Recorder : public OdGiDrawable {
public:
    // Null outside the fixture, which makes a Recorder an object whose class has no description.
    OdRxClass* rxClass() const override { return s_pClass; }
    bool isPersistent() const override { return false; }
    OdDbStub* id() const override { return nullptr; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }

    static OdRxClass* s_pClass;
    mutable std::string m_log;
    mutable const void* m_lastArgument = nullptr;

protected:
    // 0x11 is 17, which no Marking here uses as its mark, so the result alone tells who answered.
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        note("traits", pTraits);
        return 0x11;
    }
    // An overrule with an even mark answers true as well, so only the log tells the two apart.
    bool drawWorldImpl(OdGiWorldDraw* pWorldDraw) const override
    {
        note("world", pWorldDraw);
        return true;
    }
    void drawViewportImpl(OdGiViewportDraw* pViewportDraw) const override { note("viewport", pViewportDraw); }

private:
    void note(const char* what, const void* pArgument) const
    {
        m_log += what;
        m_log += ';';
        m_lastArgument = pArgument;
    }
};
OdRxClass* Recorder::s_pClass = nullptr;

// A drawable that answers its own viewport value.
class Valued : public Recorder {
protected:
    // Leaves no log entry; 77 stands apart from the 0 a plain Recorder gives.
    OdUInt32 viewportValueImpl(OdGiViewportDraw* pViewportDraw) const override
    {
        m_lastArgument = pViewportDraw;
        return 77;
    }
};

// An overrule that accepts as told and answers every operation with its own mark.
class Marking : public OdGiDrawableOverrule {
public:
    // Results are derived from the mark so that mixed-up operations show: mark 20 gives traits 20,
    // drawWorld true, viewport value 21 and class flags 22.
    Marking(bool accept, OdUInt32 mark) : m_accept(accept), m_mark(mark) {}
    bool isApplicable(const OdRxObject*) const override
    {
        // Counted before the answer, so refusals count too.
        ++m_asked;
        return m_accept;
    }
    OdUInt32 applyTraits(const OdGiDrawable*, OdGiDrawableTraits* pTraits) override
    {
        m_lastArgument = pTraits;
        return m_mark;
    }
    bool drawWorld(const OdGiDrawable*, OdGiWorldDraw*) override { return m_mark % 2 == 0; }
    void drawViewport(const OdGiDrawable*, OdGiViewportDraw* pViewportDraw) override
    {
        m_lastArgument = pViewportDraw;
    }
    OdUInt32 viewportValue(const OdGiDrawable*, OdGiViewportDraw*) override { return m_mark + 1; }
    OdUInt32 classFlags(const OdGiDrawable*) override { return m_mark + 2; }

    bool m_accept;
    OdUInt32 m_mark;
    mutable int m_asked = 0;
    const void* m_lastArgument = nullptr;
};

// An overrule that only watches: it passes every call on.
class Passing : public OdGiDrawableOverrule {
public:
    bool isApplicable(const OdRxObject*) const override { return true; }
    OdUInt32 applyTraits(const OdGiDrawable* pSubject, OdGiDrawableTraits* pTraits) override
    {
        ++m_calls;
        // The base version continues the search behind this overrule and falls back to the
        // drawable itself.
        return OdGiDrawableOverrule::applyTraits(pSubject, pTraits);
    }
    int m_calls = 0;
};

// Gives each test a fresh description with empty overrule lists, and cleans up even when an
// assertion ends the test early.
class OverruledDrawables : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 0x35 has bits above the low four, so classFlags can be seen to mask: 5, not 53.
        Recorder::s_pClass = odrxRegisterClass(u"Recorder", OdRxObject::desc(), nullptr, 0, 0, 0, OdString(),
                                               OdString(), 0, 0x35);
    }
    void TearDown() override
    {
        // The switch outlives the test, so it is reset here. It goes off before the description
        // does, since the test body's overrules have already ended while nodes may still refer to
        // them.
        OdRxOverrule::setIsOverruling(false);
        odrxUnregisterClass(Recorder::s_pClass);
        Recorder::s_pClass = nullptr;
    }
    OdStaticRxObject<Recorder> m_drawable;
};

TEST(OdGiDrawable, DescriptionIsEmptyUntilRegistered)
{
    EXPECT_EQ(OdGiDrawable::desc(), nullptr);
    OdStaticRxObject<Recorder> drawable;
    // The qualified call bypasses Recorder's override and reads the base class's own slot.
    EXPECT_EQ(drawable.OdGiDrawable::rxClass(), nullptr);
    EXPECT_EQ(drawable.kindCode(), 35u);
    EXPECT_EQ(drawable.identity(), nullptr);
    EXPECT_EQ(drawable.classFlags(), 0u);  // no class, no flags
}

TEST_F(OverruledDrawables, OverrulingOffCallsTheDrawablesOwnOperations)
{
    OdStaticRxObject<Marking> overrule(true, 40);
    OdRxOverrule::addOverrule(Recorder::s_pClass, &overrule, 0);
    // Guards the premise: with the switch on, the accepting overrule would answer and the checks
    // below would mean nothing.
    ASSERT_FALSE(OdRxOverrule::isOverruling());

    EXPECT_EQ(m_drawable.applyTraits(kTraits), 0x11u);
    EXPECT_EQ(m_drawable.m_lastArgument, kTraits);
    EXPECT_TRUE(m_drawable.drawWorld(kWorldDraw));
    EXPECT_EQ(m_drawable.m_lastArgument, kWorldDraw);
    m_drawable.drawViewport(kViewportDraw);
    EXPECT_EQ(m_drawable.m_lastArgument, kViewportDraw);
    // Recorder does not override this one, so 0 is the base answer and the log gains no entry.
    EXPECT_EQ(m_drawable.viewportValue(kViewportDraw), 0u);
    EXPECT_EQ(m_drawable.classFlags(), 5u);  // custom flags 0x35, low four bits
    EXPECT_EQ(m_drawable.m_log, "traits;world;viewport;");
    EXPECT_EQ(overrule.m_asked, 0);
    // True proves the overrule was registered all along, so the zero above comes from the switch
    // and not from an empty list.
    EXPECT_TRUE(OdRxOverrule::removeOverrule(Recorder::s_pClass, &overrule, 0));
}

// List 0 is searched in the order of adding and the search stops at the first acceptance:
// rejecting is asked, accepting answers, later is never reached.
TEST_F(OverruledDrawables, FirstAcceptingOverruleOfListZeroAnswers)
{
    OdStaticRxObject<Marking> rejecting(false, 10);
    OdStaticRxObject<Marking> accepting(true, 20);
    OdStaticRxObject<Marking> later(true, 30);
    OdStaticRxObject<Marking> otherList(true, 50);
    OdRxOverrule::addOverrule(Recorder::s_pClass, &rejecting, 0);
    OdRxOverrule::addOverrule(Recorder::s_pClass, &accepting, 0);
    OdRxOverrule::addOverrule(Recorder::s_pClass, &later, 0);
    OdRxOverrule::addOverrule(Recorder::s_pClass, &otherList, 1);
    OdRxOverrule::setIsOverruling(true);

    EXPECT_EQ(m_drawable.applyTraits(kTraits), 20u);
    EXPECT_EQ(accepting.m_lastArgument, kTraits);
    EXPECT_TRUE(m_drawable.drawWorld(kWorldDraw));  // mark 20 is even
    m_drawable.drawViewport(kViewportDraw);
    EXPECT_EQ(accepting.m_lastArgument, kViewportDraw);
    EXPECT_EQ(m_drawable.viewportValue(kViewportDraw), 21u);
    EXPECT_EQ(m_drawable.classFlags(), 22u);
    EXPECT_EQ(m_drawable.m_log, "");  // the drawable's own operations never ran
    // Five operations, each asking once: the choice is made anew for every call.
    EXPECT_EQ(rejecting.m_asked, 5);
    EXPECT_EQ(later.m_asked, 0);
    EXPECT_EQ(otherList.m_asked, 0);
    EXPECT_EQ(accepting.nextNode()->pOverrule, &later);

    // Once the accepting overrule is gone the next one of the list answers.
    EXPECT_TRUE(OdRxOverrule::removeOverrule(Recorder::s_pClass, &accepting, 0));
    // A second removal finds no node and answers false without an error.
    EXPECT_FALSE(OdRxOverrule::removeOverrule(Recorder::s_pClass, &accepting, 0));
    EXPECT_EQ(m_drawable.applyTraits(kTraits), 30u);
    EXPECT_EQ(later.nextNode(), nullptr);
    // Nodes left in the lists are freed with the description.
}

TEST_F(OverruledDrawables, AnOverruleThatPassesOnReachesTheNextOneOrTheDrawable)
{
    OdStaticRxObject<Passing> watcher;
    OdStaticRxObject<Marking> rejecting(false, 10);
    OdRxOverrule::addOverrule(Recorder::s_pClass, &watcher, 0);
    // Placed behind the watcher so that passing on has to ask isApplicable again, not just take
    // the next node.
    OdRxOverrule::addOverrule(Recorder::s_pClass, &rejecting, 0);
    OdRxOverrule::setIsOverruling(true);

    EXPECT_EQ(m_drawable.applyTraits(kTraits), 0x11u);
    EXPECT_EQ(watcher.m_calls, 1);
    EXPECT_EQ(m_drawable.m_lastArgument, kTraits);
    // Passing overrides only applyTraits, so these calls go through the inherited versions, which
    // must also reach the drawable.
    EXPECT_TRUE(m_drawable.drawWorld(kWorldDraw));
    m_drawable.drawViewport(kViewportDraw);
    EXPECT_EQ(m_drawable.classFlags(), 5u);
    EXPECT_EQ(m_drawable.m_log, "traits;world;viewport;");

    OdStaticRxObject<Marking> accepting(true, 60);
    // Added while overruling is on; it joins the end of the list and counts from the next call.
    OdRxOverrule::addOverrule(Recorder::s_pClass, &accepting, 0);
    EXPECT_EQ(m_drawable.applyTraits(kTraits), 60u);
    EXPECT_EQ(watcher.m_calls, 2);
}

TEST_F(OverruledDrawables, ViewportValueOfADrawableThatAnswersIt)
{
    OdStaticRxObject<Valued> drawable;
    EXPECT_EQ(drawable.viewportValue(kViewportDraw), 77u);
    EXPECT_EQ(drawable.m_lastArgument, kViewportDraw);
}

TEST(OdRxOverrule, ListsRefuseBadArguments)
{
    OdRxClass* pClass = odrxRegisterClass(u"Lists", OdRxObject::desc(), nullptr);
    OdStaticRxObject<Marking> overrule(true, 1);
    // Turns the outcome of addOverrule into a code, so refusals and successes can be compared
    // alike.
    auto codeOf = [](OdRxClass* pTarget, OdRxOverrule* pOverrule, unsigned listIndex) {
        return odErrorCodeOf([&] { OdRxOverrule::addOverrule(pTarget, pOverrule, listIndex); });
    };
    // The count is the first index past the end; valid ones run from 0 to count - 1.
    EXPECT_EQ(codeOf(pClass, &overrule, kOdRxOverruleListCount), eInvalidIndex);
    EXPECT_EQ(codeOf(nullptr, &overrule, 0), eInvalidInput);
    EXPECT_EQ(codeOf(pClass, nullptr, 0), eInvalidInput);
    // The arguments are well formed, but the root class takes no overrules.
    EXPECT_EQ(codeOf(OdRxObject::desc(), &overrule, 0), eNotApplicable);
    EXPECT_FALSE(OdRxOverrule::removeOverrule(pClass, &overrule, kOdRxOverruleListCount));

    // Every list may hold nodes; destroying the description frees them all.
    for (unsigned i = 0; i < kOdRxOverruleListCount; ++i) {
        EXPECT_EQ(codeOf(pClass, &overrule, i), eOk);
        // The same overrule may enter one list twice, so each list ends up with two nodes.
        EXPECT_EQ(codeOf(pClass, &overrule, i), eOk);
    }
    OdRxOverrule::setIsOverruling(true);
    OdStaticRxObject<Recorder> unregistered;  // its class has no description
    // Even with the switch on, a missing description or a null object yields no overrule.
    EXPECT_EQ(findApplicableOverrule(&unregistered, 0), nullptr);
    EXPECT_EQ(findApplicableOverrule(nullptr, 0), nullptr);
    // No fixture resets the switch here, so the test must do it.
    OdRxOverrule::setIsOverruling(false);
    odrxUnregisterClass(pClass);
}

}  // namespace
