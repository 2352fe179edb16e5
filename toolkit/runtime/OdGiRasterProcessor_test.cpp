/*
 * Checks the hand-over to the processor with a fake extension in place of the real module. The
 * first test walks through the refusals, without services and then without an extension. The
 * second registers two classes, attaches a recording processor to one of them and compares what it
 * received with what was passed. Class descriptors are static and outlive a test, so the second
 * test has to undo its registrations before it ends.
 */
#include "runtime/OdGiRasterProcessor.h"

#include "runtime/OdError.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/testing/FakeSystemServices.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

// An image class of its own, so that an extension can be registered on it.
class ProcessedImage : public TestRasterImage {
    OD_RX_DECLARE_CLASS(ProcessedImage)
    using TestRasterImage::TestRasterImage;
};
OD_RX_DEFINE_CLASS(ProcessedImage, TestRasterImage)

// Records what it was given and answers a new 1 x 1 image.
class RecordingProcessor : public OdGiRasterProcessor {
public:
    // Stores the arguments in parameter order, so that a test can compare them position by
    // position after the call.
    void convert(OdGiRasterImagePtr& result, const OdGiRasterImage* pImage, OdUInt32 flag, double brightness,
                 double contrast, double fade, OdUInt32 value1, OdUInt32 value2, OdUInt32 value3, OdUInt32 value4,
                 OdUInt32 value5, OdUInt32 value6) override
    {
        m_pImage = pImage;
        m_flag = flag;
        m_doubles[0] = brightness;
        m_doubles[1] = contrast;
        m_doubles[2] = fade;
        const OdUInt32 values[] = {value1, value2, value3, value4, value5, value6};
        std::copy(std::begin(values), std::end(values), m_values);
        // The 1 x 1 size differs from the 2 x 2 inputs, which lets a test tell this answer from
        // the image passed in.
        result = makeTestImage<TestRasterImage>(1u, 1u, 32u).get();
    }
    const OdGiRasterImage* m_pImage = nullptr;
    OdUInt32 m_flag = 0;
    double m_doubles[3] = {};
    OdUInt32 m_values[6] = {};
};

OdResult codeOfCall(const OdGiRasterImage* pImage, OdGiRasterImagePtr& result)
{
    // The arguments are arbitrary, as the callers of this helper look only at the error code and
    // at result.
    return odErrorCodeOf([&] { odGiRasterProcessorCall(pImage, result, 1, 0.5, 0.25, 0.125, 1, 2, 3, 4, 5, 6); });
}

TEST(OdGiRasterProcessor, WithoutTheModuleNoImageConverts)
{
    auto image = makeTestImage<ProcessedImage>(2u, 2u, 32u);
    OdGiRasterImagePtr result;
    EXPECT_EQ(codeOfCall(image, result), eNotInitializedYet);  // no services to load it through
    FakeSystemServices services;
    // With services present the call gets past loading and fails at the extension lookup instead.
    EXPECT_EQ(codeOfCall(image, result), eNotThatKindOfClass);
    EXPECT_TRUE(result.isNull());
}

TEST(OdGiRasterProcessor, TheImagesExtensionGetsTheValuesUnchanged)
{
    FakeSystemServices services;
    OdGiRasterProcessor::g_pDesc = odrxRegisterClass(u"OdGiRasterProcessor", OdRxObject::desc(), nullptr);
    ProcessedImage::g_pDesc = odrxRegisterClass(u"ProcessedImage", OdRxObject::desc(), nullptr);
    // The class refers to this local object once it is added, so it must be removed again before
    // the test returns.
    OdStaticRxObject<RecordingProcessor> processor;
    ProcessedImage::desc()->addExtension(OdGiRasterProcessor::desc(), &processor);

    auto image = makeTestImage<ProcessedImage>(2u, 2u, 32u);
    OdGiRasterImagePtr result;
    // Different values in neighbouring places reveal swapped arguments. 1e300 would not survive a
    // pass through float, nor 0xFFFFFFFF one through a narrower integer.
    odGiRasterProcessorCall(image, result, 0xABCD, 0.5, -0.25, 1e300, 1, 2, 0xFFFFFFFF, 4, 5, 6);
    EXPECT_EQ(processor.m_pImage, image.get());
    EXPECT_EQ(processor.m_flag, 0xABCDu);
    EXPECT_EQ(processor.m_doubles[0], 0.5);
    EXPECT_EQ(processor.m_doubles[1], -0.25);
    EXPECT_EQ(processor.m_doubles[2], 1e300);
    const OdUInt32 want[] = {1, 2, 0xFFFFFFFF, 4, 5, 6};
    EXPECT_TRUE(std::equal(std::begin(want), std::end(want), processor.m_values));
    ASSERT_FALSE(result.isNull());
    EXPECT_EQ(result->imageWidth(), 1u);

    // An image of a class without the extension is still refused.
    auto other = makeTestImage<TestRasterImage>(2u, 2u, 32u);
    EXPECT_EQ(codeOfCall(other, result), eNotThatKindOfClass);

    // Undone in reverse: the extension goes while both descriptors still exist, then the classes,
    // and last the static pointers, which would otherwise point to unregistered classes.
    ProcessedImage::desc()->removeExtension(OdGiRasterProcessor::desc());
    odrxUnregisterClass(ProcessedImage::g_pDesc);
    odrxUnregisterClass(OdGiRasterProcessor::g_pDesc);
    ProcessedImage::g_pDesc = nullptr;
    OdGiRasterProcessor::g_pDesc = nullptr;
}

}  // namespace
