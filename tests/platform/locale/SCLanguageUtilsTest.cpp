/*
 * Checks the language utilities against Qt: the number derived from the keyboard's locale, the
 * lookup of a character in a font family, and the instance the installer puts behind the
 * singleton. The keyboard locale comes in as a callable, so a test can switch it without a real
 * input method.
 */
#include "platform/locale/SCLanguageUtils.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

TEST(SCLanguageUtilsTest, KeyboardLanguageIsTheWindowsLanguageOfTheInputLocale) {
    struct Case {
        const char* locale;
        int language;
    };
    const Case cases[] = {{"en_US", 9}, {"en_GB", 9}, {"zh_CN", 4}, {"zh_TW", 4}, {"ru_RU", 25},
                          {"hi_IN", 57}, {"ta_IN", 73}, {"cs_CZ", 5}, {"C", 9}};
    QLocale keyboard;
    // The lambda captures the variable by reference, so each assignment in the loop is what the
    // next call reads. An answer kept from the first call would fail at zh_CN, where 4 is expected
    // after 9.
    SCLanguageUtils utils([&keyboard] { return keyboard; });
    for (const Case& c : cases) {
        keyboard = QLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(utils.GetKeyboardLanguage(), c.language) << c.locale; // asked again at every call
    }
    SCLanguageUtils system; // the input method's locale: some language, never a failure
    EXPECT_GT(system.GetKeyboardLanguage(), 0);
}

TEST(SCLanguageUtilsTest, FontHasCharacterOnlyForTheInstalledFamily) {
    if (!QFontDatabase::families().contains("DejaVu Sans"))
        GTEST_SKIP() << "DejaVu Sans is not installed";
    SCLanguageUtils utils;
    EXPECT_TRUE(utils.FontHasCharacter("DejaVu Sans", 0x41));
    EXPECT_TRUE(utils.FontHasCharacter("DejaVu Sans", 0x416));    // Cyrillic
    EXPECT_FALSE(utils.FontHasCharacter("DejaVu Sans", 0x4E2D));  // CJK
    EXPECT_FALSE(utils.FontHasCharacter("No Such Family Here", 0x41)); // a substitute does not count
    EXPECT_TRUE(utils.FontHasCharacter("DejaVu Sans", 0x41));     // from the cache
}

TEST(SCLanguageUtilsTest, SingletonMakesThePlatformUtilities) {
    sv::platform::InstallLanguageUtils();
    EXPECT_NE(dynamic_cast<SCLanguageUtils*>(SVLanguageUtils::GetInstance().get()), nullptr);
}
