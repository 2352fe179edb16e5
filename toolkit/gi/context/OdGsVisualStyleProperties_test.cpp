/*
 * Tests visual style property objects with a drawable that counts its reads, a context that opens
 * drawables from a map, and a view that supplies that context. The fixture registers the classes
 * before it creates the property object and releases the object before unregistering them. The
 * tests follow update through its flag check, its comparison and the replacing or dropping of the
 * cache, then check the copy's lifetime and the error codes.
 */
#include "gi/context/OdGsVisualStyleProperties.h"

#include "gi/context/OdGsView.h"
#include "gi/testing/RenderTraitsClassesFixture.h"
#include "gi/testing/TestGiContext.h"
#include "gi/testing/VisualStyleClassesFixture.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A visual style drawable: writes its style into visual-style traits; persistent
// when it has an id.
class StyleDrawable : public OdGiDrawable {
public:
    // Persistence follows m_id, so a test makes the drawable persistent just by setting an id.
    bool isPersistent() const override { return m_id != nullptr; }
    OdDbStub* id() const override { return m_id; }
    void setGsNode(OdGsCache*) override {}
    OdGsCache* gsNode() const override { return nullptr; }
    const void* identity() const override { return this; }

    OdDbStub* m_id = nullptr;
    OdGiVisualStyleDataContainer style;
    mutable int reads = 0;

protected:
    OdUInt32 applyTraitsImpl(OdGiDrawableTraits* pTraits) const override
    {
        // Counts the reads update makes only to compare as well as those that fill the cache.
        ++reads;
        if (auto* pStyleTraits = dynamic_cast<OdGiVisualStyleTraitsImpl*>(pTraits))
            pStyleTraits->setVisualStyleObject(style);
        return 0;
    }
    bool drawWorldImpl(OdGiWorldDraw*) const override { return true; }
    void drawViewportImpl(OdGiViewportDraw*) const override {}
};

class OpeningContext : public TestGiContext {
public:
    OdGiDrawablePtr openDrawable(OdDbStub* id) const override
    {
        // An unknown id opens nothing, which styleChanged takes as a change.
        auto it = drawables.find(id);
        return it == drawables.end() ? OdGiDrawablePtr() : OdGiDrawablePtr(it->second);
    }
    std::map<OdDbStub*, OdGiDrawable*> drawables;
};

// A view that answers only its graphics context.
class ContextView : public OdGsView {
public:
    OdGiContext* userGiContext() const override { return pContext; }
    OdInt32 mode() const override { return 0; }
    void hide() override {}
    void show() override {}
    bool isVisible() const override { return true; }
    void rangeCorners(OdGePoint2d&, OdGePoint2d&) const override {}
    double rangeMeasure() const override { return 1.0; }
    double scaleValue() const override { return 1.0; }
    OdGiContext* pContext = nullptr;
};

OdDbStub* styleId(std::uintptr_t n)
{
    // Makes distinct fake ids that serve only as map keys: 1 gives address 16. Zero would give
    // null, and so a drawable that is not persistent.
    return reinterpret_cast<OdDbStub*>(n * 16);
}

class VisualStylePropertiesTest : public RenderTraitsClassesFixture {
protected:
    void SetUp() override
    {
        RenderTraitsClassesFixture::SetUp();
        m_styles.SetUp();
        OdGsProperties::rxInit();
        props = OdRxObjectImpl<OdGsVisualStyleProperties>::createObject();
        // update takes its opening context from the view, so without this the held drawable could
        // not be opened for comparison.
        view.pContext = &context;
    }
    void TearDown() override
    {
        props.release();
        OdGsProperties::rxUninit();
        m_styles.TearDown();
        RenderTraitsClassesFixture::TearDown();
    }
    // A second fixture held as a member: the using declarations make its protected SetUp and
    // TearDown callable, and the empty TestBody makes the class concrete.
    class Styles : public VisualStyleClassesFixture {
    public:
        using VisualStyleClassesFixture::SetUp;
        using VisualStyleClassesFixture::TearDown;
        void TestBody() override {}
    } m_styles;

    OdStaticRxObject<OpeningContext> context;
    OdStaticRxObject<ContextView> view;
    OdSmartPtr<OdGsVisualStyleProperties> props;
};

TEST_F(VisualStylePropertiesTest, UpdateWithoutTheVisualStyleBitChangesNothing)
{
    OdStaticRxObject<StyleDrawable> a, b;
    props->update(&a, &view, 0x4);
    const OdGiVisualStyle* pCached = props->cachedVisualStyle();
    ASSERT_NE(pCached, nullptr);
    // 0x3 lacks bit 0x4, so update returns before it compares or records b.
    props->update(&b, &view, 0x3);
    EXPECT_EQ(props->cachedVisualStyle(), pCached);
    EXPECT_FALSE(props->isDifferentDrawable(&a));
}

