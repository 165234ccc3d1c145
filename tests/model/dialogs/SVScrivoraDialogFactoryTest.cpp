/*
 * Checks how the dialog factory makes, keeps, shows and closes a dialog for each kind, and how a
 * popover host's coordinates are converted. The fixture registers makers for three kinds, and
 * their dialogs write to one shared log, so making, showing and closing can be compared as a
 * single ordered list. Makers are registered through a static call and do not belong to the
 * fixture's factory, which is why the fixture clears them when a test ends. The popover test
 * stands apart and uses neither the log nor the factory.
 */
#include "model/app/SVScrivoraDialogInterface.h"
#include "model/dialogs/SVPopoverHostInterface.h"
#include "model/dialogs/SVScrivoraDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A dialog that logs what it is asked to do under its kind's name.
class LoggedDialog : public SVScrivoraDialogInterface {
public:
    LoggedDialog(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {
        mLog.push_back("made " + mName);
    }
    void Show() override {
        mLog.push_back("show " + mName);
        mVisible = true;
    }
    void Close() override {
        mLog.push_back("close " + mName);
        mVisible = false;
    }
    bool IsVisible() const override { return mVisible; }

private:
    std::string mName;
    // Refers to the fixture's log, which therefore has to outlive the dialog.
    std::vector<std::string>& mLog;
    bool mVisible = false;
};

class ScrivoraDialogFactoryTest : public ::testing::Test {
protected:
    ScrivoraDialogFactoryTest() {
        const std::vector<std::pair<SVScrivoraDialogKind, const char*>> kinds{
            {SVScrivoraDialogKind::kEULA, "agreement"}, {SVScrivoraDialogKind::kWhatsNew, "what's new"},
            {SVScrivoraDialogKind::kAbout, "about"}};
        // The makers run later, on the first request for their kind, so each holds its own copy of
        // the name and reaches the log through the fixture.
        for (const auto& [kind, name] : kinds)
            SVScrivoraDialogFactory::RegisterMaker(kind, [this, name = std::string(name)] {
                return std::make_unique<LoggedDialog>(name, log);
            });
    }
    ~ScrivoraDialogFactoryTest() override {
        // Registers an empty maker for codes 0 to 4. The makers hold a pointer to this fixture, or
        // to a local of the agreement test, and neither may be called once the test is over.
        for (int code = 0; code < 5; ++code)
            SVScrivoraDialogFactory::RegisterMaker(static_cast<SVScrivoraDialogKind>(code), {});
    }

    // Declared before the factory so that it is destroyed after it: dialogs the factory still
    // keeps refer to this log.
    std::vector<std::string> log;
    SVScrivoraDialogFactory factory;
};

} // namespace

TEST_F(ScrivoraDialogFactoryTest, EachKindIsMadeOnceOnItsFirstRequestAndShownAgainAfterwards) {
    EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kWhatsNew));
    EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kWhatsNew));
    EXPECT_TRUE(factory.IsDialogVisible(SVScrivoraDialogKind::kWhatsNew));
    factory.CloseDialog(SVScrivoraDialogKind::kWhatsNew);
    EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kWhatsNew));
    // Closing and asking about a kind never requested makes nothing.
    factory.CloseDialog(SVScrivoraDialogKind::kAbout);
    EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kAbout));
    EXPECT_FALSE(factory.HasDialog(SVScrivoraDialogKind::kAbout));
    EXPECT_EQ(log, (std::vector<std::string>{"made what's new", "show what's new", "show what's new", "close what's new"}));
    // A kind whose layer registered no dialog is not shown, and nothing is kept for it.
    EXPECT_FALSE(factory.ShowDialog(SVScrivoraDialogKind::kOnLaunch));
    EXPECT_FALSE(factory.HasDialog(SVScrivoraDialogKind::kOnLaunch));
    EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kOnLaunch));
}

