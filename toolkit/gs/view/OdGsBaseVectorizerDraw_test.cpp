// The draw step of the graphics-system vectorizer: the abort word shared by the
// workers of an update, the update target's notices, the flags added for one
// drawable, and live sections.
#include "gs/view/OdGsBaseVectorizer.h"

#include "gi/context/OdGiSectionGeometryManager.h"
#include "gs/testing/GsVectorizerFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

using DrawStepTest = GsVectorizerTest;

// One nesting level of an update with its lock record and the update's abort word.
struct UpdateLevel {
    // The record is declared before the state that points at it, so the pointer is good from
    // construction to destruction. The null second argument is the enclosing state: this level is
    // outermost.
    UpdateLevel() : state(&record, nullptr)
    {
        // Word and lock are constructed after the state, so the wiring waits for the constructor
        // body. Each level starts with its own abort word; a test that nests levels points the
        // inner lock at the outer word.
        lock.pAbortWord = &word;
        state.setLockRecord(&lock);
    }
    OdGsContainerUpdateRecord record;
    OdGsUpdateState state;
    std::atomic<OdUInt32> word{0};
    OdGsUpdateLockRecord lock;
};

TEST_F(DrawStepTest, AbortWordOfAnUpdateStopsEveryWorker)
{
    // Each row gives the word before the question, the dependency flags, the expected answer and
    // the word afterwards. The last row shows that asking is not a pure read: a model transform
    // dependency turns a word of 0 into 1, so workers sharing the word stop too.
    struct Case {
        OdUInt32 word;
        OdUInt32 dependencies;
        bool want;
        OdUInt32 wordAfter;
    } cases[] = {
        {0, 0, false, 0},
        {1, 0, true, 1},
        {0, OdGiBaseVectorizerImpl::kDepModelTransform, true, 1},
    };
    vectorizer().beginView();
    for (const Case& c : cases) {
        UpdateLevel level;
        level.word = c.word;
        vectorizer().setDependencyFlags(c.dependencies);
        vectorizer().setCurrentUpdateState(&level.state);
        EXPECT_EQ(vectorizer().abortRequested(), c.want) << c.word << " " << c.dependencies;
        EXPECT_EQ(level.word.load(), c.wordAfter);
        // The level is local to this iteration, so the vectorizer is detached from its state
        // before the state and its lock record are destroyed.
        vectorizer().setCurrentUpdateState(nullptr);
    }
    // Outside an update the graphics context decides.
    vectorizer().setDependencyFlags(OdGiBaseVectorizerImpl::kDepModelTransform);
    EXPECT_FALSE(vectorizer().abortRequested());
    context.bAbort = true;
    EXPECT_TRUE(vectorizer().abortRequested());
    context.bAbort = false;
    vectorizer().endView();
}

TEST_F(DrawStepTest, DrawableAskingItsModelTransformStopsAMultiThreadedUpdate)
{
    LineDrawablePtr asking = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    asking->onDraw = [](OdGiWorldDraw* pWd) {
        OdGeMatrix3d xfm;
        pWd->geometry().getModelTransform(xfm);
    };
    LineDrawablePtr next = line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    view->add(asking.get(), nullptr);
    view->add(next.get(), nullptr);
    UpdateLevel level;
    vectorizer().beginView();
    vectorizer().setCurrentUpdateState(&level.state);
    vectorizer().display(false);
    vectorizer().setCurrentUpdateState(nullptr);
    vectorizer().endView();

    // The callback runs before the line emits its own polyline. Its transform request raises the
    // word to 1 at that point, so the polyline is held back and the second drawable is never
    // started.
    EXPECT_EQ(level.word.load(), 1u);
    EXPECT_EQ(countCalls("polylineProc"), 0);
    EXPECT_EQ(next->draws, 0);
}

// Records the notices of a selection pass.
class NoticeTarget : public OdGsUpdateTarget {
public:
    OdGiConveyorInput& input() override { return m_joint; }
    OdGiConveyorOutput& output() override { return m_joint; }
    void onVectorizerNotice(Notice notice) override { notices.push_back(notice); }
    std::vector<Notice> notices;

private:
    OdGiConveyorConnector m_joint;
};

