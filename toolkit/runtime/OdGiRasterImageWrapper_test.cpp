/*
 * Exercises the crop and source code views over small test images whose pixels, counters and
 * parameters can be inspected directly. The crop tests go from clamping through row sizes to the
 * copied bits, including ranges that overflow 32 bits and reads at the end of a source row. The
 * later tests cover forwarding, cloning, withSource and the casts. The last two register classes
 * in the static slots and must empty them again, because other tests expect the slots to be null.
 */
#include "runtime/OdGiRasterImageWrapper.h"

#include "runtime/OdError.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/testing/OdErrorCodeOf.h"
#include "runtime/testing/TestRasterImages.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One request and the rectangle the crop must report for it, on an image of 100 by 50 pixels.
struct CropCase {
    const char* name;
    OdUInt32 x, y, width, height;
    OdUInt32 wantX, wantY, wantWidth, wantHeight;
};
// The wrapping rows need the 64-bit sum: in 32 bits 10 + 0xFFFFFFFF is 9 and 10 + 0xFFFFFFF7 is 1,
// both inside the image, so the huge sizes would be kept. Starting past an edge moves the corner
// onto the edge and leaves a size of 0.
const CropCase kCrops[] = {
    {"inside", 10, 5, 20, 10, 10, 5, 20, 10},
    {"past the right and bottom edges", 90, 40, 20, 20, 90, 40, 10, 10},
    {"reaching the edges exactly", 90, 40, 10, 10, 90, 40, 10, 10},
    {"starting right of the image", 120, 10, 5, 5, 100, 10, 0, 5},
    {"starting below the image", 10, 60, 5, 5, 10, 50, 5, 0},
    {"width wrapping past 2^32", 10, 0, 0xFFFFFFFF, 1, 10, 0, 90, 1},
    {"height wrapping past 2^32", 0, 10, 1, 0xFFFFFFF7, 0, 10, 1, 40},
    {"whole image", 0, 0, 100, 50, 0, 0, 100, 50},
};

TEST(OdGiRasterImageCropWrapper, ClampsTheRectangleToTheImage)
{
    auto image = makeTestImage<TestRasterImage>(100u, 50u, 32u);
    for (const auto& c : kCrops) {
        SCOPED_TRACE(c.name);
        OdGiRasterImagePtr crop = image->crop(c.x, c.y, c.width, c.height);
        // x, y and original belong to the wrapper, not to the image interface, so the concrete
        // type is needed; the cast also shows that crop made a wrapper.
        auto* pCrop = dynamic_cast<OdGiRasterImageCropWrapper*>(crop.get());
        ASSERT_NE(pCrop, nullptr);
        EXPECT_EQ(pCrop->x(), c.wantX);
        EXPECT_EQ(pCrop->y(), c.wantY);
        EXPECT_EQ(crop->imageWidth(), c.wantWidth);
        EXPECT_EQ(crop->imageHeight(), c.wantHeight);
        EXPECT_EQ(crop->refCount(), 1);
        // The pointer from original is a temporary, so its reference is gone again before the
        // count after the loop is taken.
        EXPECT_EQ(pCrop->original().get(), image.get());
    }
    EXPECT_EQ(image->refCount(), 1);  // every crop let its image go
}

TEST(OdGiRasterImageCropWrapper, OnlyAWholeCropAddressesThePixels)
{
    auto image = makeTestImage<TestRasterImage>(100u, 50u, 32u);
    EXPECT_EQ(image->crop(0, 0, 100, 50)->pixelAddress(), image->pixelAddress());
    // The oversized request is cut to 100 by 50 and so counts as the whole image.
    EXPECT_EQ(image->crop(0, 0, 500, 500)->pixelAddress(), image->pixelAddress());
    EXPECT_EQ(image->crop(0, 0, 99, 50)->pixelAddress(), nullptr);
    // Starting at row 1 leaves 49 rows, so this is not the whole image although the height asked
    // for is.
    EXPECT_EQ(image->crop(0, 1, 100, 50)->pixelAddress(), nullptr);
}

