/*
 * Checks the difference filer by running current values through it against a snapshot and
 * rebuilding the snapshot from the body it writes. The fixture holds three filers on one database,
 * which diff fills and bodyText and rebuildsOld then read. As diff only appends, a test that runs
 * it repeatedly clears all three before each round. Small edits are pinned to exact bodies, while
 * the random ones need only rebuild the old data.
 */
#include "db/core/DiffAlgoFiler.h"

#include "db/core/testing/DbTestFixtures.h"
#include "db/core/testing/DiffRebuild.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// One filed value of the tests: a string, an int32 or a 3D point.
struct Value {
    enum Kind { kString, kInt, kPoint } kind;
    std::u16string text;
    OdInt32 number = 0;
    OdGePoint3d point;

    void fileTo(OdDbDwgFiler* pFiler) const
    {
        // Files the one member that the kind selects; the others are ignored.
        switch (kind) {
        case kString: pFiler->writeString(OdString(text.c_str())); break;
        case kInt: pFiler->writeInt32(number); break;
        case kPoint: pFiler->writePoint3d(point); break;
        }
    }
};

Value letter(const char16_t* text)
{
    return Value{Value::kString, text, 0, OdGePoint3d()};
}

class DiffAlgo : public DbTest {
protected:
    // Snapshots old, files current through a difference filer, and keeps the body.
    void diff(const std::vector<Value>& oldValues, const std::vector<Value>& currentValues)
    {
        // The snapshot must be filled before create, which takes its item count.
        for (const Value& v : oldValues)
            v.fileTo(pOld);
        // The current values are also filed plainly, as the data that rebuildFromDiff applies the
        // body to.
        for (const Value& v : currentValues)
            v.fileTo(pCurrent);
        DiffAlgoFilerPtr pDiff = DiffAlgoFiler::create(pOld, pBody);
        for (const Value& v : currentValues)
            v.fileTo(pDiff);
        pDiff->finish();
    }
    // The body as plain numbers: op bytes and positions as read, items as their
    // type code followed by the string for strings.
    std::vector<std::u16string> bodyText()
    {
        std::vector<std::u16string> out;
        pBody->rewind();
        // Reading advances with i, so each branch has to read exactly one item.
        for (OdUInt32 i = 0; i < pBody->itemCount(); ++i) {
            OdString text;
            if (pBody->itemType(i) == OdDbUndoObjFiler::kString) {
                text = pBody->readString();
            } else if (pBody->itemType(i) == OdDbUndoObjFiler::kInt8) {
                text.format(u"%d", int(pBody->readInt8()));
            } else {
                // Whatever is neither a string nor an int8 is read as an int32, so this suits
                // bodies whose put-back items are strings, not points.
                text.format(u"%d", int(pBody->readInt32()));
            }
            out.emplace_back(text.c_str());
        }
        return out;
    }
    bool rebuildsOld() { return rebuiltEquals(rebuildFromDiff(pBody, pCurrent), pOld); }

    OdDbUndoObjFilerPtr pOld = OdDbUndoObjFiler::create(pDb);
    OdDbUndoObjFilerPtr pCurrent = OdDbUndoObjFiler::create(pDb);
    OdDbUndoObjFilerPtr pBody = OdDbUndoObjFiler::create(pDb);
};

TEST_F(DiffAlgo, BodiesOfSmallEdits)
{
    const Value A = letter(u"A"), B = letter(u"B"), C = letter(u"C"), X = letter(u"X");
    const Value B2 = letter(u"B'");
    // In the change case, 0, 1, 11, B puts B back at position 1, then 2, 1 drops B' there and 4
    // ends the body.
    struct Case {
        const char* name;
        std::vector<Value> oldValues, currentValues;
        std::vector<std::u16string> body;
    };
    // Items in the body are their type code (11 for strings) and the text.
    const Case cases[] = {
        {"same data", {A, B, C}, {A, B, C}, {u"4"}},
        {"insertion", {A, B, C}, {A, X, B, C}, {u"2", u"1", u"4"}},
        {"change", {A, B, C}, {A, B2, C}, {u"0", u"1", u"11", u"B", u"2", u"1", u"4"}},
        // The current C after the last run is dropped too.
        {"deletion", {A, B, C}, {A, C}, {u"1", u"2", u"1", u"11", u"B", u"11", u"C", u"2", u"1", u"4"}},
        {"appended values", {A, B, C}, {A, B, C, X}, {u"2", u"3", u"4"}},
        {"empty snapshot and data", {}, {}, {u"4"}},
        {"empty snapshot", {}, {A, B}, {u"3", u"2", u"0", u"4"}},
        {"all deleted", {A, B}, {}, {u"1", u"2", u"0", u"11", u"A", u"11", u"B", u"4"}},
    };
    for (const Case& c : cases) {
        pOld->clear();
        pCurrent->clear();
        pBody->clear();
        diff(c.oldValues, c.currentValues);
        EXPECT_EQ(bodyText(), c.body) << c.name;
        EXPECT_TRUE(rebuildsOld()) << c.name;
    }
}

