/*
 * Checks how device flags become context flags and when a sub-node display is passed on or
 * refused. The fixture supplies the device and the vectorizer, and recording nodes count their
 * displays, so a refused call shows as an unchanged count.
 */
#include "gs/cache/OdGsDisplayContext.h"

#include "gs/testing/GsVectorizerFixture.h"

#include <gtest/gtest.h>

namespace display_context_test {

struct DeviceCase {
    const char* name;
    OdUInt32 deviceFlags;
    OdUInt32 want;
};
// The last row sets all device bits and still wants 0x7, because the stop bit 0x8 has no source in
// the device's word.
const DeviceCase kDeviceCases[] = {
    {"nothing", 0, 0},
    {"0x8 without 0x10", 0x8, 0},
    {"0x10 without 0x8", 0x10, 0},
    {"0x8 and 0x10", 0x18, 0x1},
    {"0x4000", 0x4000, 0x2},
    {"0x4", 0x4, 0x4},
    {"all three and others", 0xFFFFFFFF, 0x7},
};

class DisplayContextTest : public GsVectorizerTest {};

TEST_F(DisplayContextTest, FlagsComeFromTheDeviceOfTheVectorizersView)
{
    for (const DeviceCase& c : kDeviceCases) {
        SCOPED_TRACE(c.name);
        // Must come before the context is made, since the constructor takes the flags.
        device->setFlags(c.deviceFlags);
        const OdGsDisplayContext context(vectorizer());
        EXPECT_EQ(context.flags(), c.want);
        EXPECT_EQ(&context.vectorizer(), &vectorizer());
        EXPECT_EQ(context.isFlag2(), (c.want & 0x2) != 0);
    }
}

TEST_F(DisplayContextTest, ViewWithoutDeviceGivesNoFlags)
{
    OdSmartPtr<OdGsViewImpl> pLone = OdGsBaseViewVectorizer::createObject();
    const OdGsDisplayContext context(static_cast<OdGsBaseViewVectorizer&>(*pLone));
    EXPECT_EQ(context.flags(), 0u);
}

// A node that tells which way it was displayed.
class SubNode : public RecordingNode {
public:
    using RecordingNode::RecordingNode;
    void displayInContext(OdGsDisplayContext& context, bool flag) override
    {
        // Noted before forwarding, so that the order of calls can be compared as well as their
        // number.
        flags.push_back(flag);
        RecordingNode::displayInContext(context, flag);
    }
    std::vector<bool> flags;
};

TEST_F(DisplayContextTest, SubnodesAreDisplayedUntilTheUserStopsThem)
{
    OdGsNodeImpl<SubNode> node(nullptr, nullptr, false);
    OdGsDisplayContext context(vectorizer());
    EXPECT_TRUE(context.displaySubnode(node, true));
    EXPECT_TRUE(context.displaySubnode(node, false));
    EXPECT_EQ(node.flags, (std::vector<bool>{true, false}));
    EXPECT_EQ(node.displays, 2);

    // The old flags are or-ed in because setFlags would otherwise drop the device bits.
    context.setFlags(context.flags() | OdGsDisplayContext::kStopSubnodes);
    EXPECT_FALSE(context.displaySubnode(node, true));
    EXPECT_EQ(node.flags.size(), 2u);
    EXPECT_EQ(node.displays, 2);
}

TEST_F(DisplayContextTest, BaseContextDisplaysNothing)
{
    // The base's constructor is protected, so a derived class is needed to make one.
    class Plain : public OdGsBaseContext {};
    OdGsNodeImpl<SubNode> node(nullptr, nullptr, false);
    Plain context;
    EXPECT_FALSE(context.displaySubnode(node, true));
    EXPECT_FALSE(context.isFlag2());
    EXPECT_EQ(node.displays, 0);
}

}  // namespace display_context_test