TEST_F(VisualStylePropertiesTest, UnchangedDrawableKeepsTheCache)
{
    OdStaticRxObject<StyleDrawable> a;
    a.m_id = styleId(1);
    // The comparison opens the drawable by id. Without this entry it would fail to open, and the
    // second update would replace the cache.
    context.drawables[a.m_id] = &a;
    props->update(&a, &view, 0x4);
    const OdGiVisualStyle* pCached = props->cachedVisualStyle();
    ASSERT_NE(pCached, nullptr);
    // Nothing was held before the first update, so there was no comparison read.
    EXPECT_EQ(a.reads, 1);
    props->update(&a, &view, 0x4);
    EXPECT_EQ(props->cachedVisualStyle(), pCached);
    EXPECT_EQ(a.reads, 2);   // read once more, only to compare
    EXPECT_EQ(props->underlyingDrawableId(), a.m_id);

    ASSERT_TRUE(a.style.setTrait(4, 0.25, 2));
    // The comparison now finds a difference, so this update reads twice, once to compare and once
    // to fill the cache, taking reads from 2 to 4.
    props->update(&a, &view, 0x4);
    ASSERT_NE(props->cachedVisualStyle(), nullptr);
    EXPECT_TRUE(*props->cachedVisualStyle() == a.style);
}

TEST_F(VisualStylePropertiesTest, NullDrawableDropsTheCache)
{
    OdStaticRxObject<StyleDrawable> a;
    props->update(&a, &view, 0x4);
    // Null differs from the held address, so the cache is dropped before the drawable is
    // forgotten.
    props->update(nullptr, &view, 0x4);
    EXPECT_EQ(props->cachedVisualStyle(), nullptr);
    EXPECT_FALSE(props->hasUnderlyingDrawable());
    EXPECT_TRUE(props->underlyingDrawable().isNull());
}

TEST_F(VisualStylePropertiesTest, PropertiesForTypeAnswersItselfForVisualStyles)
{
    EXPECT_EQ(props->propertiesForType(4).get(), props.get());
    // The type is matched by equality, not as a mask: 5 contains bit 4 and still gets null.
    for (OdInt32 type : {0, 2, 3, 5})
        EXPECT_TRUE(props->propertiesForType(type).isNull()) << type;
    EXPECT_EQ(props->propertiesType(), 4);
}

TEST_F(VisualStylePropertiesTest, ClearingTheDrawableKeepsItsValue)
{
    OdStaticRxObject<StyleDrawable> a;
    EXPECT_EQ(props->drawableValue(), -1);
    props->setUnderlyingDrawable(&a, &context);
    const std::intptr_t value = props->drawableValue();
    EXPECT_EQ(value, reinterpret_cast<std::intptr_t>(a.identity()));
    props->setUnderlyingDrawable(nullptr, nullptr);
    EXPECT_EQ(props->drawableValue(), value);
    EXPECT_FALSE(props->hasUnderlyingDrawable());
}

TEST_F(VisualStylePropertiesTest, TheCachedStyleOutlivesTheDrawable)
{
    {
        // The inner scope destroys the drawable while props keeps its uncounted pointer, so only
        // the cached copy may be used afterwards.
        OdStaticRxObject<StyleDrawable> a;
        ASSERT_TRUE(a.style.setTrait(4, 0.5, 2));
        props->update(&a, &view, 0x4);
    }
    ASSERT_NE(props->cachedVisualStyle(), nullptr);
    EXPECT_EQ(props->cachedVisualStyle()->trait(4)->asDouble(), 0.5);
}

TEST_F(VisualStylePropertiesTest, AnUnregisteredTraitsClassIsReported)
{
    OdStaticRxObject<StyleDrawable> a;
    // readStyle creates a traits object of this class, so update fails there. The class is
    // registered again below for the tests and teardown that follow.
    OdGiVisualStyleTraitsImpl::rxUninit();
    EXPECT_EQ(odErrorCodeOf([&] { props->update(&a, &view, 0x4); }), eNotInitializedYet);
    OdGiVisualStyleTraitsImpl::rxInit();
}

TEST_F(VisualStylePropertiesTest, ClassesRegisterOnce)
{
    // The second rxInit throws at its first registration, before any rollback applies, so the
    // classes stay usable for the create call below.
    EXPECT_EQ(odErrorCodeOf([] { OdGsProperties::rxInit(); }), eExtendedError);
    // The object from create is a temporary; made takes its own reference before that temporary
    // goes.
    OdSmartPtr<OdGsVisualStyleProperties> made =
        OdGsVisualStyleProperties::castOrThrow(OdGsVisualStyleProperties::desc()->create().get());
    EXPECT_TRUE(made);
    OdGsProperties::rxUninit();
    EXPECT_EQ(odErrorCodeOf([] { OdGsProperties::rxUninit(); }), eNotInitializedYet);
    // Restores the registration that TearDown will undo; otherwise its rxUninit would throw.
    OdGsProperties::rxInit();
}

}  // namespace