// The wanted size depends on depth, alignment and crop width, but not on where the crop starts.
struct RowBytesCase {
    const char* name;
    OdUInt32 depth, alignment, cropWidth, want;
};
// The bits go up to whole bytes and then to the alignment: 10 pixels of 1 bit take 2 bytes, then
// 4; 9 pixels take 2 bytes; 5 pixels of 24 bits take 15 bytes, then 16. The empty row stays at 0
// and is not padded.
const RowBytesCase kRowBytes[] = {
    {"32 bits, 3 pixels", 32, 4, 3, 12},
    {"1 bit, 10 pixels, aligned to 4", 1, 4, 10, 4},
    {"1 bit, 8 pixels", 1, 1, 8, 1},
    {"1 bit, 9 pixels", 1, 1, 9, 2},
    {"24 bits, 5 pixels, aligned to 4", 24, 4, 5, 16},
    {"empty", 24, 4, 0, 0},
};

TEST(OdGiRasterImageCropWrapper, RowBytesAreTheCropsBitsRoundedToTheAlignment)
{
    for (const auto& c : kRowBytes) {
        SCOPED_TRACE(c.name);
        auto image = makeTestImage<TestRasterImage>(40u, 2u, c.depth, c.alignment);
        // The crop starts at x 3, and the widest one ends at pixel 13 of 40, so no width in the
        // table is cut by clamping.
        EXPECT_EQ(image->crop(3, 0, c.cropWidth, 2)->rowByteCount(), c.want);
    }
}

// A 1-bit crop copies the same pixels as the image holds at the crop's place,
// whatever the bit offset of its first pixel.
TEST(OdGiRasterImageCropWrapper, OneBitRowsAreShiftedToTheCropsFirstPixel)
{
    auto image = makeTestImage<TestRasterImage>(37u, 3u, 1u);
    // Positions 0 and 8 start on a byte and take the plain copy; the others need shifts of 3, 7,
    // 1, 4 and 5. From x 8 on, the 30 pixels asked for no longer fit: x 8 leaves 29 and x 29
    // leaves 8.
    for (OdUInt32 x : {0u, 3u, 7u, 8u, 9u, 20u, 29u}) {
        SCOPED_TRACE(x);
        OdGiRasterImagePtr crop = image->crop(x, 1, 30, 2);
        const OdUInt32 width = crop->imageWidth();
        const OdUInt32 rowBytes = crop->rowByteCount();
        // One byte more than two rows, filled with a marker that shows a write past the end.
        std::vector<OdUInt8> rows(rowBytes * 2 + 1, 0xEE);
        crop->copyRows(rows.data(), 0, 2);
        for (OdUInt32 row = 0; row < 2; ++row) {
            for (OdUInt32 i = 0; i < width; ++i) {
                // Pixel 0 is the top bit of its byte, so pixel 10 is found in byte 1 after a shift
                // right by 5. Only bits within the crop's width are compared, not the padding
                // behind them.
                const bool bit = (rows[row * rowBytes + i / 8] >> (7 - i % 8)) & 1;
                // The crop begins at image row 1, hence the row + 1 on the image's side.
                ASSERT_EQ(bit, image->bit(x + i, row + 1)) << "row " << row << " pixel " << i;
            }
        }
        EXPECT_EQ(rows.back(), 0xEE);  // nothing written past the rows asked for
    }
}

TEST(OdGiRasterImageCropWrapper, ByteAlignedRowsAreWholeBytesOfTheImage)
{
    auto image = makeTestImage<TestRasterImage>(32u, 2u, 1u);
    OdGiRasterImagePtr crop = image->crop(8, 0, 16, 2);
    std::vector<OdUInt8> rows(4);
    crop->copyRows(rows.data(), 0, 2);
    // The image's rows are 4 bytes long and the crop starts 8 bits in, so it takes bytes 1 and 2
    // of the first row and bytes 5 and 6 of the second.
    const std::vector<OdUInt8> want = {image->m_pixels[1], image->m_pixels[2], image->m_pixels[5],
                                       image->m_pixels[6]};
    EXPECT_EQ(rows, want);
    // A later first row starts at that row of the crop.
    crop->copyRows(rows.data(), 1, 1);
    // The row asked for lands at the start of the buffer, not at the place it has within the crop.
    EXPECT_EQ(rows[0], image->m_pixels[5]);
}

