/*
 * Checks the defaults, comparison, copying, unit conversion and archive bytes of DimStandard and
 * DimFormat. The archive tests store a record to bytes, check sizes and chosen offsets, and load
 * it back; some then alter or cut the bytes to see how the reader reacts. Offsets are worked out
 * from the field order, so a change of that order or of a field's width has to be carried into
 * them.
 */
#include "shapes/DimFormat.h"
#include "shapes/DimStandard.h"

#include "platform/testing/gtest_wine.h"
#include "platform/testing/ArchiveTesting.h"
#include "platform/testing/DibTesting.h"

namespace {

TEST(DimStandard, DefaultsByUnitKind) {
    DimStandard inch, mm, five;
    inch.Init(0);
    mm.Init(1);
    five.Init(5);
    EXPECT_EQ(inch.witnessExtension, 0.125);
    EXPECT_EQ(inch.witnessGap, 0.0625);
    EXPECT_EQ(inch.outsideLineLength, 0.25);
    EXPECT_EQ(inch.toleranceTextScale, 100);
    EXPECT_EQ(mm.witnessExtension, 3.0);
    EXPECT_EQ(mm.centerMarkLength, 6.0);
    EXPECT_EQ(mm.toleranceSpaceScale, 100);
    EXPECT_EQ(five.unitKind, 5);
    // Differs compares the kind as well, so it is made equal first; what is left to compare is the
    // sizes alone.
    five.unitKind = 1;
    EXPECT_FALSE(five.Differs(mm));  // kind 5 takes the millimetre column
    EXPECT_TRUE(inch.Differs(mm));
    DimStandard copy;
    copy.Copy(inch);
    EXPECT_FALSE(copy.Differs(inch));
}

TEST(DimStandard, ConvertUnits) {
    DimStandard s;
    s.Init(0);
    s.toleranceTextScale = 80;
    s.ConvertUnits(1);
    EXPECT_EQ(s.unitKind, 1);
    // The expected value is written as a product because lengths are compared exactly: 0.125 x
    // 25.4 is 3.175 only up to the rounding of a double.
    EXPECT_EQ(s.witnessExtension, 0.125 * 25.4);
    EXPECT_EQ(s.toleranceTextScale, 80);
    const DimStandard once = s;
    s.ConvertUnits(1);  // same kind: nothing
    EXPECT_FALSE(s.Differs(once));
    s.ConvertUnits(0);
    // The way back is again spelled as the same chain of products. Two rounded multiplications
    // need not return exactly 0.125, so the test does not ask for that.
    EXPECT_EQ(s.witnessExtension, 0.125 * 25.4 * 0.03937007874015748);
    EXPECT_EQ(s.toleranceTextScale, 80);
}

TEST(DimStandard, ArchiveFormIs74Bytes) {
    DimStandard s;
    s.Init(1);
    s.textGap = 1.25;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { WriteDimStandard(ar, s); });
    // 2 bytes of kind, 5 x 8 of lengths, 2 x 4 of percentages and 3 x 8 of centre mark sizes make
    // 74.
    ASSERT_EQ(bytes.size(), 74u);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 0);
    // The five lengths fill bytes 2 to 41, so byte 42 is the low byte of the first percentage, and
    // 100 fits in it.
    EXPECT_EQ(bytes[2 + 40], 100);  // tolerance text scale after the five lengths
    DimStandard back;
    LoadBytes(bytes, [&](CArchive& ar) { ReadDimStandard(ar, back); });
    EXPECT_FALSE(back.Differs(s));
    // 30 bytes end in the middle of leaderLength, which takes bytes 26 to 33, so the stream runs
    // out inside a field and not between two.
    Bytes cut(bytes.begin(), bytes.begin() + 30);
    EXPECT_EQ(LoadFailure(cut, [&](CArchive& ar) { ReadDimStandard(ar, back); }), CArchiveException::endOfFile);
    // Any kind but inches is millimetres, as the drawing file stores it.
    for (const int16_t kind : {int16_t{2}, int16_t{-1}, int16_t{0x7FFF}}) {
        Bytes other = bytes;
        // The kind is stored low byte first: 0x7FFF becomes FF 7F and -1 becomes FF FF.
        other[0] = static_cast<uint8_t>(kind);
        other[1] = static_cast<uint8_t>(kind >> 8);
        LoadBytes(other, [&](CArchive& ar) { ReadDimStandard(ar, back); });
        EXPECT_EQ(back.unitKind, 1) << kind;
    }
}

TEST(DimFormat, DefaultsByType) {
    DimFormat f;
    f.Init();
    EXPECT_EQ(f.arrowsInside, 1);
    EXPECT_EQ(f.witnessLines, 1);
    EXPECT_EQ(f.radiusSymbol, 1);
    EXPECT_EQ(f.tolerance1, 0.5);

    // The last three numbers are the expected values of the enums and the radius symbol, so text
    // display 2 stands for kTextAbove and leader 1 for kLeaderLeft.
    struct Case {
        const char* name;
        int16_t type, unitKind;
        int16_t leader, radiusSymbol, textDisplay;
    };
    const Case cases[] = {
        {"radial, inches", 1, 0, 1, 1, 0},
        {"radial, millimetres", 1, 1, 0, 1, 2},
        {"angular, millimetres", 2, 1, 0, 0, 0},
        {"linear, millimetres", 0, 1, 0, 0, 2},
        {"linear, inches", 0, 0, 0, 0, 0},
    };
    // One format serves the whole loop, so InitForType also has to overwrite what the case before
    // left: the leader set by the first case must be gone in the second.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        f.InitForType(c.type, c.unitKind);
        EXPECT_EQ(f.dimType, c.type);
        EXPECT_EQ(f.leader, c.leader);
        EXPECT_EQ(f.radiusSymbol, c.radiusSymbol);
        EXPECT_EQ(f.textDisplay, c.textDisplay);
    }
}

