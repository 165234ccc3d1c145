/*
 * Checks the mapping between language codes and display names in both directions, which follows
 * the default QLocale in force at the time of the call. A scoped guard changes that default for a
 * block and restores it, so one test's language does not reach the next.
 */
#include "platform/locale/SCLocale.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// Sets the application's default locale for the lifetime of the object.
class ScopedDefaultLocale {
public:
    // mPrevious is default-constructed before this body runs, so it holds the default locale in
    // force until now. Guards have to be nested, not overlapped, for the right one to come back.
    explicit ScopedDefaultLocale(const char* name) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~ScopedDefaultLocale() { QLocale::setDefault(mPrevious); }

private:
    QLocale mPrevious;
};

} // namespace

TEST(SCLocaleTest, NamesCodesInTheCurrentLanguage) {
    SCLocale locale;
    {
        ScopedDefaultLocale english("en_US");
        EXPECT_EQ(locale.GetDisplayNameForCountryCode("en"), "English (United States)");
        EXPECT_EQ(locale.GetDisplayNameForCountryCode("en_GB"), "English (United Kingdom)");
        EXPECT_EQ(locale.GetDisplayNameForCountryCode("fr"), "French");
    }
    {
        ScopedDefaultLocale french("fr_FR");
        EXPECT_EQ(locale.GetDisplayNameForCountryCode("en"), "anglais"); // only "English" is replaced
        EXPECT_EQ(locale.GetCountryCodeForDisplayName("anglais"), "en");
        // The literal is split because a hex escape takes in every hex digit after it, and the "a"
        // of "ais" is one.
        EXPECT_EQ(locale.GetCountryCodeForDisplayName("fran\xC3\xA7" "ais"), "french");
    }
}

TEST(SCLocaleTest, KnowsAFewNamesAndNamesTheOthersInItsError) {
    ScopedDefaultLocale english("en_US");
    SCLocale locale;
    EXPECT_EQ(locale.GetCountryCodeForDisplayName("English"), "en");
    EXPECT_EQ(locale.GetCountryCodeForDisplayName("English (United States)"), "en");
    EXPECT_EQ(locale.GetCountryCodeForDisplayName("French"), "french");
    // Matching is case-sensitive: "French" is accepted above, while "french", the code it returns,
    // is not itself a known name.
    for (const std::string name : {"english", "french", "German"}) {
        try {
            locale.GetCountryCodeForDisplayName(name);
            ADD_FAILURE() << name;
        } catch (const std::domain_error& e) {
            EXPECT_EQ(std::string(e.what()),
                      "language \"" + name + "\" is not supported. Add it to SVLocale::GetCountryCodeForDisplayName");
        }
    }
}

TEST(SCLocaleTest, SingletonMakesThePlatformLocale) {
    sv::platform::InstallLocale();
    EXPECT_NE(dynamic_cast<SCLocale*>(SVLocale::GetInstance().get()), nullptr);
}
