/*
 * Checks that fontconfig and Qt resolve a family and style to the same Courier Prime file, with
 * "Courier Scrivora" accepted as another name for that family. Fontconfig's answer is compared as
 * a path; Qt's is compared by font table contents. The fonts must be installed in kFolder.
 */
#include "platform/fonts/SCFontConfiguration.h"

#include <QFontDatabase>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {

const std::string kFolder = "/usr/share/fonts/opentype/courier-prime/";
const std::string kRegular = kFolder + "Courier Prime.otf";

// The font program of the file Qt chose for the font, compared with that of a file.
bool QtUsesFile(const QFont& font, const std::string& file) {
    const QRawFont chosen = QRawFont::fromFont(font);
    const QRawFont expected(QString::fromStdString(file), font.pointSizeF());
    // Both validity checks are needed, since two invalid fonts would give equal empty tables. The
    // space in "CFF " belongs to the four-character table tag.
    return chosen.isValid() && expected.isValid() && chosen.fontTable("CFF ") == expected.fontTable("CFF ");
}

} // namespace

TEST(SCFontConfiguration, PlainScriptTextGetsTheRegularFileInFontconfigAndQt) {
    EXPECT_EQ(sv::platform::MatchFontFile("Courier Prime", 12, false, false), kRegular);
    EXPECT_EQ(sv::platform::MatchFontFile("Courier Scrivora", 12, false, false), kRegular);
    // The last two arguments ask for bold and italic, in that order.
    EXPECT_EQ(sv::platform::MatchFontFile("Courier Scrivora", 12, true, false), kFolder + "Courier Prime Bold.otf");
    EXPECT_EQ(sv::platform::MatchFontFile("Courier Scrivora", 12, false, true), kFolder + "Courier Prime Italic.otf");
    EXPECT_EQ(sv::platform::MatchFontFile("Courier Scrivora", 12, true, true),
              kFolder + "Courier Prime Bold Italic.otf");

    EXPECT_TRUE(QFontDatabase::hasFamily("Courier Scrivora"));
    for (const char* family : {"Courier Prime", "Courier Scrivora"}) {
        QFont plain(family);
        plain.setPointSizeF(12);
        EXPECT_TRUE(QtUsesFile(plain, kRegular)) << family;
        QFont bold = plain;
        bold.setBold(true);
        EXPECT_TRUE(QtUsesFile(bold, kFolder + "Courier Prime Bold.otf")) << family;
        // Shows that the table comparison can tell two files of one family apart.
        EXPECT_FALSE(QtUsesFile(bold, kRegular)) << family;
    }
}

TEST(SCFontConfiguration, AFileThatCannotBeReadLeavesTheConfigurationAlone) {
    EXPECT_FALSE(sv::platform::LoadFontConfiguration("/no/such/fonts.conf"));
    // The alias must still resolve after the failed load.
    EXPECT_EQ(sv::platform::MatchFontFile("Courier Scrivora", 12, false, false), kRegular);
}