TEST_F(DiffAlgo, LetterCaseDiffersAndPointsWithinToleranceAgree)
{
    const Value near{Value::kPoint, u"", 0, OdGePoint3d(1.0, 2.0, 3.0 + 1e-12)};
    diff({letter(u"abc"), Value{Value::kPoint, u"", 0, OdGePoint3d(1.0, 2.0, 3.0)}}, {letter(u"ABC"), near});
    // The old abc goes back at 0 and ABC is dropped there; the moved point counts as equal and
    // forms a run at 1, which the body does not mention.
    EXPECT_EQ(bodyText(), (std::vector<std::u16string>{u"0", u"0", u"11", u"abc", u"2", u"0", u"4"}));
    EXPECT_TRUE(rebuildsOld());
}

TEST_F(DiffAlgo, ReadsAnswerNeutralValues)
{
    DiffAlgoFilerPtr pDiff = DiffAlgoFiler::create(pOld, pBody);
    EXPECT_EQ(pDiff->filerType(), OdDb::kUndoFiler);
    EXPECT_EQ(pDiff->database(), pDb.get());
    int maintenance = 0;
    EXPECT_EQ(pDiff->dwgVersion(&maintenance), 31);
    EXPECT_EQ(maintenance, 105);
    EXPECT_EQ(pDiff->readInt32(), 0);
    EXPECT_TRUE(pDiff->readString().isEmpty());
    // The neutral scale is 1, unlike the numbers, which read as 0.
    EXPECT_EQ(pDiff->readScale3d().sx, 1.0);
}

// Random old data of mixed kinds, edited at random: every body rebuilds the old data.
TEST_F(DiffAlgo, RandomEditsAlwaysRebuildTheOldData)
{
    const char16_t* words[] = {u"a", u"A", u"b", u"B", u"c", u"door", u"Door"};
    for (unsigned seed = 1; seed <= 3000; ++seed) {
        // A generator per seed lets a failure be replayed from the seed in its message. The
        // sequence of mt19937 is fixed by the standard, and pick takes a plain remainder because
        // the results of the standard distributions may differ between libraries.
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return int(rng() % unsigned(n)); };
        auto randomValue = [&]() {
            switch (pick(3)) {
            // Small pools of words, numbers and points make repeated values common, so the greedy
            // search often has several places to match.
            case 0: return letter(words[pick(int(std::size(words)))]);
            case 1: return Value{Value::kInt, u"", pick(4), OdGePoint3d()};
            default: return Value{Value::kPoint, u"", 0, OdGePoint3d(pick(3), 0.0, 0.0)};
            }
        };
        // Between 0 and 11 old values and 0 to 5 edits, so empty snapshots and unedited data occur
        // too.
        std::vector<Value> oldValues(size_t(pick(12)));
        for (Value& v : oldValues)
            v = randomValue();
        std::vector<Value> current = oldValues;
        for (int edits = pick(6); edits > 0; --edits) {
            // pick(0) would divide by zero, so an empty list gets index 0, which only the
            // insertion then uses.
            const size_t at = current.empty() ? 0 : size_t(pick(int(current.size())));
            switch (pick(5)) {
            case 0: current.insert(current.begin() + long(at), randomValue()); break;
            case 1:
                if (!current.empty())
                    current.erase(current.begin() + long(at));
                break;
            case 2:
                if (!current.empty())
                    current[at] = randomValue();
                break;
            case 3:  // letter case only
                // Flipping bit 0x20 swaps the case of an ASCII letter: a (0x61) becomes A (0x41).
                // No word in the list is empty, so there is a first character to flip.
                if (!current.empty() && current[at].kind == Value::kString)
                    current[at].text[0] = char16_t(current[at].text[0] ^ 0x20);
                break;
            default:  // a point moved within the tolerance
                // Where the filer takes the moved point as equal, the rebuilt data keeps the moved
                // one, and rebuiltEquals has to accept it as well.
                if (!current.empty() && current[at].kind == Value::kPoint)
                    current[at].point.y += 1e-12;
                break;
            }
        }
        pOld->clear();
        pCurrent->clear();
        pBody->clear();
        diff(oldValues, current);
        // An assertion rather than an expectation, so the first failing seed ends the loop.
        ASSERT_TRUE(rebuildsOld()) << "seed " << seed;
    }
}

}  // namespace
