// The owning shape list: what stays in it goes with it, what is taken out is the taker's, and an
// exception on the way loses nothing and leaks nothing.
#include "shapes/OwnedShapeList.h"

#include "shapes/testing/TestVertexShape.h"
#include "shapes/testing/WholePoints.h"

#include "platform/testing/gtest_wine.h"

#include <memory>
#include <stdexcept>

namespace {

// A shape that counts the deletions of its kind.
class CCountedShape : public CTestVertexShape {
public:
    explicit CCountedShape(int& deleted) : CTestVertexShape({P(0, 0), P(10, 0)}), m_deleted(deleted) {}
    ~CCountedShape() override { ++m_deleted; }

private:
    int& m_deleted;
};

TEST(OwnedShapeList, DeletesWhatItStillHoldsAndNothingTakenOut) {
    int deleted = 0;
    std::unique_ptr<CVxShape> taken;
    {
        COwnedShapeList list;
        for (int i = 0; i < 4; ++i) list.AddTail(new CCountedShape(deleted));
        taken.reset(list.RemoveHead());
        EXPECT_EQ(list.GetCount(), 3);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 3);
    taken.reset();
    EXPECT_EQ(deleted, 4);
}

TEST(OwnedShapeList, DeleteAllEmptiesTheListAndItStaysUsable) {
    int deleted = 0;
    COwnedShapeList list;
    list.AddTail(new CCountedShape(deleted));
    list.AddHead(new CCountedShape(deleted));
    list.DeleteAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(deleted, 2);
    list.AddTail(new CCountedShape(deleted));
    list.DeleteAll();
    EXPECT_EQ(deleted, 3);
}

TEST(OwnedShapeList, AnExceptionWhileFillingDeletesWhatWasMade) {
    int deleted = 0;
    EXPECT_THROW(
        {
            COwnedShapeList list;
            for (int i = 0; i < 3; ++i) {
                if (i == 2) throw std::runtime_error("third");
                list.AddTail(new CCountedShape(deleted));
            }
        },
        std::runtime_error);
    EXPECT_EQ(deleted, 2);
}

}  // namespace