TEST(OdGiRasterImageCropWrapper, RowsPastTheCropAreRefused)
{
    auto image = makeTestImage<TestRasterImage>(10u, 10u, 8u);
    OdGiRasterImagePtr crop = image->crop(2, 2, 4, 4);
    // Room for five rows of 4 bytes, one more than the crop has, so that even a wrongly copied
    // fifth row would stay in the buffer and show up as a changed marker.
    std::vector<OdUInt8> rows(4 * 5, 0xEE);
    // One row too many, a start just past the end, and a sum that would wrap to 0 in 32 bits and
    // look valid.
    for (auto [first, count] : {std::pair{0u, 5u}, {4u, 1u}, {1u, 0xFFFFFFFFu}}) {
        EXPECT_EQ(odErrorCodeOf([&] { crop->copyRows(rows.data(), first, count); }), eInvalidIndex)
            << first << " + " << count;
    }
    // The refusal comes before any row is copied, so not even the valid rows of the first request
    // were written.
    EXPECT_EQ(rows, std::vector<OdUInt8>(20, 0xEE));
    crop->copyRows(rows.data(), 4, 0);  // no rows from the end on is fine
    image->crop(10, 0, 5, 5)->copyRows(rows.data(), 0, 5);  // an empty crop copies nothing
    EXPECT_EQ(rows, std::vector<OdUInt8>(20, 0xEE));
}

// The wrapped image's rows end at its own row size; a crop whose padded row is
// longer never reads past them.
TEST(OdGiRasterImageCropWrapper, AWideCropReadsNothingPastTheImagesRow)
{
    auto image = makeTestImage<TestRasterImage>(100u, 3u, 8u);
    OdGiRasterImagePtr crop = image->crop(10, 0, 0xFFFFFFFF, 3);
    ASSERT_EQ(crop->imageWidth(), 90u);
    std::vector<OdUInt8> rows(90 * 3);
    crop->copyRows(rows.data(), 0, 3);
    // Byte 89 of a crop row is byte 99 of the image row, the last one there is.
    for (OdUInt32 row = 0; row < 3; ++row)
        EXPECT_EQ(rows[row * 90 + 89], image->m_pixels[row * 100 + 99]);

    // One bit per pixel at a bit offset, with a row padded to 4 bytes that
    // reaches past the image's 2-byte rows.
    auto bits = makeTestImage<TestRasterImage>(13u, 2u, 1u);
    // The width is cut from 100 to 10, and starting at x 3 puts the copy on the shifting path.
    OdGiRasterImagePtr bitCrop = bits->crop(3, 0, 100, 2);
    auto* pCrop = static_cast<OdGiRasterImageCropWrapper*>(bitCrop.get());
    ASSERT_EQ(bitCrop->imageWidth(), 10u);
    std::vector<OdUInt8> bitRows(bitCrop->rowByteCount() * 2);
    bitCrop->copyRows(bitRows.data(), 0, 2);
    EXPECT_EQ(bitRows[0], OdUInt8(bits->m_pixels[0] << 3 | bits->m_pixels[1] >> 5));
    // The low three bits must be 0: the image's row ends with this byte, and bits taken from the
    // next byte would belong to the following row.
    EXPECT_EQ(bitRows[1], OdUInt8(bits->m_pixels[1] << 3));
    EXPECT_EQ(pCrop->x(), 3u);
}