TEST_F(DrawStepTest, UpdateTargetHearsOfMarkersAndCompletedDrawablesAndMayStopThePass)
{
    LineDrawablePtr stopping = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // Setting marker 3 causes the first notice. The descriptor is handed out const, so the cast is
    // needed to set the bit that asks for the pass to stop.
    stopping->onDraw = [](OdGiWorldDraw* pWd) {
        pWd->subEntityTraits().setSelectionMarker(3);
        const_cast<OdGiLocalDrawableDesc*>(pWd->currentDrawableDesc())->selectionFlags |= 0x20;
    };
    LineDrawablePtr next = line(OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
    view->add(stopping.get(), nullptr);
    view->add(next.get(), nullptr);
    OdStaticRxObject<NoticeTarget> target;
    vectorizer().beginView();
    vectorizer().setUpdateTarget(&target);
    vectorizer().display(false);

    // The whole sequence is compared, so order and number both count: the marker change, then the
    // completion of the first drawable. The second drawable adds nothing because it never starts.
    EXPECT_EQ(target.notices, (std::vector<OdGsUpdateTarget::Notice>{OdGsUpdateTarget::kMarkerChanged,
                                                                      OdGsUpdateTarget::kDrawableDone}));
    // The stop outlasts display(): abortRequested() reports it although no update state is current
    // and the context was not told to abort.
    EXPECT_TRUE(vectorizer().hasStateFlag(OdGiBaseVectorizerImpl::kStateChildAbort));
    EXPECT_TRUE(vectorizer().abortRequested());
    EXPECT_EQ(next->draws, 0);
    // The target sits on the stack, so it is taken out of the vectorizer before the test returns.
    vectorizer().setUpdateTarget(nullptr);
    vectorizer().endView();
}

// A view whose vectorizer always asks for the extra pass.
class ExtraPassView : public OdGsBaseViewVectorizer {
protected:
    bool needsExtraPass() const override { return true; }
};

TEST_F(DrawStepTest, FlagsAddedForADrawableLastOnlyWhileItIsDrawn)
{
    OdSmartPtr<OdGsViewImpl> pView = OdRxObjectImpl<ExtraPassView, OdGsViewImpl>::createObject();
    auto& extra = static_cast<ExtraPassView&>(*pView);
    pView->init(device.get());
    pView->setUserGiContext(&context);
    OdUInt32 seen = 0;
    LineDrawablePtr drawable = line(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
    // The flags are read on entry, so seen shows what the vectorizer added before the drawable
    // ran. The drawable then adds 0xC0000 itself; together with 0x20000 that makes the 0xE0000
    // checked below.
    drawable->onDraw = [&seen](OdGiWorldDraw* pWd) {
        seen = pWd->subEntityTraits().drawFlags();
        pWd->subEntityTraits().setDrawFlags(seen | 0xC0000);
    };
    pView->add(drawable.get(), nullptr);
    extra.beginView();
    extra.display(false);
    EXPECT_EQ(seen & 0x20000, 0x20000u);
    // The mask covers the vectorizer's bit and those set by the drawable, so neither may leak into
    // what is drawn next.
    EXPECT_EQ(extra.subEntityTraits().drawFlags() & 0xE0000, 0u);
    extra.endView();
    pView->setUserGiContext(nullptr);
}

// A root drawable whose traits say it is cut by live sections.
class SectionableLine : public LineDrawable {
protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        if (auto* pSub = dynamic_cast<OdGiSubEntityTraits*>(pTraits))
            pSub->setSectionable(true);
        return 0;
    }
};

// Gives the record it was set up with for every cut, and tells what it was asked.
class CuttingManager : public OdGiSectionGeometryManager {
public:
    OdDbStub* designatedSection(OdDbStub* spaceId, OdDbStub*& settingsId) const override
    {
        settingsId = nullptr;
        return spaceId == designatedFor ? designated : nullptr;
    }
    OdRxObjectPtr createSection(OdDbDatabase*, const OdArray<OdGePoint3d>&, const OdGeVector3d&, const double*,
                                const double*) const override
    {
        return OdRxObjectPtr();
    }
    bool isSectionFlagSet(const OdRxObject*) const override { return false; }
    // The geometry of the drawable is ignored: the prepared record is copied out and the cut
    // always succeeds. Arguments go into three parallel vectors, so index i of sections,
    // transforms and flags describes the same call. They are mutable because the interface is
    // const.
    bool generateSectionGeometry(const OdRxObject* pSection, const OdRxObject*, const OdGeMatrix3d& transform,
                                 OdGiSectionGeometry& out, bool flag) const override
    {
        sections.push_back(pSection);
        transforms.push_back(transform);
        flags.push_back(flag);
        for (int i = 0; i < 4; ++i)
            out.groups[i] = record.groups[i];
        out.values[0] = record.values[0];
        out.values[1] = record.values[1];
        return true;
    }
    OdGiSectionGeometryMapPtr createSectionGeometryMap() const override { return OdGiSectionGeometryMapPtr(); }
    int classifyExtents(const OdRxObject*, const OdGeExtents3d&) const override { return -2; }

    // In the tests below groups[2] holds the cut, groups[3] the fill, and groups[0] and groups[1]
    // the outlines; the two values are the transparencies of the fill.
    OdGiSectionGeometry record;
    OdDbStub* designatedFor = nullptr;
    OdDbStub* designated = nullptr;
    mutable std::vector<const OdRxObject*> sections;
    mutable std::vector<OdGeMatrix3d> transforms;
    mutable std::vector<bool> flags;
};

class LiveSectionTest : public GsVectorizerTest {
protected:
    LiveSectionTest()
    {
        manager = OdRxObjectImpl<CuttingManager>::createObject();
        context.pSectionManager = manager.get();
        device->setUserGiContext(&context);
        section = OdRxObjectImpl<TestRootDrawable>::createObject();
        cut = OdRxObjectImpl<SectionableLine>::createObject();
        view->add(cut.get(), nullptr);
    }
    // The body runs before the members go, so the device drops the context while manager, section
    // and cut still exist.
    ~LiveSectionTest() override { device->setUserGiContext(nullptr); }

    // A line of n points; the group it is drawn for shows in its point count.
    LineDrawablePtr groupLine(int n)
    {
        LineDrawablePtr p = OdRxObjectImpl<LineDrawable>::createObject();
        // The default points are dropped first, since the count must be exactly n. The y value
        // alternates, so n = 4 gives (0,0), (1,1), (2,0), (3,1).
        p->points.clear();
        for (int i = 0; i < n; ++i)
            p->points.push_back(OdGePoint3d(i, i % 2, 0));
        return p;
    }
    std::vector<std::size_t> polylineSizes() const
    {
        std::vector<std::size_t> sizes;
        for (const auto& call : sink.calls)
            if (call.name == "polylineProc")
                sizes.push_back(call.points.size());
        return sizes;
    }
    void drawUnderSection()
    {
        vectorizer().beginView();
        vectorizer().setLiveSection(section.get(), false);
        vectorizer().display(false);
        vectorizer().setLiveSection(nullptr, false);
        vectorizer().endView();
    }

    OdSmartPtr<CuttingManager> manager;
    TestRootDrawablePtr section;
    OdSmartPtr<SectionableLine> cut;
};

TEST_F(LiveSectionTest, RecordDrawsTheCutThenTheFillInItsTransparenciesThenTheOutlines)
{
    LineDrawablePtr fill = groupLine(3);
    bool bFillPass = false;
    // Sampled while the fill is being drawn, since the bit is gone again once display() returns.
    fill->onDraw = [&](OdGiWorldDraw*) {
        bFillPass = vectorizer().hasStateFlag(OdGiBaseVectorizerImpl::kStateSectionFill);
    };
    // The point counts 2, 3, 4, 5 follow the expected drawing order of groups 2, 3, 0, 1, which is
    // not the order of their indices. A wrong sequence shows as a list that does not ascend.
    manager->record.groups[2].append(OdRxObjectPtr(groupLine(2).get()));
    manager->record.groups[3].append(OdRxObjectPtr(fill.get()));
    manager->record.groups[0].append(OdRxObjectPtr(groupLine(4).get()));
    manager->record.groups[1].append(OdRxObjectPtr(groupLine(5).get()));
    manager->record.values[0] = 30;
    manager->record.values[1] = 60;
    drawUnderSection();

    EXPECT_EQ(polylineSizes(), (std::vector<std::size_t>{2, 3, 4, 5}));
    EXPECT_EQ(cut->draws, 0);
    EXPECT_TRUE(bFillPass);
    EXPECT_FALSE(vectorizer().hasStateFlag(OdGiBaseVectorizerImpl::kStateSectionFill));
    EXPECT_EQ(vectorizer().sectionTransparencyWord(0), OdGsBaseVectorizer::sectionTransparency(30));
    EXPECT_EQ(vectorizer().sectionTransparencyWord(1), OdGsBaseVectorizer::sectionTransparency(60));
    EXPECT_TRUE(vectorizer().dependencyFlags() & OdGiBaseVectorizerImpl::kDepSectionable);
    ASSERT_EQ(manager->sections.size(), 1u);
    EXPECT_EQ(manager->sections[0], section.get());
    // Outside an update the flag is false; the update test below expects true after the same
    // setLiveSection() call.
    EXPECT_FALSE(manager->flags[0]);
}

TEST_F(LiveSectionTest, RecordWithoutFillLeavesTheTransparenciesAndTheFillBitAlone)
{
    bool bFillPass = false;
    LineDrawablePtr outline = groupLine(4);
    outline->onDraw = [&](OdGiWorldDraw*) {
        bFillPass = vectorizer().hasStateFlag(OdGiBaseVectorizerImpl::kStateSectionFill);
    };
    manager->record.groups[2].append(OdRxObjectPtr(groupLine(2).get()));
    manager->record.groups[0].append(OdRxObjectPtr(outline.get()));
    // With groups[3] empty the 10 has no fill to apply to, so the 70 and 80 set beforehand must
    // still be there at the end.
    manager->record.values[0] = 10;
    vectorizer().setSectionTransparencies(70, 80);
    drawUnderSection();

    EXPECT_EQ(polylineSizes(), (std::vector<std::size_t>{2, 4}));
    EXPECT_FALSE(bFillPass);
    EXPECT_EQ(vectorizer().sectionTransparencyWord(0), OdGsBaseVectorizer::sectionTransparency(70));
    EXPECT_EQ(vectorizer().sectionTransparencyWord(1), OdGsBaseVectorizer::sectionTransparency(80));
}

TEST_F(LiveSectionTest, InAnUpdateOnlyAPlainCutIsDrawnAndAnythingElseStopsTheWorkers)
{
    // The cut in groups[2] is present in both rows. Alone it is drawn; with an outline added
    // nothing is drawn, not even the cut, and the abort word goes to 1.
    struct Case {
        bool bOutline;
        bool bDrawn;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        // Sink and record are shared by the cases and start empty each time. The manager's call
        // lists are not cleared, which is why the checks read their last element.
        sink.calls.clear();
        for (auto& group : manager->record.groups)
            group.clear();
        manager->record.groups[2].append(OdRxObjectPtr(groupLine(2).get()));
        if (c.bOutline)
            manager->record.groups[0].append(OdRxObjectPtr(groupLine(4).get()));
        UpdateLevel outer;
        UpdateLevel inner;
        // The inner level is the current one and the outer encloses it. Both use the outer abort
        // word, so a stop requested at the inner level reaches the whole update.
        inner.lock.pEnclosing = &outer.lock;
        // The manager must receive the transforms of both levels combined: (5, 0, 0) and (0, 2, 0)
        // give the (5, 2, 0) checked below.
        outer.lock.coordinateSystem = OdGeMatrix3d::translation(OdGeVector3d(5, 0, 0));
        inner.lock.coordinateSystem = OdGeMatrix3d::translation(OdGeVector3d(0, 2, 0));
        inner.lock.pAbortWord = &outer.word;
        vectorizer().beginView();
        vectorizer().setCurrentUpdateState(&inner.state);
        vectorizer().setLiveSection(section.get(), false);
        vectorizer().display(false);
        vectorizer().setLiveSection(nullptr, false);
        vectorizer().setCurrentUpdateState(nullptr);
        vectorizer().endView();

        EXPECT_EQ(polylineSizes().size(), c.bDrawn ? 1u : 0u) << c.bOutline;
        EXPECT_EQ(outer.word.load(), c.bDrawn ? 0u : 1u);
        // Drawing the cut marks the lock records of both levels with owner id 1, not just the
        // current one. When the workers are stopped, neither gets an owner.
        EXPECT_EQ(inner.lock.ownerId, c.bDrawn ? 1u : 0u);
        EXPECT_EQ(outer.lock.ownerId, c.bDrawn ? 1u : 0u);
        // The manager is asked in both cases, because only its record shows whether the cut is
        // plain. The assertion guards back() against an empty list.
        ASSERT_FALSE(manager->transforms.empty());
        EXPECT_TRUE(manager->transforms.back().isEqualTo(OdGeMatrix3d::translation(OdGeVector3d(5, 2, 0))));
        EXPECT_TRUE(manager->flags.back());
    }
}

TEST_F(LiveSectionTest, DesignatedSectionIsLiveOnlyWhileItsTopLevelDrawableIsDrawn)
{
    // The chain runs from the drawable's id 3 to the designated section's id 9, which the context
    // opens as the section object.
    cut->m_id = testId(3);
    manager->designatedFor = testId(3);
    manager->designated = testId(9);
    context.drawables[testId(9)] = section.get();
    manager->record.groups[2].append(OdRxObjectPtr(groupLine(2).get()));

    vectorizer().beginView();
    vectorizer().display(false);   // live sections are off
    EXPECT_TRUE(manager->sections.empty());
    EXPECT_EQ(cut->draws, 1);

    // With the option on, display() finds the section by itself, without setLiveSection(). The
    // manager is asked once and cut->draws stays at 1, since the record now stands in for the
    // drawable.
    vectorizer().setOptions(OdGsBaseVectorizer::kOptionLiveSections);
    vectorizer().display(false);
    vectorizer().endView();
    ASSERT_EQ(manager->sections.size(), 1u);
    EXPECT_EQ(manager->sections[0], section.get());
    EXPECT_EQ(vectorizer().liveSection(), nullptr);
    EXPECT_EQ(cut->draws, 1);
    vectorizer().setOptions(0);
}

}  // namespace
