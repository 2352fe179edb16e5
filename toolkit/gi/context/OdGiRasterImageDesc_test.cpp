/*
 * Checks the pixel-less descriptor and the BGRA32 buffer image, first on their own and then
 * through the operations they share: crop, withSource, clone and class casts. Reference counts are
 * checked along the way, because wrappers hold on to the image they were made from. Borrowed
 * buffers are declared before the images that point into them, so they live longer. The cast test
 * registers the raster classes inside nested scopes, and each scope must take its registrations
 * away again for the next step to start from nothing.
 */
#include "gi/context/OdGiRasterImageBGRA32.h"
#include "gi/context/OdGiRasterImageDesc.h"

#include "runtime/OdError.h"
#include "runtime/OdGiRasterImageWrapper.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRegistration.h"
#include "runtime/testing/OdErrorCodeOf.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

typedef OdSmartPtr<OdGiRasterImageDesc> DescPtr;

// Gives a heap object with a count of 1, held by the returned pointer alone. Tests that compare
// counts start from that.
DescPtr newDesc()
{
    return OdRxObjectImpl<OdGiRasterImageDesc>::createObject();
}

// Red from the lowest byte of an entry, alpha from the highest.
OdGiPixelFormatInfo bytewiseRgba()
{
    OdGiPixelFormatInfo f;
    f.redOffset = 0;
    f.numRedBits = 8;
    f.greenOffset = 8;
    f.numGreenBits = 8;
    f.blueOffset = 16;
    f.numBlueBits = 8;
    f.alphaOffset = 24;
    f.numAlphaBits = 8;
    f.bitsPerPixel = 32;
    return f;
}

