#include "shapes/FileKinds.h"

#include "shapes/OwnedBitmap.h"

#include "platform/testing/gtest_wine.h"

namespace {

// Every in-memory kind: what it is written as, and what that reads back as (a bitmap comes back
// as the packed pattern the file lists for it).
struct WrittenCase {
    const char* name;
    uint8_t valueKind;
    FilePenKind pen;
    FileFillKind fill;
    uint8_t readBack;
};
const WrittenCase kWritten[] = {
    {"none", kKindNone, FilePenKind::kNone, FileFillKind::kNone, kKindNone},
    {"colour", kKindColor, FilePenKind::kColor, FileFillKind::kColor, kKindColor},
    {"packed pattern", kKindPacked, FilePenKind::kPattern, FileFillKind::kPattern, kKindPacked},
    {"pattern bitmap", kKindBitmap, FilePenKind::kPattern, FileFillKind::kPattern, kKindPacked},
};

TEST(FileKinds, EveryValueKindWrittenAndReadBack) {
    for (const auto& c : kWritten) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToFilePenKind(c.valueKind), c.pen);
        EXPECT_EQ(ToFileFillKind(c.valueKind), c.fill);
        EXPECT_EQ(ValueKindOf(ToFilePenKind(c.valueKind)), c.readBack);
        EXPECT_EQ(ValueKindOf(ToFileFillKind(c.valueKind)), c.readBack);
    }
}

// Every stored kind, with the number files hold for it: what it is read as, and what that is
// written as again (a grey level is kept as the colour of its shade).
struct StoredCase {
    const char* name;
    int penCode;
    int fillCode;
    uint8_t valueKind;
};
const StoredCase kStored[] = {
    {"none", 0, 0, kKindNone},
    {"colour", 1, 1, kKindColor},
    {"grey level", 2, 3, kKindColor},
    {"pattern", 3, 2, kKindPacked},
};

TEST(FileKinds, EveryStoredKindReadAndWrittenAgain) {
    for (const auto& c : kStored) {
        SCOPED_TRACE(c.name);
        const auto pen = static_cast<FilePenKind>(c.penCode);
        const auto fill = static_cast<FileFillKind>(c.fillCode);
        EXPECT_EQ(ValueKindOf(pen), c.valueKind);
        EXPECT_EQ(ValueKindOf(fill), c.valueKind);
        EXPECT_EQ(ValueKindOf(ToFilePenKind(ValueKindOf(pen))), c.valueKind);  // a second save is stable
        EXPECT_EQ(ValueKindOf(ToFileFillKind(ValueKindOf(fill))), c.valueKind);
    }
}

TEST(FileKinds, StoredNumbersAreTheFiles) {
    EXPECT_EQ(static_cast<int>(FilePenKind::kGrey), 2);
    EXPECT_EQ(static_cast<int>(FilePenKind::kPattern), 3);
    EXPECT_EQ(static_cast<int>(FileFillKind::kPattern), 2);
    EXPECT_EQ(static_cast<int>(FileFillKind::kGrey), 3);
}

}  // namespace
