/*
 * Checks what a text object holds when it is made, what two texts share when they wrap one
 * document or one lock, and how the timed lock guard behaves under contention. The engine tests
 * build their texts inside the fixture, while the guard test needs only a plain mutex. Lock
 * sharing is judged by the address of the mutex, and contention by a second thread.
 */
#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/textutils/SVTimedLockGuard.h"

#include <future>
#include <thread>

namespace {

class SVGalleyTextTest : public GalleyEngineFixture {};

TEST_F(SVGalleyTextTest, ANewTextOwnsItsDocumentAndCarriesTheTextObjectAttributes)
{
    auto text = std::make_shared<SVGalleyText>();
    EXPECT_TRUE(text->OwnsGalleyRef());
    EXPECT_EQ(SVGalleyWrapper::GetHostWrapper(text->GetGalleyRef()), text.get());
    const int64_t attributes = gal_get_attributes(text->GetGalleyRef());
    // Masking first lets other attributes be set as well; only these bits are required.
    EXPECT_EQ(attributes & 0x1120, 0x1120);
    EXPECT_EQ(text->GetOwner(), nullptr);
    EXPECT_EQ(text->GetDocumentLeading(), 1);
    EXPECT_EQ(text->GetInvisiblesColor(), SVColor(49344, 49344, 49344));
    EXPECT_EQ(text->GetScroller(), nullptr);
    EXPECT_EQ(text->shared_from_this(), text);
}

TEST_F(SVGalleyTextTest, TextsOverOneDocumentShareNothingButTheDocument)
{
    SVGalleyText owner;
    SVGalleyText view(owner.GetGalleyRef());
    EXPECT_FALSE(view.OwnsGalleyRef());
    // Wrapping the document a second time must not take over its host link, which still leads to
    // the first text.
    EXPECT_EQ(SVGalleyWrapper::GetHostWrapper(owner.GetGalleyRef()), &owner);
    EXPECT_NE(view.GetUUID(), owner.GetUUID());
}

TEST_F(SVGalleyTextTest, LinkedTextsShareOneLockAndANullLockChangesNothing)
{
    SVGalleyText first;
    SVGalleyText second;
    second.SetLock(first.GetLock());
    EXPECT_EQ(&second.GetMutex(), &first.GetMutex());
    second.SetLock(nullptr);
    EXPECT_EQ(&second.GetMutex(), &first.GetMutex());
}

TEST(SVTimedLockGuardTest, TakesAFreeLockAndGivesUpOnAHeldOneAfterItsTries)
{
    std::recursive_timed_mutex mutex;
    {
        SVTimedLockGuard guard(mutex, 10, 5);
        EXPECT_TRUE(guard.IsLocked());
        // Recursive: the same thread takes it again.
        SVTimedLockGuard nested(mutex, -1, 1);
        EXPECT_TRUE(nested.IsLocked());
        // The mutex is recursive, so only another thread can see it as held. The result is fetched
        // inside this block, while both guards still own the lock.
        auto other = std::async(std::launch::async, [&] {
            SVTimedLockGuard fromAnotherThread(mutex, 1, 3);
            SVTimedLockGuard immediate(mutex, -1, 1);
            return fromAnotherThread.IsLocked() || immediate.IsLocked();
        });
        EXPECT_FALSE(other.get());
    }
    // Released at the end of both guards.
    auto after = std::async(std::launch::async, [&] {
        SVTimedLockGuard guard(mutex, -1, 1);
        return guard.IsLocked();
    });
    EXPECT_TRUE(after.get());
    // The mutex is free here, yet zero tries means no attempt, so the guard stays unlocked.
    SVTimedLockGuard none(mutex, 10, 0);
    EXPECT_FALSE(none.IsLocked());
}

} // namespace
