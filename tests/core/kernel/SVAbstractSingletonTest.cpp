/*
 * Exercises the singleton base class through its whole life: made on first use, dropped by Reset,
 * replaced by a given instance, or supplied by a creator. Each manager type has its own instance
 * that outlasts a test, so the tests use separate types to keep out of each other's way. The
 * autorelease pool factory and MakeUniqueName are checked at the end.
 */
#include "core/kernel/SVAbstractSingleton.h"
#include "core/kernel/SVAutoreleasePool.h"
#include "core/kernel/SVUniqueName.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::atomic<int> gMade{0};

// Only the default constructor counts, so gMade tells how many instances GetInstance made by
// itself; the one built with a value leaves it alone.
class CountedManager : public SVAbstractSingleton<CountedManager> {
public:
    CountedManager() { ++gMade; }
    explicit CountedManager(int v) : value(v) {}
    int value = 0;
};

std::atomic<int> gRacedMade{0};

class RacedManager : public SVAbstractSingleton<RacedManager> {
public:
    RacedManager() {
        ++gRacedMade;
        // Giving up the processor inside the constructor widens the window in which a second
        // thread could start making another instance.
        std::this_thread::yield();
    }
};

// A pure virtual method rules out default construction, so GetInstance answers null until
// SetCreator supplies a concrete type.
class AbstractFactory : public SVAbstractSingleton<AbstractFactory> {
public:
    virtual int Kind() const = 0;
};

class PlatformFactory : public AbstractFactory {
public:
    int Kind() const override { return 4; }
};

} // namespace

TEST(SVAbstractSingleton, MadeOnceResetAndReplaced) {
    gMade = 0;
    CountedManager* first = CountedManager::GetInstance().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CountedManager::GetInstance().get(), first);
    EXPECT_EQ(gMade, 1);

    CountedManager::Reset();
    EXPECT_EQ(CountedManager::GetInstance(), nullptr);
    EXPECT_EQ(CountedManager::GetInstance(), nullptr);
    EXPECT_EQ(gMade, 1); // nothing is made again after a reset

    // Handing over an instance is the way back after Reset, which otherwise leaves GetInstance
    // answering null.
    CountedManager::GetInstance(std::make_unique<CountedManager>(9));
    ASSERT_NE(CountedManager::GetInstance(), nullptr);
    EXPECT_EQ(CountedManager::GetInstance()->value, 9);
}

TEST(SVAbstractSingleton, GetExistingNeverMakesOne) {
    class LazyManager : public SVAbstractSingleton<LazyManager> {};
    EXPECT_EQ(LazyManager::GetExisting(), nullptr);
    EXPECT_EQ(LazyManager::GetExisting(), nullptr);
    LazyManager* made = LazyManager::GetInstance().get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(LazyManager::GetExisting(), made);
    LazyManager::Reset();
    EXPECT_EQ(LazyManager::GetExisting(), nullptr);
}

TEST(SVAbstractSingleton, AbstractFactoryNeedsACreator) {
    EXPECT_EQ(AbstractFactory::GetInstance(), nullptr);
    AbstractFactory::SetCreator([] { return std::make_unique<PlatformFactory>(); });
    ASSERT_NE(AbstractFactory::GetInstance(), nullptr);
    EXPECT_EQ(AbstractFactory::GetInstance()->Kind(), 4);
}

TEST(SVAbstractSingleton, FirstUseFromManyThreadsMakesOneInstance) {
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    std::vector<RacedManager*> seen(8, nullptr);
    // The threads wait for the flag so that their first calls fall together. Each writes only its
    // own slot of a vector sized beforehand, which needs no lock, and the slots are read after the
    // joins.
    for (std::size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, &go, i] {
            while (!go.load())
                std::this_thread::yield();
            seen[i] = RacedManager::GetInstance().get();
        });
    go = true;
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(gRacedMade, 1);
    for (RacedManager* p : seen)
        EXPECT_EQ(p, seen.front());
}

TEST(SVAutoreleasePoolFactory, CoreFactoryMakesDoNothingPools) {
    ASSERT_NE(SVAutoreleasePoolFactory::GetInstance(), nullptr);
    EXPECT_NE(SVAutoreleasePoolFactory::GetInstance()->CreatePool(), nullptr);
}

TEST(MakeUniqueName, Cases) {
    EXPECT_EQ(MakeUniqueName({"Untitled", "Untitled 2"}, "Untitled"), "Untitled 3");
    EXPECT_EQ(MakeUniqueName({}, "Untitled"), "Untitled");
    EXPECT_EQ(MakeUniqueName({"Untitled 2"}, "Untitled"), "Untitled");
    // The lowest free number is taken, not one past the highest: 2 is free here although 3 is in
    // use.
    EXPECT_EQ(MakeUniqueName({"Untitled", "Untitled 3"}, "Untitled"), "Untitled 2");
    EXPECT_EQ(MakeUniqueName({"untitled"}, "Untitled"), "Untitled"); // exact comparison
}