TEST(OdGiRasterImageWrapper, EveryOtherOperationIsTheWrappedImages)
{
    // Only the transparency kind is announced as settable, which the parameter checks below depend
    // on.
    auto image = makeTestImage<TestParamRasterImage>(6u, 4u, 8u, OdUInt32(OdGiRasterImageParam::kTransparencyKind));
    image->m_transparencyKind = 5;
    OdGiRasterImagePtr crop = image->crop(1, 1, 2, 2);
    EXPECT_EQ(crop->bitDepth(), 8u);
    EXPECT_EQ(crop->paletteColorCount(), 2u);
    EXPECT_EQ(crop->color(3), 0x030303u);
    EXPECT_EQ(crop->paletteByteCount(), 8u);
    OdUInt8 palette[8] = {};
    crop->copyPalette(palette);
    EXPECT_EQ(palette[7], 0x5A);
    OdGiPixelFormatInfo info;
    EXPECT_EQ(&crop->format(info), &info);
    EXPECT_EQ(info.bitsPerPixel, 8);
    EXPECT_EQ(crop->rowAlignment(), 1u);
    EXPECT_EQ(crop->sourceCode(), 7);
    EXPECT_EQ(crop->transparencyKind(), 5);
    // Nonzero at first, so the zeros below show that the call wrote both values.
    double x = 1, y = 1;
    EXPECT_EQ(crop->resolution(x, y), 0u);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    // Parameters go to a wrapped parameter image.
    OdGiRasterImageParamPtr param = odCastToRasterParam(crop);
    ASSERT_FALSE(param.isNull());
    EXPECT_EQ(param->supportedParams(), OdUInt32(OdGiRasterImageParam::kTransparencyKind));
    param->setTransparencyKind(9);
    EXPECT_EQ(image->m_transparencyKind, 9);
    // The wrapper forwards the call without looking at supportedParams, so the code reaches the
    // image even though its bit is not announced.
    param->setSourceCode(12);
    EXPECT_EQ(image->m_sourceCode, 12);

    // Over a plain image nothing is supported and the setters do nothing.
    auto plain = makeTestImage<TestRasterImage>(6u, 4u, 8u);
    // The crop is a temporary; the parameter pointer holds the reference that keeps it alive for
    // the lines below.
    OdGiRasterImageParamPtr plainCrop = odCastToRasterParam(plain->crop(0, 0, 1, 1));
    EXPECT_EQ(plainCrop->supportedParams(), 0u);
    plainCrop->setTransparencyKind(9);
    plainCrop->setSourceCode(9);
    EXPECT_EQ(plain->m_transparencyKind, 2);
    EXPECT_EQ(plain->m_sourceCode, 7);
}

TEST(OdGiRasterImageSourceWrapper, ReportsAndKeepsItsOwnSourceCode)
{
    auto image = makeTestImage<TestRasterImage>(4u, 4u, 32u);
    OdGiRasterImagePtr wrapper = OdGiRasterImageSourceWrapper::createObject(image, 40);
    EXPECT_EQ(wrapper->sourceCode(), 40);
    EXPECT_EQ(wrapper->pixelAddress(), image->pixelAddress());
    EXPECT_EQ(wrapper->imageWidth(), 4u);
    OdGiRasterImageParamPtr param = odCastToRasterParam(wrapper);
    EXPECT_EQ(param->supportedParams(), OdUInt32(OdGiRasterImageParam::kSourceCode));
    // The new code stays in the wrapper, so the image goes on reporting 7.
    param->setSourceCode(41);
    EXPECT_EQ(wrapper->sourceCode(), 41);
    EXPECT_EQ(image->m_sourceCode, 7);

    auto paramImage = makeTestImage<TestParamRasterImage>(4u, 4u, 32u, OdUInt32(OdGiRasterImageParam::kTransparencyKind));
    OdGiRasterImageParamPtr over = odCastToRasterParam(OdGiRasterImageSourceWrapper::createObject(paramImage, 1));
    // The wrapper adds its own bit to the image's: 0x1 and 0x2 together give 0x3.
    EXPECT_EQ(over->supportedParams(), OdUInt32(OdGiRasterImageParam::kSourceCode | OdGiRasterImageParam::kTransparencyKind));
    // Unlike the source code, the transparency kind is not stored in the wrapper and goes through
    // to the image.
    over->setTransparencyKind(3);
    EXPECT_EQ(paramImage->m_transparencyKind, 3);
}

