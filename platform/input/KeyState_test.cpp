
/*
 * Checks the key readers against two sources: a thread key state planted by ThreadKeys, and
 * CKeyStateOverride objects, nested or backed by a function. Both undo themselves when their scope
 * closes, so the checks after an inner brace see the state that lay beneath it.
 */
#include "platform/input/KeyState.h"
#include "platform/testing/gtest_wine.h"

namespace {

// Sets the thread's key state for the keys given and puts the old state back at the end.
class ThreadKeys {
public:
    // Replaces the whole table, so keys not listed read as up whatever the real keyboard holds.
    // 0x80 is the held bit; the toggle bit stays clear. The keys index the table directly and must
    // lie in 0 to 255.
    explicit ThreadKeys(std::initializer_list<int> held) {
        ::GetKeyboardState(m_saved);
        BYTE state[256] = {};
        for (int key : held) state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    ~ThreadKeys() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256] = {};
};

}  // namespace

TEST(KeyState, ReadsTheStateThatGoesWithTheMessage) {
    ThreadKeys keys{VK_SHIFT, 'C'};
    EXPECT_TRUE(IsKeyDown(VK_SHIFT));
    EXPECT_TRUE(IsKeyDown('C'));
    EXPECT_FALSE(IsKeyDown(VK_CONTROL));
    EXPECT_EQ(HeldMouseKeyFlags(), WPARAM{MK_SHIFT});
}

TEST(KeyState, ALockKeyIsOnByItsToggleNotByBeingHeld) {
    // Holds no keys; it is here to put the old state back after the direct SetKeyboardState below.
    ThreadKeys keys{};
    BYTE state[256] = {};
    state[VK_CAPITAL] = 0x01;  // on, not held
    state[VK_NUMLOCK] = 0x80;  // held, not on
    ::SetKeyboardState(state);
    EXPECT_TRUE(IsKeyToggled(VK_CAPITAL));
    EXPECT_FALSE(IsKeyDown(VK_CAPITAL));
    EXPECT_FALSE(IsKeyToggled(VK_NUMLOCK));
    {
        CKeyStateOverride numLock{VK_NUMLOCK};
        EXPECT_TRUE(IsKeyToggled(VK_NUMLOCK));
        EXPECT_FALSE(IsKeyToggled(VK_CAPITAL));
    }
    EXPECT_TRUE(IsKeyToggled(VK_CAPITAL));
}

TEST(KeyState, AnOverrideAnswersAloneAndNestedOnesUnwind) {
    ThreadKeys keys{VK_MENU};
    {
        CKeyStateOverride outer{VK_CONTROL, VK_LBUTTON};
        EXPECT_FALSE(IsKeyDown(VK_MENU));  // the thread's state is not consulted
        EXPECT_TRUE(IsKeyDown(VK_CONTROL));
        EXPECT_TRUE(IsKeyDownNow(VK_CONTROL));
        EXPECT_FALSE(IsKeyDownNow(VK_MENU));
        EXPECT_EQ(HeldMouseKeyFlags(), WPARAM{MK_CONTROL | MK_LBUTTON});
        {
            CKeyStateOverride inner{VK_SHIFT};
            EXPECT_TRUE(IsKeyDown(VK_SHIFT));
            EXPECT_FALSE(IsKeyDown(VK_CONTROL));
        }
        EXPECT_TRUE(IsKeyDown(VK_CONTROL));
        EXPECT_FALSE(IsKeyDown(VK_SHIFT));
    }
    EXPECT_TRUE(IsKeyDown(VK_MENU));
}

TEST(KeyState, KeysOutsideTheTableAreNeverHeld) {
    CKeyStateOverride held{-1, 0, 256, VK_SHIFT};
    // The constructor drops -1, 0 and 256, while 1000 was not given at all, so Holds must refuse
    // it by its own range check.
    for (int key : {-1, 0, 256, 1000}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(IsKeyDown(key));
    }
    EXPECT_TRUE(IsKeyDown(VK_SHIFT));
}

namespace {

bool g_altHeld = false;
bool AltWhenSet(int key) { return key == VK_MENU && g_altHeld; }

}  // namespace

TEST(KeyState, AnOverrideByFunctionIsAskedAtEachReading) {
    CKeyStateOverride keys(AltWhenSet);
    g_altHeld = false;
    EXPECT_FALSE(IsKeyDown(VK_MENU));
    // Changed after the override was built: the next reading sees it because the function's answer
    // is not stored.
    g_altHeld = true;
    EXPECT_TRUE(IsKeyDown(VK_MENU));
    EXPECT_FALSE(IsKeyDown(VK_SHIFT));
    g_altHeld = false;
}