TEST_F(ScrivoraDialogFactoryTest, AnUnknownCodeThrowsAndLeavesTheDialogsAsTheyWere) {
    EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kAbout));
    try {
        factory.ShowDialog(static_cast<SVScrivoraDialogKind>(5));
        FAIL() << "code 5 was taken";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Unkown dialog type");
    }
    EXPECT_THROW(SVScrivoraDialogFactory::CreateDialog(static_cast<SVScrivoraDialogKind>(200)), std::runtime_error);
    // Asking about an unknown code answers false, while showing or creating one throws.
    EXPECT_FALSE(factory.IsDialogVisible(static_cast<SVScrivoraDialogKind>(5)));
    EXPECT_TRUE(factory.IsDialogVisible(SVScrivoraDialogKind::kAbout));
    EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kAbout));
    // A single "made about" shows that the failed request did not cost the factory the dialog it
    // already kept.
    EXPECT_EQ(log, (std::vector<std::string>{"made about", "show about", "show about"}));
}

TEST_F(ScrivoraDialogFactoryTest, TheAgreementIsNeverReportedVisible) {
    class Agreement : public SVScrivoraDialogInterface {
    public:
        void Show() override { ++shown; }
        void Close() override {}
        bool IsVisible() const override { return false; }
        int shown = 0;
    };
    // Filled in when the maker runs, so it stays null until the first ShowDialog. The factory owns
    // the dialog; reading the count through this pointer relies on the factory keeping it.
    Agreement* made = nullptr;
    SVScrivoraDialogFactory::RegisterMaker(SVScrivoraDialogKind::kEULA, [&made] {
        auto agreement = std::make_unique<Agreement>();
        made = agreement.get();
        return agreement;
    });
    EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kEULA));
    EXPECT_TRUE(factory.ShowDialog(SVScrivoraDialogKind::kEULA));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->shown, 1);
    EXPECT_FALSE(factory.IsDialogVisible(SVScrivoraDialogKind::kEULA));
}

TEST(PopoverHostTest, RectanglesConvertEdgeByEdgeRoundingHalvesUpwards) {
    using Rect = SVPopoverHostInterface::Rect;
    const struct {
        double value;
        int converted;
    } coordinates[] = {{0, 0}, {7, 7}, {-7, -7}, {2.5, 3}, {-2.5, -2}, {2.49, 2}, {-0.5, 0}, {1e6, 1000000}};
    // Halves go up and not away from zero: 2.5 gives 3, but -2.5 gives -2 and -0.5 gives 0.
    // Rounding with std::round would give -3 and -1 for the last two.
    for (const auto& c : coordinates) {
        EXPECT_EQ(SVPopoverHostInterface::ConvertCoordinate(c.value), c.converted) << c.value;
        EXPECT_EQ(SVPopoverHostInterface::ConvertCoordinateBack(c.value), c.converted) << c.value;
    }
    const struct {
        Rect rect;
        Rect converted;
    } rects[] = {
        {{0, 0, 3, 3}, {0, 0, 3, 3}},
        {{10, 20, 300, 200}, {10, 20, 300, 200}},
        {{-5, -7, 0, 0}, {-5, -7, 0, 0}},
        {{-10, 4, 20, 6}, {-10, 4, 20, 6}},
    };
    // These rectangles hold whole numbers, so both directions have to return them unchanged.
    for (const auto& c : rects) {
        EXPECT_EQ(SVPopoverHostInterface::ConvertRect(c.rect), c.converted);
        EXPECT_EQ(SVPopoverHostInterface::ConvertRectBack(c.rect), c.converted);
    }
    // A host reports its frame, and anchors to it unless it says otherwise.
    class Host : public SVPopoverHostInterface {
    public:
        Rect GetHostFrame() const override { return {10, 20, 300, 200}; }
    };
    const Host host;
    EXPECT_EQ(host.GetAnchorFrame(), (Rect{10, 20, 300, 200}));
    EXPECT_EQ(host.GetHostFrameConverted(), (Rect{10, 20, 300, 200}));
    EXPECT_EQ(host.GetAnchorFrameConverted(), (Rect{10, 20, 300, 200}));
}
