/*
 * Checks how the generic Save As dialog turns a typed name into a destination, with a scripted
 * panel standing in for the writer. The panel is created before Run, which finds it, takes its
 * choice and leaves the title, proposed name and filters behind for the test to read. The
 * extension is applied twice, to the proposed name before the panel opens and to the chosen path
 * afterwards. Because that second step can name another file than the one typed, replacing needs a
 * question of its own.
 */
#include "platform/dialogs/SCGenericSaveAsDialog.h"

#include "platform/SCScriptedSavePanel.h"
#include "platform/dialogs/SCCommonDialogFactory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

// One input with the results of both extension functions; the extension is given without its dot.
struct SuffixCase {
    std::string given;
    std::string extension;
    std::string proposed; // NameWithExtension
    std::string chosen;   // PathWithExtension
};

TEST(SCGenericSaveAsDialogTest, TheExtensionIsAddedByItsPinnedRules) {
    // The ending is compared exactly, case included: "Stats.csv" stays, while "Stats.CSV" becomes
    // "Stats.CSV.csv". A name that is nothing but ".csv" gets the extension as well, and a
    // matching ending in a folder's name does not count.
    const SuffixCase cases[] = {
        {"Scenes", "csv", "Scenes.csv", "Scenes.csv"},
        {"Scenes.csv", "csv", "Scenes.csv", "Scenes.csv"},
        {".csv", "csv", ".csv.csv", ".csv.csv"},
        {"Stats", "csv", "Stats.csv", "Stats.csv"},
        {"Stats.CSV", "csv", "Stats.CSV.csv", "Stats.CSV.csv"},
        {"Stats.txt", "csv", "Stats.txt.csv", "Stats.txt.csv"},
        {"/tmp/a.csv/Stats", "csv", "/tmp/a.csv/Stats.csv", "/tmp/a.csv/Stats.csv"},
    };
    for (const SuffixCase& row : cases) {
        EXPECT_EQ(SVGenericSaveAsDialog::NameWithExtension(row.given, row.extension), row.proposed) << row.given;
        EXPECT_EQ(SVGenericSaveAsDialog::PathWithExtension(row.given, row.extension), row.chosen) << row.given;
    }
    SCCommonDialogFactory factory;
    const auto made = factory.NewGenericSaveAsDialog("Scenes", "csv");
    // The type is checked first because the static_cast in the following line relies on it.
    ASSERT_NE(dynamic_cast<SCGenericSaveAsDialog*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<SCGenericSaveAsDialog&>(*made).GetProposedName(), "Scenes.csv");
    const auto plain = factory.NewGenericSaveAsDialog("Scenes");
    EXPECT_EQ(static_cast<SCGenericSaveAsDialog&>(*plain).GetProposedName(), "Scenes");
}

class SCGenericSaveAsPanelTest : public ::testing::Test {
protected:
    std::string Path(const char* name) const { return QDir(folder.path()).filePath(QString::fromUtf8(name)).toStdString(); }
    // Puts an existing file in the folder so that a save to that name has something to replace.
    void Touch(const char* name) const {
        QFile file(QString::fromStdString(Path(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }

    QTemporaryDir folder;
};

TEST_F(SCGenericSaveAsPanelTest, TheTypedNameGetsTheExtensionOnlyWhenItsOwnDiffersExactly) {
    // One dialog is run three times. The scopes end one scripted panel before the next is made.
    SCGenericSaveAsDialog dialog("Stats", "csv");
    {
        SCScriptedSavePanel panel(Path("Stats"));
        ASSERT_TRUE(dialog.Run());
        EXPECT_EQ(panel.title, QStringLiteral("Save As"));
        EXPECT_EQ(panel.proposedName, QStringLiteral("Stats.csv"));
        EXPECT_FALSE(panel.askedToReplace);
    }
    // The extension is added when the path is asked for, not stored with the choice: the same run
    // answers "Stats.csv" with it and plain "Stats" without.
    EXPECT_EQ(dialog.GetFileSpec("csv").GetPath(), Path("Stats.csv"));
    EXPECT_EQ(dialog.GetFileSpec().GetPath(), Path("Stats"));
    {
        SCScriptedSavePanel panel(Path("Stats.CSV"));
        ASSERT_TRUE(dialog.Run());
    }
    EXPECT_EQ(dialog.GetFileSpec("csv").GetPath(), Path("Stats.CSV.csv"));
    {
        SCScriptedSavePanel panel("");
        EXPECT_FALSE(dialog.Run());
    }
}

TEST_F(SCGenericSaveAsPanelTest, TheFileTheExtensionNamesIsReplacedOnlyWhenTheWriterSaysSo) {
    Touch("Stats.csv");
    for (const bool replace : {false, true}) {
        SCGenericSaveAsDialog dialog("Stats", "csv");
        // The writer types "Stats", which does not exist, yet the file written would be
        // "Stats.csv", which does. The question must be asked about that one; declining makes Run
        // answer false.
        SCScriptedSavePanel panel(Path("Stats"), {}, replace);
        EXPECT_EQ(dialog.Run(), replace);
        EXPECT_TRUE(panel.askedToReplace);
        if (replace) {
            EXPECT_EQ(dialog.GetFileSpec("csv").GetPath(), Path("Stats.csv"));
        }
    }
    // Typed with its extension, the panel's own question is the only one.
    SCGenericSaveAsDialog dialog("Stats", "csv");
    SCScriptedSavePanel panel(Path("Stats.csv"), {}, true);
    EXPECT_TRUE(dialog.Run());
    EXPECT_EQ(dialog.GetFileSpec("csv").GetPath(), Path("Stats.csv"));
}

TEST(SCCommonDialogFactoryTest, TheDeprecatedOperationThrows) {
    SCCommonDialogFactory factory;
    // The type and the text are both checked: another exception type would pass this handler by,
    // and a normal return reaches FAIL.
    try {
        factory.DeprecatedOperation();
        FAIL() << "no exception";
    } catch (const std::domain_error& e) {
        EXPECT_STREQ(e.what(), "DEPRECATED");
    }
}

} // namespace

namespace {

TEST_F(SCGenericSaveAsPanelTest, TheGivenTypesAreThePanelsNameFilters) {
    SCGenericSaveAsDialog dialog("Pilot Scenes", "csv");
    // Descriptions and patterns alternate between the bars. The panel receives the descriptions,
    // and the closing bar adds no empty third filter.
    dialog.SetFileTypes("Comma Separated Values (*.csv)|*.csv|Text (*.txt)|*.txt|");
    SCScriptedSavePanel panel(Path("Pilot Scenes"));
    ASSERT_TRUE(dialog.Run());
    EXPECT_EQ(panel.nameFilters, (QStringList{"Comma Separated Values (*.csv)", "Text (*.txt)"}));
    EXPECT_EQ(dialog.GetFileSpec("csv").GetPath(), Path("Pilot Scenes.csv"));
}

} // namespace
