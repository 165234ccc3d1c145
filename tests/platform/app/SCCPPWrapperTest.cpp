/*
 * Checks when a wrapper deletes the object it holds: at its own end if it owns the object, and not
 * at all if it does not. A counter raised by the object's destructor makes each deletion visible.
 */
#include "platform/app/SCCPPWrapper.h"

#include <QObject>

#include <gtest/gtest.h>

#include <memory>

namespace {

class Tracked {
public:
    explicit Tracked(int* destroyed) : mDestroyed(destroyed) {}
    // Virtual, so deleting through a Tracked pointer also ends a Derived properly.
    virtual ~Tracked() { ++*mDestroyed; }

private:
    // Points at a counter in the test, which must outlive the object.
    int* mDestroyed;
};

class Derived : public Tracked {
public:
    using Tracked::Tracked;
};

} // namespace

TEST(SCCPPWrapperTest, OwningWrapperDeletesItsObjectOnce) {
    int destroyed = 0;
    auto* object = new Derived(&destroyed);
    {
        const SCCPPWrapper wrapper(static_cast<Tracked*>(object), true);
        EXPECT_EQ(wrapper.GetCPPObjectPtr(), object);
        EXPECT_EQ(wrapper.GetCPPObject<Tracked>(), object);
        EXPECT_TRUE(wrapper.HasOwnership());
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(SCCPPWrapperTest, NonOwningOrNullWrapperDeletesNothing) {
    int destroyed = 0;
    Tracked object(&destroyed);
    { const SCCPPWrapper wrapper(&object, false); }
    // Read while the stack object still lives, so any count would come from the wrapper.
    EXPECT_EQ(destroyed, 0);
    {
        const SCCPPWrapper empty(static_cast<Tracked*>(nullptr), true);
        // Ownership was asked for, but a null object leaves nothing to own.
        EXPECT_FALSE(empty.HasOwnership());
    }
}

TEST(SCCPPWrapperTest, ParentsReleaseEndsTheObject) {
    int destroyed = 0;
    auto parent = std::make_unique<QObject>();
    // No variable keeps the wrapper: as a child of the QObject it is deleted with its parent, and
    // takes the object along.
    new SCCPPWrapper(new Tracked(&destroyed), true, parent.get());
    EXPECT_EQ(destroyed, 0);
    parent.reset();
    EXPECT_EQ(destroyed, 1);
}
