#include "view/CursorDecorations.h"

#include "platform/testing/gtest_wine.h"

#include <string>

// Requests in nested brackets: only the outermost pair reaches the screen.
TEST(CursorDecorations, OnlyTheOutermostShowAndHideChangeTheScreen) {
    struct Case {
        const char* name;
        std::string requests;  // '+' show, '-' hide
        std::string changes;   // at each request: 'x' changes the screen, '.' does not
        int count;
    };
    const Case cases[] = {
        {"shown once", "+", "x", 1},
        {"shown and hidden", "+-", "xx", 0},
        {"a hide inside a show", "+-+", "xxx", 1},
        {"nested hides", "+--++", "xx..x", 1},
        {"hidden before shown", "-+", "..", 0},
        {"shown twice", "++--", "x..x", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CShowCount count;
        std::string changes;
        for (char r : c.requests) changes += count.Request(r == '+') ? 'x' : '.';
        EXPECT_EQ(changes, c.changes);
        EXPECT_EQ(count.Get(), c.count);
    }
}