TEST(OdGiRasterImage, WithSource)
{
    auto plain = makeTestImage<TestRasterImage>(4u, 4u, 32u);
    EXPECT_EQ(plain->withSource(7).get(), plain.get());  // already reports 7
    EXPECT_EQ(plain->refCount(), 1);

    OdGiRasterImagePtr wrapped = plain->withSource(8);
    EXPECT_NE(wrapped.get(), plain.get());
    EXPECT_EQ(wrapped->sourceCode(), 8);
    EXPECT_EQ(plain->sourceCode(), 7);
    EXPECT_EQ(wrapped->pixelAddress(), plain->pixelAddress());
    EXPECT_EQ(plain->refCount(), 2);  // held by the wrapper

    // An image that announces the source code bit is changed in place, so the same object comes
    // back.
    auto settable = makeTestImage<TestParamRasterImage>(4u, 4u, 32u, OdUInt32(OdGiRasterImageParam::kSourceCode));
    EXPECT_EQ(settable->withSource(9).get(), settable.get());
    EXPECT_EQ(settable->sourceCode(), 9);

    // A parameter image without that bit is treated like a plain one and gets a wrapper, which
    // leaves its own code at 7.
    auto fixed = makeTestImage<TestParamRasterImage>(4u, 4u, 32u, OdUInt32(OdGiRasterImageParam::kTransparencyKind));
    OdGiRasterImagePtr fixedWrapped = fixed->withSource(9);
    EXPECT_NE(fixedWrapped.get(), fixed.get());
    EXPECT_EQ(fixedWrapped->sourceCode(), 9);
    EXPECT_EQ(fixed->sourceCode(), 7);
}

