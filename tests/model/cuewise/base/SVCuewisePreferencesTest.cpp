/*
 * Checks that the Cuewise preferences fall back to their defaults, survive a write and a read, and
 * place the list window sensibly on the screens at hand. The fixture swaps in a settings file
 * under a temporary home and a made-up pair of screens, and puts the shared state back afterwards.
 * Values are written through one object and read through another, or straight from the store, so
 * that a field left in memory cannot pass for a stored one. The last test runs without the
 * fixture, since it needs a graphics factory with no screen.
 */
#include "model/cuewise/base/SVCuewisePreferences.h"

#include "core/services/prefs/SVMemoryPreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "support/fakes/SVHeadlessGraphicsFactory.h"
#include "support/scoped/SVTempHome.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// The user's settings file in a private home, and two screens side by side: the primary one with
// a panel along its top.
class SVCuewisePreferencesTest : public testing::Test {
protected:
    SVCuewisePreferencesTest() {
        sv::platform::InstallPreferences(home.GetConfigHome() + "/Scrivora/Scrivora 13.conf");
        auto screens = std::make_unique<SVHeadlessGraphicsFactory>();
        screens->AddScreen({0, 0, 1920, 1080}, {0, 30, 1920, 1050});
        screens->AddScreen({1920, 0, 2560, 1440});
        mGraphics = std::move(screens);
        // After the swap mGraphics holds the factory that was installed before, which the
        // destructor needs to put it back.
        std::swap(SVGraphicsFactory::GetInstance(), mGraphics);
    }
    ~SVCuewisePreferencesTest() override {
        std::swap(SVGraphicsFactory::GetInstance(), mGraphics);
        // The store is reset and preferences in memory take over before the home member is
        // destroyed, since members go only after this body has run. Later tests then do not work
        // on a file in a home that is gone.
        SVPrefsDataStore::Reset();
        SVPreferencesFactory::GetInstance(std::make_unique<SVMemoryPreferencesFactory>());
    }

    SVTempHome home;
    std::unique_ptr<SVGraphicsFactory> mGraphics;
};

} // namespace

TEST_F(SVCuewisePreferencesTest, AnEmptyStoreGivesEveryDefault) {
    SVCuewisePreferences preferences;
    // Two fields start away from their defaults, so the read has to set them and cannot pass by
    // leaving the object untouched.
    preferences.characterOn = false;
    preferences.matchColor = SVColor(1, 2, 3);
    preferences.ReadPreferences();

    EXPECT_TRUE(preferences.characterOn);
    EXPECT_TRUE(preferences.sceneHeadingOn);
    EXPECT_TRUE(preferences.transitionOn);
    EXPECT_TRUE(preferences.useCuewiseWindow);
    EXPECT_TRUE(preferences.IsListWindowEnabled());
    EXPECT_TRUE(preferences.guessCharacters);
    EXPECT_TRUE(preferences.autoPositionWindow);
    EXPECT_FALSE(preferences.tabToCharacterExtension);
    EXPECT_EQ(preferences.listSortOrder, 1);
    EXPECT_TRUE(preferences.sortCharactersByDialogues);
    EXPECT_FALSE(preferences.initialised);
    EXPECT_EQ(preferences.matchColor, SVColor(0xC0C0, 0xC0C0, 0xC0C0));
    EXPECT_EQ(preferences.matchColor.GetAlpha(), 1.0);
    // 200 by 150 centred across the primary screen's usable frame, a third of the free height
    // down: not across both screens.
    EXPECT_EQ(preferences.windowRect, (SVGenericRect<int>{860, 330, 200, 150}));
    EXPECT_EQ(SVCuewisePreferences::DefaultWindowRect(), preferences.windowRect);
}

TEST_F(SVCuewisePreferencesTest, WrittenFieldsReadBack) {
    SVCuewisePreferences written;
    // Each stored field gets a value other than its default, so one that was not written or not
    // read back would show its default below.
    written.characterOn = false;
    written.sceneHeadingOn = false;
    written.transitionOn = false;
    written.useCuewiseWindow = false;
    written.guessCharacters = false;
    written.matchColor = SVColor(0x1234, 0x5678, 0x9ABC);
    // The negative left edge checks that a window partly off the primary screen keeps its sign in
    // the store.
    written.windowRect = {-40, 700, 320, 240};
    written.autoPositionWindow = false;
    written.tabToCharacterExtension = true;
    written.listSortOrder = SVCuewisePreferences::kSortByName;
    written.sortCharactersByDialogues = false;
    written.initialised = true;
    written.WritePreferences();

    SVCuewisePreferences read;
    read.ReadPreferences();
    EXPECT_FALSE(read.characterOn);
    EXPECT_FALSE(read.sceneHeadingOn);
    EXPECT_FALSE(read.transitionOn);
    EXPECT_FALSE(read.IsListWindowEnabled());
    EXPECT_FALSE(read.guessCharacters);
    EXPECT_EQ(read.matchColor, written.matchColor);
    EXPECT_EQ(read.windowRect, written.windowRect);
    EXPECT_FALSE(read.autoPositionWindow);
    EXPECT_TRUE(read.tabToCharacterExtension);
    EXPECT_EQ(read.listSortOrder, 0);
    EXPECT_FALSE(read.sortCharactersByDialogues);
    EXPECT_FALSE(read.initialised); // never stored

    // The sort order is four bytes of data, the Character flag a boolean.
    std::int32_t order = 7;
    // The 7 is neither sort order used here, so finding 0 proves that the stored value was read.
    // The boolean below starts as true for the same reason.
    SVPreferences().GetInt(SVCuewisePreferences::kListSortOrderKey, order);
    EXPECT_EQ(order, 0);
    bool character = true;
    EXPECT_TRUE(SVPreferences().GetBool(SVCuewisePreferences::kCharacterKey, character));
    EXPECT_FALSE(character);
}

TEST_F(SVCuewisePreferencesTest, AColourRemovedSinceTheLastReadGivesTheDefaultAgain) {
    SVCuewisePreferences preferences;
    preferences.matchColor = SVColor(0xFFFF, 0, 0);
    preferences.WritePreferences();
    preferences.ReadPreferences();
    EXPECT_EQ(preferences.matchColor, SVColor(0xFFFF, 0, 0));

    SVPreferences().Remove(SVCuewisePreferences::kColorKey);
    // The same object still holds red from the read before, so a missing key has to bring the
    // default back rather than leave the field alone.
    preferences.ReadPreferences();
    EXPECT_EQ(preferences.matchColor, SVCuewisePreferences::DefaultMatchColor());
}

TEST(SVCuewisePreferencesDefaultsTest, WithoutAScreenTheRectangleKeepsItsSize) {
    std::unique_ptr<SVGraphicsFactory> none = std::make_unique<SVHeadlessGraphicsFactory>();
    std::swap(SVGraphicsFactory::GetInstance(), none);
    const SVGenericRect<int> rect = SVCuewisePreferences::DefaultWindowRect();
    // The previous factory returns before the check, so a failed expectation cannot leave later
    // tests without a screen.
    std::swap(SVGraphicsFactory::GetInstance(), none);
    EXPECT_EQ(rect, (SVGenericRect<int>{0, 0, 200, 150}));
}
