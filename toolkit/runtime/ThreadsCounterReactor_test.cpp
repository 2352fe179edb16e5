// The thread callback list: the reactors listed hear, in list order, the notices
// the list passes on, and a reactor listed twice is refused.
#include "runtime/ThreadsCounterReactor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace threads_counter_reactor_test {

// Writes each notice as a line of text into a vector shared with other reactors, so the order
// between reactors can be checked too. The vector is held by reference and must outlive the
// reactor.
class NoteTaker : public ThreadsCounterReactor {
public:
    NoteTaker(std::vector<std::string>& notes, const char* name) : m_notes(notes), m_name(name) {}
    void increase(unsigned nThreads, const unsigned*, unsigned nThreadAttributes) override
    {
        note("increase", nThreads, nThreadAttributes);
    }
    void decrease(unsigned nThreads, const unsigned*, unsigned nThreadAttributes) override
    {
        note("decrease", nThreads, nThreadAttributes);
    }
    void startThread(unsigned nThreadAttributes) override { note("start", 0, nThreadAttributes); }
    void stopThread(unsigned nThreadAttributes) override { note("stop", 0, nThreadAttributes); }

private:
    // For example, reactor a hearing increase with two threads and attributes 0x2 adds "a increase
    // 2 2". Thread ids are left out, and notices without a thread count pass 0.
    void note(const char* what, unsigned nThreads, unsigned nThreadAttributes)
    {
        m_notes.push_back(m_name + " " + what + " " + std::to_string(nThreads) + " " +
                          std::to_string(nThreadAttributes));
    }
    std::vector<std::string>& m_notes;
    std::string m_name;
};

TEST(ThreadCallbackList, NotifyTellsEveryReactorThatTheThreadsWorkEnded)
{
    std::vector<std::string> notes;
    NoteTaker first(notes, "a");
    NoteTaker second(notes, "b");
    OdThreadCallbackList list;
    EXPECT_TRUE(list.add(&first));
    EXPECT_TRUE(list.add(&second));
    // The refused second add must leave one entry, or a would be noted twice below.
    EXPECT_FALSE(list.add(&first));

    list.notify(0x6);
    EXPECT_EQ(notes, (std::vector<std::string>{"a stop 0 6", "b stop 0 6"}));

    notes.clear();
    const unsigned ids[] = {7, 8};
    list.increase(2, ids, 0x2);
    // Removing a between notices shows that it hears the first increase and nothing later, while b
    // still hears all three.
    EXPECT_TRUE(list.remove(&first));
    list.notify(0x1);
    list.decrease(2, ids, 0x2);
    EXPECT_EQ(notes, (std::vector<std::string>{"a increase 2 2", "b increase 2 2", "b stop 0 1", "b decrease 2 2"}));
    EXPECT_FALSE(list.remove(&first));
}

}  // namespace threads_counter_reactor_test
