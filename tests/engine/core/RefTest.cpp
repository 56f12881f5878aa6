/*
 * Pins down reference counting together with the autorelease pool: a new object starts with one
 * reference, the pool owns that one after autorelease, and clearing the pool gives it up. The pool
 * is a singleton, so the fixture empties it before and after a test. A counter raised by the
 * destructor shows the moment an object really goes.
 */
#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

namespace tw {
namespace {

// Counts its own destructions so tests can see when the pool lets go.
class Counted : public Ref {
public:
    explicit Counted(int& deaths) : _deaths(deaths) {}
    ~Counted() override { ++_deaths; }

    static Counted* create(int& deaths) { return createAutoreleased(new Counted(deaths), true); }

private:
    int& _deaths;
};

class RefTest : public ::testing::Test {
protected:
    void SetUp() override { AutoreleasePool::getInstance().clear(); }
    // Objects left in the pool refer to deaths, so they have to go before the fixture does.
    void TearDown() override { AutoreleasePool::getInstance().clear(); }
    int deaths = 0;
};

TEST_F(RefTest, AutoreleasedObjectLivesUntilThePoolDrains)
{
    Counted* object = Counted::create(deaths);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(object));
    EXPECT_EQ(deaths, 0);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, RetainedObjectSurvivesTheDrainAndDiesOnItsLastRelease)
{
    Counted* object = Counted::create(deaths);
    object->retain();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 0);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, RefPtrHoldsOneReferenceThroughCopiesAndMoves)
{
    Counted* object = Counted::create(deaths);
    {
        RefPtr<Counted> first(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        RefPtr<Counted> copy = first;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        // The move hands over the reference of copy, so the three are now the pool's, first's and
        // moved's, and copy is left null.
        RefPtr<Counted> moved = std::move(copy);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        EXPECT_FALSE(copy);
        first = object;  // self-assignment of the same pointer changes nothing
        EXPECT_EQ(object->getReferenceCount(), 3u);
        AutoreleasePool::getInstance().clear();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, LiveCountFollowsMadeAndDeletedObjects)
{
    const std::size_t before = Ref::liveCount();
    Counted* kept = Counted::create(deaths);
    kept->retain();
    // Nothing retains this second object, so the drain deletes it while kept stays: the count goes
    // from before + 2 to before + 1.
    Counted::create(deaths);
    EXPECT_EQ(Ref::liveCount(), before + 2);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(Ref::liveCount(), before + 1);
    kept->release();
    EXPECT_EQ(Ref::liveCount(), before);
}

TEST_F(RefTest, ObjectAutoreleasedWhileDrainingWaitsForTheNextDrain)
{
    // A destructor that hands another object to the pool must not make the drain touch it.
    class Chained : public Ref {
    public:
        explicit Chained(Counted* next) : _next(next) {}
        ~Chained() override { _next->autorelease(); }

    private:
        Counted* _next;
    };
    // Not autoreleased here: its single reference is passed to the pool by ~Chained, so the first
    // drain deletes the Chained object and leaves last in the pool with deaths at 0.
    auto* last = new Counted(deaths);
    (new Chained(last))->autorelease();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(last));
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
}

}  // namespace
}  // namespace tw