TEST(DimFormat, CompareMasks) {
    DimFormat base;
    base.Init();
    struct Case {
        const char* name;
        void (*change)(DimFormat&);
        uint16_t mask;
    };
    // Each change moves a field away from its value after Init, since setting a field to the value
    // it already has would give mask 0. The last case ORs 0x0020 and 0x0001 into 0x0021.
    const Case cases[] = {
        {"type only", [](DimFormat& f) { f.dimType = 2; }, 0},
        {"text centred", [](DimFormat& f) { f.textCentered = 1; }, 0x0008},
        {"text framed", [](DimFormat& f) { f.textFramed = 1; }, 0x000C},
        {"arrows", [](DimFormat& f) { f.arrowsInside = 0; }, 0x0004},
        {"use label", [](DimFormat& f) { f.useLabel = 1; }, 0x0400},
        {"witness lines", [](DimFormat& f) { f.witnessLines = 0; }, 0x0002},
        {"text display", [](DimFormat& f) { f.textDisplay = 3; }, 0x0010},
        {"leader", [](DimFormat& f) { f.leader = 2; }, 0x0020},
        {"radius symbol", [](DimFormat& f) { f.radiusSymbol = 2; }, 0x0040},
        {"tolerance mode", [](DimFormat& f) { f.toleranceMode = 3; }, 0x0080},
        {"tolerance 1", [](DimFormat& f) { f.tolerance1 = 0.25; }, 0x0C80},
        {"tolerance 2", [](DimFormat& f) { f.tolerance2 = 0.25; }, 0x0100},
        {"label text", [](DimFormat& f) { f.labelText = "A"; }, 0x0200},
        {"round-off", [](DimFormat& f) { f.roundOff = 2; }, 0x0001},
        {"two fields", [](DimFormat& f) { f.leader = 1, f.roundOff = 1; }, 0x0021},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DimFormat other;
        other.Copy(base);
        c.change(other);
        EXPECT_EQ(base.Compare(other), c.mask);
    }
}

TEST(DimFormat, CopyFromKeepsTheType) {
    DimFormat from;
    from.InitForType(1, 0);
    from.labelText = "R";
    from.tolerance2 = 0.1;
    DimFormat f;
    f.InitForType(0, 1);
    DimFormat before;
    before.Copy(f);
    // Apply is 0, so nothing may change, although the two formats differ in label, leader and
    // more.
    f.CopyFrom(from, 0);
    EXPECT_EQ(f.Compare(before), 0);
    f.CopyFrom(from, 0x0001);
    // Compare leaves the type out, so the type needs a check of its own beside the mask.
    EXPECT_EQ(f.dimType, 0);
    EXPECT_EQ(f.Compare(from), 0);
    f.Copy(from);
    EXPECT_EQ(f.dimType, 1);
}

TEST(DimFormat, ArchiveForm) {
    DimFormat f;
    f.InitForType(1, 0);
    f.textFramed = 7;  // any non-zero flag is written as 1
    f.labelText = "Hole";
    f.roundOff = 3;
    const Bytes bytes = StoreBytes([&](CArchive& ar) { WriteDimFormat(ar, f); });
    // The terms are the type, five flag bytes, four int16 settings, two doubles, the label as one
    // length byte and four characters, and the round-off: 38 bytes in all.
    ASSERT_EQ(bytes.size(), 2u + 5u + 8u + 16u + 5u + 2u);
    // Byte 2 is textCentered and byte 3 textFramed, so the 7 set above must show here as 1.
    EXPECT_EQ(bytes[3], 1);
    // 2 + 5 + 8 + 16 = 31 bytes precede the label.
    EXPECT_EQ(bytes[31], 4);  // label length prefix
    DimFormat back;
    LoadBytes(bytes, [&](CArchive& ar) { ReadDimFormat(ar, back); });
    // Compare looks at raw flag values, so 7 against the 1 read back would count as a difference;
    // the source is brought to its stored form first.
    f.textFramed = 1;
    EXPECT_EQ(back.Compare(f), 0);
    EXPECT_EQ(back.dimType, 1);

    Bytes two = bytes;
    two[2] = 2;  // a stored flag of 2 reads as 0
    LoadBytes(two, [&](CArchive& ar) { ReadDimFormat(ar, back); });
    EXPECT_EQ(back.textCentered, 0);
    // The contrast to the byte of 2 above: 1 is the one value that reads as set.
    two[2] = 1;
    LoadBytes(two, [&](CArchive& ar) { ReadDimFormat(ar, back); });
    EXPECT_EQ(back.textCentered, 1);

    // A type other than linear, radial or angular is refused.
    for (const uint8_t type : {uint8_t{3}, uint8_t{0xFF}}) {
        Bytes other = bytes;
        other[0] = type;
        // The second byte extends the sign: FF FF is -1 and 03 00 is 3, one value on either side
        // of the accepted range 0 to 2.
        other[1] = type == 0xFF ? 0xFF : 0;
        EXPECT_EQ(LoadFailure(other, [&](CArchive& ar) { ReadDimFormat(ar, back); }), CArchiveException::badIndex)
            << int{type};
    }
}

}  // namespace
