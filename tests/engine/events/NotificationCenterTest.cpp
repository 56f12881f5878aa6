/*
 * Checks a notification center that calls observers by name and, if asked, by the object posted.
 * The center is a singleton, while the callbacks write to locals and fixture members by reference,
 * so observers must be removed before those go. A post runs the callbacks at once, which lets the
 * tests compare the log right after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/NotificationCenter.h"

namespace tw {
namespace {

class Observer : public Ref {};

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Without this the center would keep callbacks that refer to a finished test, and the next
        // post of "N" would run them.
        center->removeAllObservers(&first);
        center->removeAllObservers(&second);
    }
    NotificationCenter* center = NotificationCenter::getInstance();
    Observer first;
    Observer second;
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, PostsReachTheObserversOfTheName)
{
    Observer sender;
    Ref* received = nullptr;
    // A null object here means any sender, and the callback is handed the object from the post.
    center->addObserver(&first, [&](Ref* object) { heard.push_back("first"); received = object; }, "VIDEO", nullptr);
    center->addObserver(&second, [&](Ref*) { heard.push_back("second"); }, "OTHER", nullptr);
    center->postNotification("VIDEO", &sender);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    EXPECT_EQ(received, &sender);
}

TEST_F(NotificationCenterTest, AnObserverWithAnObjectHearsOnlyThatObject)
{
    Observer wanted, other;
    center->addObserver(&first, [&](Ref*) { heard.push_back("first"); }, "N", &wanted);
    // The name matches but the object does not, so this post is passed over and heard ends with
    // one entry.
    center->postNotification("N", &other);
    center->postNotification("N", &wanted);
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
}

TEST_F(NotificationCenterTest, RegisteringThePairAgainAddsNoSecondObservation)
{
    center->addObserver(&first, [&](Ref*) { heard.push_back("once"); }, "N", nullptr);
    // The pair is the observer and the name. The second callback is dropped and does not replace
    // the first, so "once" is heard.
    center->addObserver(&first, [&](Ref*) { heard.push_back("again"); }, "N", nullptr);
    center->postNotification("N");
    EXPECT_EQ(heard, (std::vector<std::string>{"once"}));
}

TEST_F(NotificationCenterTest, ObserversRemovedDuringAPostAreNotCalled)
{
    center->addObserver(&first, [&](Ref*) {
        heard.push_back("first");
        // second is registered after first, so it is still waiting in the same post when it is
        // removed.
        center->removeObserver(&second, "N");
    }, "N", nullptr);
    center->addObserver(&second, [&](Ref*) { heard.push_back("second"); }, "N", nullptr);
    center->postNotification("N");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(center->hasObserver(&second, "N"));
}

TEST_F(NotificationCenterTest, RemoveAllObserversCountsWhatItRemoved)
{
    center->addObserver(&first, [](Ref*) {}, "A", nullptr);
    center->addObserver(&first, [](Ref*) {}, "B", nullptr);
    center->addObserver(&second, [](Ref*) {}, "A", nullptr);
    // Counts both names of first; the second call finds nothing and returns 0, and the entry of
    // second under "A" stays.
    EXPECT_EQ(center->removeAllObservers(&first), 2);
    EXPECT_EQ(center->removeAllObservers(&first), 0);
    EXPECT_TRUE(center->hasObserver(&second, "A"));
}

}  // namespace
}  // namespace tw