TEST(OdGiRasterImageDesc, ANewDescriptorDescribesNothing)
{
    DescPtr pDesc = newDesc();
    EXPECT_EQ(pDesc->refCount(), 1);
    EXPECT_EQ(pDesc->imageWidth(), 0u);
    EXPECT_EQ(pDesc->imageHeight(), 0u);
    EXPECT_EQ(pDesc->bitDepth(), 0u);
    EXPECT_EQ(pDesc->rowAlignment(), 1u);
    EXPECT_EQ(pDesc->paletteByteCount(), 0u);
    EXPECT_EQ(pDesc->paletteColorCount(), 0u);
    EXPECT_EQ(pDesc->sourceCode(), -1);
    EXPECT_EQ(pDesc->transparencyKind(), -1);
    EXPECT_EQ(pDesc->rowByteCount(), 0u);
    EXPECT_EQ(pDesc->pixelAddress(), nullptr);
    EXPECT_EQ(pDesc->reservedValue(), -1);
    EXPECT_EQ(pDesc->reservedFlag(), 0u);
    // Bit 1 is the source code and bit 2 the transparency kind. The BGRA32 image reports just the
    // 2.
    EXPECT_EQ(pDesc->supportedParams(), 3u);
    // The starting 5.0 values show that the call writes both outputs even when there is no
    // resolution.
    double x = 5.0, y = 5.0;
    EXPECT_EQ(pDesc->resolution(x, y), 0u);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST(OdGiRasterImageDesc, APaletteEntryIsDecodedByThePixelFormat)
{
    DescPtr pDesc = newDesc();
    const OdUInt8 palette[8] = {0x11, 0x22, 0x33, 0x44, 0xA0, 0xB0, 0xC0, 0xD0};
    pDesc->setPixelFormat(bytewiseRgba());
    pDesc->setPalette(8, palette, false);
    EXPECT_EQ(pDesc->paletteColorCount(), 2u);
    // The four bytes read little-endian as 0x44332211. This format has red lowest and alpha
    // highest, just like the result, so the value comes out unchanged.
    EXPECT_EQ(pDesc->color(0), 0x44332211u);
    EXPECT_EQ(pDesc->color(1), 0xD0C0B0A0u);

    // Swapped red and blue and a 5-bit green: each channel is masked to its width.
    OdGiPixelFormatInfo f = bytewiseRgba();
    f.redOffset = 16;
    f.blueOffset = 0;
    f.numGreenBits = 5;
    pDesc->setPixelFormat(f);
    // From 0x44332211, red at bit 16 is 0x33, green is 0x22 & 0x1F = 0x02, blue at bit 0 is 0x11
    // and alpha stays 0x44. Packed with red lowest, that makes 0x44110233.
    EXPECT_EQ(pDesc->color(0), 0x44110233u);
}

TEST(OdGiRasterImageDesc, AShortLastEntryReadsNothingPastThePalette)
{
    // Three 24-bit entries in 9 bytes: the last entry's fourth byte lies beyond.
    DescPtr pDesc = newDesc();
    std::vector<OdUInt8> palette = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    OdGiPixelFormatInfo f = bytewiseRgba();
    f.bitsPerPixel = 24;
    pDesc->setPixelFormat(f);
    // The descriptor takes a heap copy of exactly 9 bytes, so a memory checker would notice a read
    // of a tenth.
    pDesc->setPalette(OdUInt32(palette.size()), palette.data(), true);
    ASSERT_EQ(pDesc->paletteColorCount(), 3u);
    // Entry 2 starts at byte 2 * 24 / 8 = 6 and finds 7, 8 and 9. The format still asks for alpha
    // at bit 24, where the absent byte reads as 0.
    EXPECT_EQ(pDesc->color(2), 0x00090807u);
}

TEST(OdGiRasterImageDesc, ColoursPastThePaletteAreRefused)
{
    DescPtr pDesc = newDesc();
    const OdUInt8 palette[16] = {};
    pDesc->setPixelFormat(bytewiseRgba());
    pDesc->setPalette(16, palette, false);
    ASSERT_EQ(pDesc->paletteColorCount(), 4u);
    // Index 4 is the first one refused, and the largest index checks that no offset computed from
    // it can wrap back into the palette.
    EXPECT_EQ(odErrorCodeOf([&] { pDesc->color(4); }), eInvalidIndex);
    EXPECT_EQ(odErrorCodeOf([&] { pDesc->color(0xFFFFFFFF); }), eInvalidIndex);
    // Without bits per pixel there are no colours at all.
    pDesc->setPixelFormat(OdGiPixelFormatInfo());
    // The 16 palette bytes are still there, but the colour count is now 0, so even index 0 is out
    // of range.
    EXPECT_EQ(odErrorCodeOf([&] { pDesc->color(0); }), eInvalidIndex);
}

TEST(OdGiRasterImageDesc, ACloneOwnsItsOwnCopyOfAnOwnedPalette)
{
    std::vector<OdUInt8> palette(16);
    // Each byte tells its position: byte 5 holds 15 and byte 15 holds 45, which the clone is
    // checked against below.
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette[i] = OdUInt8(i * 3);
    DescPtr pFirst = newDesc();
    pFirst->setImageSize(7, 9);
    pFirst->setBitDepth(8);
    pFirst->setPixelFormat(bytewiseRgba());
    pFirst->setRowAlignment(4);
    pFirst->setResolution(2, 300.0, 150.0);
    pFirst->setSourceCode(6);
    pFirst->setTransparencyKind(1);
    pFirst->setPalette(16, palette.data(), true);
    palette.assign(16, 0xEE);  // the descriptor's copy does not follow the caller's bytes

    // The reference moves from the returned pointer to this one: detach gives it up without
    // releasing, and attaching takes it without adding. The count of 1 checked below depends on
    // that pairing.
    OdSmartPtr<OdGiRasterImageDesc> pClone(static_cast<OdGiRasterImageDesc*>(pFirst->clone().detach()),
                                           kOdRxObjAttach);
    // The original goes away, and its palette with it, before the clone is read. A clone that
    // merely shared the bytes would now read freed memory.
    pFirst.release();
    ASSERT_FALSE(pClone.isNull());
    EXPECT_EQ(pClone->refCount(), 1);
    EXPECT_TRUE(pClone->ownsPalette());
    EXPECT_EQ(pClone->paletteByteCount(), 16u);
    std::vector<OdUInt8> copied(16);
    pClone->copyPalette(copied.data());
    EXPECT_EQ(copied[5], 15);
    EXPECT_EQ(copied[15], 45);
    EXPECT_EQ(pClone->imageWidth(), 7u);
    EXPECT_EQ(pClone->imageHeight(), 9u);
    EXPECT_EQ(pClone->bitDepth(), 8u);
    EXPECT_EQ(pClone->rowAlignment(), 4u);
    EXPECT_EQ(pClone->sourceCode(), 6);
    EXPECT_EQ(pClone->transparencyKind(), 1);
    double x = 0.0, y = 0.0;
    EXPECT_EQ(pClone->resolution(x, y), 2u);
    EXPECT_EQ(x, 300.0);
    EXPECT_EQ(y, 150.0);
}

TEST(OdGiRasterImageDesc, ABorrowedPaletteKeepsItsExactSizeAndIsNotFreed)
{
    // 17 bytes: a byte count of the form 4k + 1 that an ownership bit would eat.
    std::vector<OdUInt8> palette(17, 0x5A);
    {
        DescPtr pDesc = newDesc();
        pDesc->setPalette(17, palette.data(), false);
        EXPECT_FALSE(pDesc->ownsPalette());
        EXPECT_EQ(pDesc->paletteByteCount(), 17u);
        // The clone borrows the same vector. Both descriptors are destroyed at the end of this
        // block, so a wrong free by either would happen before the last check.
        OdRxObjectPtr pClone = pDesc->clone();
        EXPECT_EQ(static_cast<OdGiRasterImage*>(pClone.get())->paletteByteCount(), 17u);
    }
    // Still the caller's: ASan reports a free of a vector's storage or a use after it.
    EXPECT_EQ(palette[16], 0x5A);
}

TEST(OdGiRasterImageBGRA32, AnswersForTheCallersBuffer)
{
    // Three rows of three 4-byte pixels, 36 bytes in all, each holding its own index so that a
    // copied byte tells where it came from.
    std::vector<OdUInt8> pixels(3 * 3 * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = OdUInt8(i);
    OdGiImageBGRA32 image;
    image.pixels = pixels.data();
    image.width = 3;
    image.height = 3;
    OdGiRasterImagePtr pImage = OdGiRasterImageBGRA32::createObject(&image, 1);
    EXPECT_EQ(pImage->refCount(), 1);
    EXPECT_EQ(pImage->imageWidth(), 3u);
    EXPECT_EQ(pImage->imageHeight(), 3u);
    EXPECT_EQ(pImage->bitDepth(), 32u);
    EXPECT_EQ(pImage->rowByteCount(), 12u);
    EXPECT_EQ(pImage->rowAlignment(), 4u);
    EXPECT_EQ(pImage->sourceCode(), 11);
    EXPECT_EQ(pImage->transparencyKind(), 1);
    EXPECT_EQ(pImage->paletteColorCount(), 0u);
    // There is no palette, yet the call gives a fixed value instead of throwing as the descriptor
    // does.
    EXPECT_EQ(pImage->color(0), 0xFF000000u);
    EXPECT_EQ(pImage->pixelAddress(), pixels.data());
    OdGiPixelFormatInfo f;
    pImage->format(f);
    EXPECT_EQ(f.redOffset, 16);
    EXPECT_EQ(f.greenOffset, 8);
    EXPECT_EQ(f.blueOffset, 0);
    EXPECT_EQ(f.alphaOffset, 24);
    EXPECT_EQ(f.bitsPerPixel, 32);

    std::vector<OdUInt8> rows(24, 0);
    // A row is 12 bytes, so rows 1 and 2 are bytes 12 to 35, and they fill the 24-byte buffer
    // exactly.
    pImage->copyRows(rows.data(), 1, 2);
    EXPECT_EQ(rows.front(), 12);
    EXPECT_EQ(rows.back(), 35);
}

TEST(OdGiRasterImageBGRA32, RowsPastTheHeightAreRefusedBeforeAnythingIsWritten)
{
    std::vector<OdUInt8> pixels(3 * 3 * 4, 0x77);
    OdGiImageBGRA32 image;
    image.pixels = pixels.data();
    image.width = 3;
    image.height = 3;
    OdGiRasterImagePtr pImage = OdGiRasterImageBGRA32::createObject(&image, 2);
    std::vector<OdUInt8> rows(24, 0);
    // Rows 2 and 3 are asked for, but the last row is 2. Row 2 exists, so the untouched buffer
    // below shows that no partial copy is made.
    EXPECT_EQ(odErrorCodeOf([&] { pImage->copyRows(rows.data(), 2, 2); }), eInvalidIndex);
    // In 32 bits, 0xFFFFFFFF + 2 is 1, which would look like a valid range in a height of 3.
    EXPECT_EQ(odErrorCodeOf([&] { pImage->copyRows(rows.data(), 0xFFFFFFFF, 2); }), eInvalidIndex);
    EXPECT_EQ(rows, std::vector<OdUInt8>(24, 0));
}

TEST(OdGiRasterImageBGRA32, OnlyTheTransparencyKindCanBeSetAndAClonesharesThePixels)
{
    // An empty record is enough here, since no pixels are read.
    OdGiImageBGRA32 image;
    OdGiRasterImagePtr pImage = OdGiRasterImageBGRA32::createObject(&image, 0);
    OdGiRasterImageParamPtr pParam = odCastToRasterParam(pImage.get());
    ASSERT_FALSE(pParam.isNull());
    EXPECT_EQ(pParam->supportedParams(), 2u);
    // Ignored without an error. The source code checked below is still 11, so a caller has to ask
    // supportedParams to learn whether the value was taken.
    pParam->setSourceCode(3);
    pParam->setTransparencyKind(5);
    EXPECT_EQ(pImage->sourceCode(), 11);
    EXPECT_EQ(pImage->transparencyKind(), 5);
    OdRxObjectPtr pClone = pImage->clone();
    const auto* pCloned = static_cast<const OdGiRasterImage*>(pClone.get());
    EXPECT_EQ(pClone->refCount(), 1);
    EXPECT_EQ(pCloned->transparencyKind(), 5);
    image.width = 8;  // shared, not copied
    EXPECT_EQ(pCloned->imageWidth(), 8u);
}

TEST(OdGiRasterImages, CopyingIntoAnImageOrRowsOutOfADescriptorIsNotSupported)
{
    DescPtr pDesc = newDesc();
    OdGiImageBGRA32 image;
    OdGiRasterImagePtr pImage = OdGiRasterImageBGRA32::createObject(&image, 0);
    OdUInt8 buffer[4] = {};
    // One row is requested although the descriptor has no rows: the refusal comes whatever the
    // range, and the buffer is not touched.
    EXPECT_EQ(odErrorCodeOf([&] { pDesc->copyRows(buffer, 0, 1); }), eNotApplicable);
    EXPECT_EQ(odErrorCodeOf([&] { pDesc->copyFrom(pImage.get()); }), eNotApplicable);
    EXPECT_EQ(odErrorCodeOf([&] { pImage->copyFrom(pDesc.get()); }), eNotApplicable);
}

// The shared image operations, as the two image classes take them.

// A 100 x 50 BGRA32 image whose every byte differs from its neighbours.
class Bgra32Image {
public:
    Bgra32Image() : pixels(std::size_t(kWidth) * kHeight * 4)
    {
        // Adjacent bytes differ by 7, adjacent pixels by 28 and bytes one row apart by 400 * 7 mod
        // 256 = 240, so a copy that is off by a pixel or a row does not match.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = OdUInt8(i * 7 + 3);
        record.pixels = pixels.data();
        record.width = kWidth;
        record.height = kHeight;
        pImage = OdGiRasterImageBGRA32::createObject(&record, 0);
    }
    static constexpr OdUInt32 kWidth = 100;
    static constexpr OdUInt32 kHeight = 50;
    // The image keeps a pointer to the record, and the record one to these bytes. Members are
    // destroyed in reverse order, so pImage goes first. A copy of this helper would still point
    // into the one it was copied from.
    std::vector<OdUInt8> pixels;
    OdGiImageBGRA32 record;
    OdGiRasterImagePtr pImage;
};

// Throws when the image is not a crop, so a wrong type fails the test instead of dereferencing
// null. The reference owns nothing: the caller must keep the image alive while using it.
const OdGiRasterImageCropWrapper& asCrop(const OdGiRasterImagePtr& pImage)
{
    const auto* pCrop = dynamic_cast<const OdGiRasterImageCropWrapper*>(pImage.get());
    if (!pCrop)
        throw OdError(eNotThatKindOfClass);
    return *pCrop;
}

// The first four numbers are the rectangle asked for, the other four the rectangle the crop must
// report after clamping.
struct Bgra32CropCase {
    const char* name;
    OdUInt32 x, y, width, height;
    OdUInt32 wantX, wantY, wantWidth, wantHeight;
};
// The start is clamped first, then the size to what is left: x 90 with width 20 leaves 10 of 100,
// and x 120 becomes 100 with width 0. In the wrapping rows a 32-bit sum would mislead, as 50 +
// 0xFFFFFFF0 comes out as 34.
const Bgra32CropCase kBgra32Crops[] = {
    {"past the right and bottom edges", 90, 40, 20, 20, 90, 40, 10, 10},
    {"starting right of the image", 120, 10, 20, 20, 100, 10, 0, 20},
    {"x far past the width", 0xFFFFFFF0, 0, 5, 5, 100, 0, 0, 5},
    {"x + width past 2^32", 50, 0, 0xFFFFFFF0, 1, 50, 0, 50, 1},
    {"y + height past 2^32", 0, 45, 1, 0xFFFFFFFE, 0, 45, 1, 5},
    {"whole image", 0, 0, 100, 50, 0, 0, 100, 50},
};

TEST(OdGiRasterImageBGRA32, ACropIsClampedToTheImageWithoutWrapping)
{
    Bgra32Image image;
    for (const auto& c : kBgra32Crops) {
        SCOPED_TRACE(c.name);
        OdGiRasterImagePtr pCrop = image.pImage->crop(c.x, c.y, c.width, c.height);
        const OdGiRasterImageCropWrapper& crop = asCrop(pCrop);
        EXPECT_EQ(crop.x(), c.wantX);
        EXPECT_EQ(crop.y(), c.wantY);
        EXPECT_EQ(crop.imageWidth(), c.wantWidth);
        EXPECT_EQ(crop.imageHeight(), c.wantHeight);
        // A crop refers to the image it came from and does not copy it.
        EXPECT_EQ(crop.original().get(), image.pImage.get());
        // Crop rows are as wide as the clamped rectangle, not as wide as the rows of the source
        // image.
        EXPECT_EQ(crop.rowByteCount(), c.wantWidth * 4);
    }
    // Each crop held a reference to the image and gave it back when its loop pass ended.
    EXPECT_EQ(image.pImage->refCount(), 1);
}

TEST(OdGiRasterImageBGRA32, AnEmptyCropCopiesNothing)
{
    Bgra32Image image;
    // Clamping leaves width 0 but a height of 20, so the five rows requested below are within
    // range and simply have no bytes.
    OdGiRasterImagePtr pCrop = image.pImage->crop(200, 10, 20, 20);
    std::vector<OdUInt8> rows(64, 0xEE);
    pCrop->copyRows(rows.data(), 0, 5);
    EXPECT_EQ(rows, std::vector<OdUInt8>(64, 0xEE));
}

TEST(OdGiRasterImageBGRA32, OnlyAWholeCropAddressesThePixelsASmallerOneServesCopies)
{
    Bgra32Image image;
    EXPECT_EQ(image.pImage->crop(0, 0, 100, 50)->pixelAddress(), image.pixels.data());
    // An oversized request is clamped to 100 x 50 before it is compared with the image, so it
    // counts as a whole crop too.
    EXPECT_EQ(image.pImage->crop(0, 0, 500, 500)->pixelAddress(), image.pixels.data());

    OdGiRasterImagePtr pCrop = image.pImage->crop(90, 40, 20, 20);
    EXPECT_EQ(pCrop->pixelAddress(), nullptr);
    // One missing row is enough to lose the address, even though the remaining rows lie together
    // in memory.
    EXPECT_EQ(image.pImage->crop(0, 0, 100, 49)->pixelAddress(), nullptr);
    std::vector<OdUInt8> rows(10 * 40, 0);
    // The crop is 10 pixels wide, so its rows are packed at 40 bytes each, while the source rows
    // are 400 bytes apart.
    pCrop->copyRows(rows.data(), 0, 10);
    for (OdUInt32 row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        // The crop's row 0 begins at source pixel 40 * 100 + 90 = 4090, which is byte 16360.
        const OdUInt8* pSource = image.pixels.data() + (std::size_t(40 + row) * 100 + 90) * 4;
        EXPECT_EQ(std::vector<OdUInt8>(rows.begin() + row * 40, rows.begin() + (row + 1) * 40),
                  std::vector<OdUInt8>(pSource, pSource + 40));
    }
}

TEST(OdGiRasterImageBGRA32, HasNoResolution)
{
    Bgra32Image image;
    // Non-zero starting values show that both outputs are written although the image has no
    // resolution.
    double x = 7.0, y = 8.0;
    EXPECT_EQ(image.pImage->resolution(x, y), 0u);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);
}

TEST(OdGiRasterImages, WithSourceFollowsWhatTheImageSupports)
{
    // The BGRA32 image reports 11 and cannot be told another value.
    Bgra32Image image;
    // Asking for the code the image already reports gives back the same object, with no wrapper.
    EXPECT_EQ(image.pImage->withSource(11).get(), image.pImage.get());
    // The image does not list the source code among its supported parameters, so a wrapper reports
    // 3 in its place while the pixels still come from the image.
    OdGiRasterImagePtr pWrapped = image.pImage->withSource(3);
    EXPECT_NE(pWrapped.get(), image.pImage.get());
    EXPECT_EQ(pWrapped->sourceCode(), 3);
    EXPECT_EQ(image.pImage->sourceCode(), 11);
    EXPECT_EQ(pWrapped->pixelAddress(), image.pixels.data());
    EXPECT_EQ(image.pImage->refCount(), 2);  // held by the wrapper

    // A descriptor takes the value itself.
    DescPtr pDesc = newDesc();
    EXPECT_EQ(pDesc->withSource(-1).get(), pDesc.get());
    // The descriptor supports the parameter, so it is changed in place and returned itself. Other
    // holders of the same descriptor see the new code as well.
    EXPECT_EQ(pDesc->withSource(4).get(), pDesc.get());
    EXPECT_EQ(pDesc->sourceCode(), 4);
    EXPECT_EQ(pDesc->refCount(), 1);
}

TEST(OdGiRasterImageDesc, ACloneOfACropClonesTheDescriptorAndKeepsTheRectangle)
{
    DescPtr pDesc = newDesc();
    pDesc->setImageSize(40, 30);
    pDesc->setBitDepth(8);
    pDesc->setResolution(2, 300.0, 150.0);
    const OdUInt8 palette[4] = {1, 2, 3, 4};
    pDesc->setPalette(4, palette, true);
    OdGiRasterImagePtr pCrop = pDesc->crop(5, 6, 7, 8);
    // Cloning the crop goes on to clone the image beneath it, which is why the first descriptor
    // gains no reference from the copy.
    OdRxObjectPtr pCopy = pCrop->clone();
    EXPECT_EQ(pCopy->refCount(), 1);
    // The smart pointer passed here is a temporary. The reference stays valid afterwards only
    // because pCopy still holds the object.
    const OdGiRasterImageCropWrapper& copy = asCrop(OdGiRasterImagePtr(static_cast<OdGiRasterImage*>(pCopy.get())));
    EXPECT_EQ(copy.x(), 5u);
    EXPECT_EQ(copy.y(), 6u);
    EXPECT_EQ(copy.imageWidth(), 7u);
    EXPECT_EQ(copy.imageHeight(), 8u);
    const auto* pCopiedDesc = dynamic_cast<const OdGiRasterImageDesc*>(copy.original().get());
    ASSERT_NE(pCopiedDesc, nullptr);
    // A different address proves that the copy has a descriptor of its own, and the checks below
    // that its fields and palette came along.
    EXPECT_NE(pCopiedDesc, pDesc.get());
    EXPECT_EQ(pCopiedDesc->imageWidth(), 40u);
    EXPECT_EQ(pCopiedDesc->imageHeight(), 30u);
    EXPECT_EQ(pCopiedDesc->bitDepth(), 8u);
    EXPECT_TRUE(pCopiedDesc->ownsPalette());
    double x = 0, y = 0;
    EXPECT_EQ(pCopiedDesc->resolution(x, y), 2u);
    EXPECT_EQ(x, 300.0);
    EXPECT_EQ(pDesc->refCount(), 2);  // the test and the first crop only
}

// Registers the raster classes for a test and takes them away afterwards.
class RegisteredRasterClasses {
public:
    // The image class has to be registered first, because the parameter class names it as its
    // parent. With bParam false only the image class is registered.
    explicit RegisteredRasterClasses(bool bParam)
    {
        OdGiRasterImage::g_pDesc = odrxRegisterClass(u"OdGiRasterImage", OdRxObject::desc(), nullptr);
        if (bParam)
            OdGiRasterImageParam::g_pDesc =
                odrxRegisterClass(u"OdGiRasterImageParam", OdGiRasterImage::desc(), nullptr);
    }
    ~RegisteredRasterClasses()
    {
        // Goes in the reverse order, child before parent. Setting each slot to null makes desc()
        // stop handing out a class that is no longer registered.
        for (OdRxClass** ppSlot : {&OdGiRasterImageParam::g_pDesc, &OdGiRasterImage::g_pDesc}) {
            if (*ppSlot)
                odrxUnregisterClass(*ppSlot);
            *ppSlot = nullptr;
        }
    }
};

TEST(OdGiRasterImages, AnswerCastsThroughTheParameterClass)
{
    Bgra32Image image;
    DescPtr pDesc = newDesc();
    // Plain pointers take no references, so the counts of 1 checked below belong to the two owners
    // above.
    const OdGiRasterImage* images[] = {image.pImage.get(), pDesc.get()};

    // Nothing registered: no class and no cast; the C++ type makes the parameter cast.
    for (const OdGiRasterImage* pImage : images) {
        EXPECT_EQ(pImage->rxClass(), nullptr);
        EXPECT_TRUE(pImage->queryExtension(OdRxObject::desc()).isNull());
        EXPECT_EQ(odCastToRasterParam(pImage).get(), pImage);
    }
    {
        // The registration lasts just for this block, so the next block starts with both class
        // slots empty.
        RegisteredRasterClasses classes(true);
        for (const OdGiRasterImage* pImage : images) {
            EXPECT_EQ(pImage->rxClass(), OdGiRasterImageParam::desc());
            EXPECT_EQ(pImage->queryExtension(OdGiRasterImageParam::desc()).get(), pImage);
            EXPECT_EQ(pImage->queryExtension(OdGiRasterImage::desc()).get(), pImage);
            // The query succeeds for the object's own class and for each parent up to the root,
            // and gives the same object each time.
            EXPECT_EQ(pImage->queryExtension(OdRxObject::desc()).get(), pImage);
            EXPECT_EQ(odCastToRasterParam(pImage).get(), pImage);
            // The pointers returned by the casts above were temporaries and have already released
            // their references.
            EXPECT_EQ(pImage->refCount(), 1);
        }
        EXPECT_TRUE(image.pImage->queryExtension(OdRxRasterServices::desc()).isNull());
    }
    {
        // The parameter class unregistered: its type still decides, the image class still answers.
        RegisteredRasterClasses classes(false);
        for (const OdGiRasterImage* pImage : images) {
            // Both images report the parameter class as their own, so they have no class while its
            // slot is null. The query for the image class below succeeds all the same.
            EXPECT_EQ(pImage->rxClass(), nullptr);
            EXPECT_EQ(odCastToRasterParam(pImage).get(), pImage);
            EXPECT_EQ(pImage->queryExtension(OdGiRasterImage::desc()).get(), pImage);
        }
    }
}

}  // namespace
