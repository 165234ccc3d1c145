/*
 * Checks the scopes that bracket drawing into an engine document. Each scope raises the document's
 * port bit unless it is already up, and while at least one scope is open on any document, posted
 * notifications are held back and repeats are merged. An observer that records deliveries shows
 * when they finally arrive. The heap-allocated draw scope makes the same bracket last from Create
 * to Release.
 */
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGalleyDrawScope.h"

#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/galleytext/graphics/GraphicsTestEngine.h"
#include "support/recording/SVRecordingObserver.h"

#include <optional>

namespace {

class PortScopes : public GraphicsTestEngine {
protected:
    PortScopes() {
        for (const char* name : {"Text Changed", "Selection Changed"})
            SVNotificationCenter::GetInstance().AddObserver(&mObserver, name);
    }
    // The notification center outlives the test, so the observer has to be taken out before it is
    // destroyed.
    ~PortScopes() override { SVNotificationCenter::GetInstance().RemoveObserver(&mObserver, ""); }

    static void Post(const char* name) { SVNotificationCenter::GetInstance().PostNotification(name); }
    std::vector<std::string> Delivered() const {
        std::vector<std::string> names;
        for (const SVDelivery& delivery : mLog)
            names.push_back(delivery.name);
        return names;
    }

    // Declared before the observer, which is given its address and is therefore destroyed first.
    SVRecordingObserver::Log mLog;
    SVRecordingObserver mObserver{"o", &mLog};
};

// Each scope remembers whether it raised the bit itself. The inner one finds it up and leaves it
// alone, since lowering it would take the port away from the outer scope.
TEST_F(PortScopes, OnlyTheScopeThatRaisedThePortBitLowersIt) {
    const memory_ref document = NewDocument();
    {
        const GalleyPortScope outer(document);
        EXPECT_TRUE(outer.RaisedPortBit());
        {
            const GalleyPortScope inner(document);
            EXPECT_FALSE(inner.RaisedPortBit());
            EXPECT_TRUE(gal_is_port_set(document));
        }
        EXPECT_TRUE(gal_is_port_set(document));
    }
    EXPECT_FALSE(gal_is_port_set(document));

    // A bit raised by someone else stays raised.
    gal_mark_port_set(document);
    { const GalleyPortScope scope(document); }
    EXPECT_TRUE(gal_is_port_set(document));
}

// The port bit belongs to a document, but the hold is counted over all documents: the inner scope
// lowers the bit of the second document, yet delivers nothing while the outer one is open.
TEST_F(PortScopes, HeldNotificationsArePostedOnceWhenTheOutermostScopeEnds) {
    const memory_ref first = NewDocument();
    const memory_ref second = NewDocument();
    {
        const GalleyPortScope outer(first);
        Post("Text Changed");
        {
            const GalleyPortScope inner(second);
            EXPECT_TRUE(gal_is_port_set(second));
            Post("Selection Changed");
            Post("Text Changed");
        }
        EXPECT_FALSE(gal_is_port_set(second));
        EXPECT_TRUE(Delivered().empty());
        // Still held after the inner scope ended.
        Post("Selection Changed");
        EXPECT_TRUE(Delivered().empty());
        EXPECT_EQ(GalleyPortScope::GetOpenCount(), 1);
    }
    // Four posts become two deliveries, one per name. Their order is not that of posting, as the
    // first post was the text change.
    EXPECT_EQ(Delivered(), (std::vector<std::string>{"Selection Changed", "Text Changed"}));
    EXPECT_EQ(GalleyPortScope::GetOpenCount(), 0);
    Post("Text Changed");
    // With no scope open, a post is delivered at once, which makes 2 + 1.
    EXPECT_EQ(Delivered().size(), 3u);
}

TEST_F(PortScopes, DrawScopeLastsFromCreateToRelease) {
    const memory_ref document = NewDocument();
    std::unique_ptr<SVGalleyDrawScope> scope = SVGalleyDrawScope::Create(document);
    EXPECT_TRUE(scope->IsOpen());
    EXPECT_TRUE(gal_is_port_set(document));
    {
        // A stack scope that ends inside the heap one leaves both the bit and the hold.
        const GalleyPortScope inner(document);
    }
    EXPECT_TRUE(gal_is_port_set(document));
    Post("Text Changed");
    EXPECT_TRUE(Delivered().empty());

    scope->Release();
    EXPECT_FALSE(scope->IsOpen());
    EXPECT_FALSE(gal_is_port_set(document));
    EXPECT_EQ(Delivered(), std::vector<std::string>{"Text Changed"});
    // Releasing again and then destroying the scope must not end the bracket a second time, or the
    // open count would fall below 0.
    scope->Release();
    scope.reset();
    EXPECT_EQ(GalleyPortScope::GetOpenCount(), 0);

    // Destroyed without Release, it ends the bracket too.
    SVGalleyDrawScope::Create(document).reset();
    EXPECT_FALSE(gal_is_port_set(document));
    EXPECT_EQ(GalleyPortScope::GetOpenCount(), 0);
}

// The held notification is delivered while the scope is being destroyed, where an escaping
// exception would end the process. The log entry shows that the observer was reached before it
// threw, and the count shows that the scope still closed.
TEST_F(PortScopes, AThrowingObserverDoesNotEscapeTheScope) {
    SVRecordingObserver::Log log;
    SVRecordingObserver thrower("t", &log);
    thrower.SetReaction([](const SVNotification&) { throw SVException("observer failed", 1); });
    SVNotificationCenter::GetInstance().AddObserver(&thrower, "Scroll Position Changed");
    EXPECT_NO_THROW({
        const GalleyPortScope scope(NewDocument());
        Post("Scroll Position Changed");
    });
    SVNotificationCenter::GetInstance().RemoveObserver(&thrower, "");
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(GalleyPortScope::GetOpenCount(), 0);
}

} // namespace