TEST(OdGiRasterImageWrapper, ClonesWrapAClone)
{
    auto image = makeTestImage<TestRasterImage>(10u, 10u, 8u);
    OdGiRasterImagePtr crop = image->crop(2, 3, 4, 5);
    OdRxObjectPtr copy = crop->clone();
    auto* pCopy = dynamic_cast<OdGiRasterImageCropWrapper*>(copy.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(copy->refCount(), 1);
    // The copy must hold an image of its own, not a second reference to the first one.
    EXPECT_NE(pCopy->original().get(), image.get());
    EXPECT_EQ(pCopy->original()->refCount(), 2);  // the copy and the line above
    EXPECT_EQ(pCopy->x(), 2u);
    EXPECT_EQ(pCopy->y(), 3u);
    EXPECT_EQ(pCopy->imageWidth(), 4u);
    EXPECT_EQ(pCopy->imageHeight(), 5u);

    // The image cannot be told its source code, so this is a wrapper and the clone below is one of
    // a wrapper.
    OdGiRasterImagePtr source = image->withSource(30);
    OdRxObjectPtr sourceCopy = source->clone();
    auto* pSourceCopy = dynamic_cast<OdGiRasterImageSourceWrapper*>(sourceCopy.get());
    ASSERT_NE(pSourceCopy, nullptr);
    EXPECT_EQ(pSourceCopy->sourceCode(), 30);
    EXPECT_NE(pSourceCopy->original().get(), image.get());
    EXPECT_TRUE(odCloneWrapped(nullptr).isNull());
}

TEST(OdGiRasterImageWrapper, ANullImageIsRefused)
{
    EXPECT_THROW(OdGiRasterImageCropWrapper::createObject(nullptr, 0, 0, 1, 1), OdError);
    // Here the exception comes from the base constructor, while the crop's createObject checks for
    // null itself.
    EXPECT_THROW(OdGiRasterImageSourceWrapper::createObject(nullptr, 1), OdError);
}

TEST(OdGiRasterImage, ClassAccessorsAndCasts)
{
    EXPECT_EQ(OdGiRasterImage::desc(), nullptr);
    EXPECT_EQ(OdGiRasterImageParam::desc(), nullptr);
    EXPECT_EQ(OdRxRasterServices::desc(), nullptr);
    EXPECT_EQ(odMetafileObjectDesc(), nullptr);
    double x = 3, y = 4;
    EXPECT_EQ(odDefaultResolution(x, y), 0u);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    auto plain = makeTestImage<TestRasterImage>(1u, 1u, 8u);
    auto settable = makeTestImage<TestParamRasterImage>(1u, 1u, 8u, 1u);
    // The parameter slot is still null, so these three casts are decided by the C++ type of the
    // object.
    EXPECT_TRUE(odCastToRasterParam(nullptr).isNull());
    EXPECT_TRUE(odCastToRasterParam(plain).isNull());
    EXPECT_EQ(odCastToRasterParam(settable).get(), settable.get());

    // Once the classes are registered the cast asks the object.
    OdGiRasterImage::g_pDesc = odrxRegisterClass(u"OdGiRasterImage", OdRxObject::desc(), nullptr);
    // Registered after the image class, because it names that class's description as its parent.
    OdGiRasterImageParam::g_pDesc = odrxRegisterClass(u"OdGiRasterImageParam", OdGiRasterImage::desc(), nullptr);
    EXPECT_EQ(settable->rxClass(), OdGiRasterImageParam::desc());
    EXPECT_EQ(odCastToRasterParam(settable).get(), settable.get());
    // The cast goes through queryExtension now, and a count of 1 shows that its reference was
    // passed on and not added twice.
    EXPECT_EQ(settable->refCount(), 1);
    EXPECT_TRUE(odCastToRasterParam(plain).isNull());
    EXPECT_EQ(settable->queryExtension(OdGiRasterImage::desc()).get(), settable.get());
    // Undone in reverse order, child before parent. The checks above are EXPECTs, so a failing one
    // still reaches this cleanup.
    odrxUnregisterClass(OdGiRasterImageParam::g_pDesc);
    odrxUnregisterClass(OdGiRasterImage::g_pDesc);
    // Unregistering is given the pointer by value as far as this test relies on it, so the slots
    // are emptied by hand.
    OdGiRasterImageParam::g_pDesc = nullptr;
    OdGiRasterImage::g_pDesc = nullptr;
}

TEST(OdGiRasterImage, AnUnregisteredParameterClassHidesNoOtherCast)
{
    auto settable = makeTestImage<TestParamRasterImage>(4u, 4u, 8u, 1u);
    OdGiRasterImagePtr crop = settable->crop(1, 1, 2, 2);
    // Only the image class is registered; the parameter slot stays null for the whole test.
    OdGiRasterImage::g_pDesc = odrxRegisterClass(u"OdGiRasterImage", OdRxObject::desc(), nullptr);
    // The C++ type decides the parameter cast; the image class answers as registered.
    EXPECT_EQ(settable->rxClass(), nullptr);
    EXPECT_EQ(odCastToRasterParam(settable).get(), settable.get());
    EXPECT_EQ(settable->queryExtension(OdGiRasterImage::desc()).get(), settable.get());
    // The wrapper inherits the same queryExtension, so it answers as the image below it does.
    EXPECT_EQ(crop->queryExtension(OdGiRasterImage::desc()).get(), crop.get());
    EXPECT_EQ(odCastToRasterParam(crop).get(), crop.get());
    // A null request must not match the parameter slot, which is null as well.
    EXPECT_TRUE(settable->queryExtension(nullptr).isNull());
    EXPECT_EQ(settable->refCount(), 2);  // the test and the crop
    odrxUnregisterClass(OdGiRasterImage::g_pDesc);
    OdGiRasterImage::g_pDesc = nullptr;
}

}  // namespace
