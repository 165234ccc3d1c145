/*
 * Runs the template catalogue against template files on disk and checks which categories and rows
 * it lists, which it selects, and what opening, applying and deleting a row do. The fixture builds
 * the categories once. Rows belong to the selected category, so a test selects a category before
 * it looks up a row by name, and selecting one also picks up files written since the last look.
 * Tests that depend on a changed default template call BuildCategories and then
 * SelectDefaultCategory. Results are read back from the selection, the recorded alerts, the paths
 * the fake app was asked to open and the files themselves.
 */
#include "model/dialogs/SVTemplateCatalogue.h"

#include "support/dialogs/SVTemplateFolders.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingFeatureUses.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <string>
#include <vector>

namespace {

class SVTemplateCatalogueTest : public ::testing::Test {
protected:
    SVTemplateCatalogueTest() : catalogue(folders.GetFolders(), folders.Trash()) { catalogue.BuildCategories(); }

    std::vector<std::string> Titles() const {
        std::vector<std::string> titles;
        for (const SVTemplateCategory& category : catalogue.GetCategories())
            titles.push_back(category.title);
        return titles;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const SVTemplateRow& row : catalogue.GetRows())
            names.push_back(row.name);
        return names;
    }
    std::string SelectedCategory() const {
        const SVTemplateCategory* category = catalogue.GetSelectedCategoryEntry();
        return category ? category->title : std::string();
    }
    // Answers an empty name when no row is selected, so "" in the expected tables below means "no
    // row".
    std::string SelectedName() const {
        const int row = catalogue.GetSelectedRow();
        return row < 0 ? std::string() : catalogue.GetRows()[static_cast<std::size_t>(row)].name;
    }
    // FindRow searches the rows of the selected category, so the category has to be selected
    // first.
    void SelectUserRow(const std::string& name) {
        catalogue.SelectCategory(catalogue.FindCategory("My Templates"));
        catalogue.SelectRow(catalogue.FindRow(name));
    }

    // The catalogue's initialiser calls folders, so folders must be declared before it. The
    // constructor body, which builds the categories, runs once all the members exist.
    SVTemplateFolders folders;
    SVScopedDialogFactory<> alerts;
    SVScopedProgramStrings strings;
    SVFakeApp app;
    SVTemplateCatalogue catalogue;
};

} // namespace

TEST_F(SVTemplateCatalogueTest, BuiltInCategoriesComeFirstInTheirOrderThenUnknownFoldersByName) {
    EXPECT_EQ(Titles(), (std::vector<std::string>{"My Templates", "Structure", "Script", "TV", "Graphic Novel", "Text",
                                                  "Aardvark", "Educational", "Series"}));
    const SVTemplateCategory& user = catalogue.GetCategories().front();
    EXPECT_EQ(user.iconName, "MyTemplate");
    EXPECT_EQ(user.sortDescriptor, 0);
    EXPECT_EQ(catalogue.GetCategories()[3].iconName, "TV_Template");
    // Position 6 is "Aardvark", the first folder without a built-in place: it gets the general
    // icon and -1 as its sort value.
    EXPECT_EQ(catalogue.GetCategories()[6].iconName, "appicon");
    EXPECT_EQ(catalogue.GetCategories()[6].sortDescriptor, -1);
}

TEST_F(SVTemplateCatalogueTest, TemplatesSortWithoutCaseAndOnlyTemplateFilesAreListedSubFoldersIncluded) {
    catalogue.SelectCategory(catalogue.FindCategory("TV"));
    const std::vector<std::string> tv = Names();
    ASSERT_EQ(tv.size(), 4u);
    // The two names differ only in case and compare equal in the sort, so either may come first.
    // The check that they differ makes sure both are listed.
    EXPECT_TRUE(tv[0] == "banner.svxt" || tv[0] == "Banner.svxt");
    EXPECT_TRUE(tv[1] == "banner.svxt" || tv[1] == "Banner.svxt");
    EXPECT_NE(tv[0], tv[1]);
    EXPECT_EQ(tv[2], "Cue.svxt");
    EXPECT_EQ(tv[3], "One-Hour Series.svxt");

    catalogue.SelectCategory(catalogue.FindCategory("Script"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Pilot.svxt", "Podcast.svxt", "Screenplay.svxt", "Stage Play.svxt"}));
    // The row of the sub-folder keeps where it lies.
    EXPECT_EQ(catalogue.GetRows().front().path, folders.App("Script/Series/Pilot.svxt"));
}

TEST_F(SVTemplateCatalogueTest, TheDefaultTemplatesFolderAndRowAreSelected) {
    struct Case {
        std::string defaultTemplate;
        std::string category;
        std::string row;
    };
    // The folder directly around the default template decides the category:
    // "Script/Series/Pilot.svxt" selects "Series", although "Script" lists that file too. A
    // default whose file has gone falls back to "Script" with no row.
    const Case cases[] = {
        {"", "Script", ""},                                          // no default: "Script"
        {folders.App("Script/Gone.svxt"), "Script", ""},             // a default that has gone
        {folders.App("TV/Cue.svxt"), "TV", "Cue.svxt"},
        {folders.App("Educational/Lesson.svxt"), "Structure", ""},   // "Educational" counts as "Structure"
        {folders.App("Script/Series/Pilot.svxt"), "Series", "Pilot.svxt"},
        {folders.User("Mine B.svxt"), "My Templates", "Mine B.svxt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.defaultTemplate);
        SVAppPrefs::GetInstance()->SetDefaultTemplate(c.defaultTemplate.empty() ? SVFileSpec()
                                                                                : SVFileSpec(c.defaultTemplate));
        catalogue.BuildCategories();
        catalogue.SelectDefaultCategory();
        EXPECT_EQ(SelectedCategory(), c.category);
        EXPECT_EQ(SelectedName(), c.row);
    }
}

TEST_F(SVTemplateCatalogueTest, WithoutAStructureFolderAnEducationalDefaultSelectsNoCategory) {
    // The "Educational" folder is still there, but a default inside it is looked for under
    // "Structure". With that folder gone the answer is no category (-1) and no rows, and not the
    // fallback to "Script".
    std::filesystem::remove_all(folders.App("Structure"));
    SVTemplateFolders::SetDefaultTemplate(folders.App("Educational/Lesson.svxt"));
    catalogue.BuildCategories();
    catalogue.SelectDefaultCategory();
    EXPECT_EQ(catalogue.GetSelectedCategory(), -1);
    EXPECT_TRUE(catalogue.GetRows().empty());
}

TEST_F(SVTemplateCatalogueTest, EachWritingFormatSelectsItsTemplateByNameAndOtherCodesChangeNothing) {
    catalogue.SelectCategory(catalogue.FindCategory("TV"));
    // Gives code 0 a selection to preserve. Row 1 is one of the two banners, whose order is open,
    // so the loop compares its position and not its name.
    catalogue.SelectRow(1);
    const struct {
        int code;
        std::string category;
        std::string row;
    } cases[] = {
        {0, "TV", ""}, // unchanged (compared by position below)
        {1, "Script", "Screenplay.svxt"},
        {2, "TV", "One-Hour Series.svxt"},
        {3, "Script", "Stage Play.svxt"},
        {4, "Text", "Manuscript.svxt"},
        {5, "Graphic Novel", "Graphic Novel.svxt"},
        {6, "Script", "Podcast.svxt"},
        {7, "Script", "Podcast.svxt"},
    };
    // The cases share one catalogue and depend on their order: code 7 is expected to leave the
    // "Podcast.svxt" that code 6 selected.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const bool selected = catalogue.SelectTemplateFromFormat(c.code);
        EXPECT_EQ(selected, c.code >= 1 && c.code <= 6);
        EXPECT_EQ(SelectedCategory(), c.category);
        if (c.code == 0)
            EXPECT_EQ(catalogue.GetSelectedRow(), 1);
        else
            EXPECT_EQ(SelectedName(), c.row);
    }
    // A format whose template is not in the catalogue selects nothing and leaves the selection.
    std::filesystem::remove(folders.App("Text/Manuscript.svxt"));
    EXPECT_FALSE(catalogue.SelectTemplateFromFormat(4));
    // The selection is still the one code 6 made, since code 7 and the failed code 4 did not touch
    // it.
    EXPECT_EQ(SelectedName(), "Podcast.svxt");
}

TEST_F(SVTemplateCatalogueTest, OpeningMakesTheTemplateTheDefaultAndCountsOnlyPlotwallTemplates) {
    SVScopedRecordingFeatureUses uses;
    catalogue.SelectCategory(catalogue.FindCategory("Structure"));
    ASSERT_TRUE(catalogue.OpenRow(catalogue.FindRow("Plotwall for Outline.svxt")));
    EXPECT_EQ(app.openedPaths, std::vector<std::string>{folders.App("Structure/Plotwall for Outline.svxt")});
    ASSERT_EQ(uses.GetUses().size(), 1u);
    EXPECT_EQ(uses.GetUses()[0].first, "New Document Created");
    EXPECT_EQ(uses.GetUses()[0].second,
              (SVScopedRecordingFeatureUses::Attributes{{"category", "Plotwall"}, {"trigger.source", "New From Template"}}));
    EXPECT_EQ(SVTemplateFolders::GetDefaultTemplate(), folders.App("Structure/Plotwall for Outline.svxt"));

    // A copy under another name counts nothing; reopening preselects the last one opened.
    folders.WriteTemplate(folders.User("My Plotwall.svxt"));
    catalogue.SelectCategory(catalogue.FindCategory("My Templates"));
    ASSERT_TRUE(catalogue.OpenRow(catalogue.FindRow("My Plotwall.svxt")));
    // Still one use: a name that merely contains "Plotwall" is not enough to be counted.
    EXPECT_EQ(uses.GetUses().size(), 1u);
    catalogue.BuildCategories();
    catalogue.SelectDefaultCategory();
    EXPECT_EQ(SelectedCategory(), "My Templates");
    EXPECT_EQ(SelectedName(), "My Plotwall.svxt");
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(SVTemplateCatalogueTest, OpeningNothingOrAFileThatHasGoneIsAlertedAndStoresAndCountsNothing) {
    SVScopedRecordingFeatureUses uses;
    catalogue.SelectCategory(catalogue.FindCategory("Structure"));
    EXPECT_FALSE(catalogue.OpenRow(-1));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, "Choose a template, then click \"OK\"");
    EXPECT_EQ(alerts->alerts[0].informative, "");

    // The row is looked up while the file still exists, so the catalogue is asked to open a listed
    // row whose file has since gone.
    const int row = catalogue.FindRow("Plotwall.svxt");
    std::filesystem::remove(folders.App("Structure/Plotwall.svxt"));
    EXPECT_FALSE(catalogue.OpenRow(row));
    ASSERT_EQ(alerts->alerts.size(), 2u);
    EXPECT_EQ(alerts->alerts[1].message, SVTemplateCatalogue::kMissingMessage);
    EXPECT_TRUE(app.openedPaths.empty());
    EXPECT_TRUE(uses.GetUses().empty());
    EXPECT_EQ(SVTemplateFolders::GetDefaultTemplate(), "");
    // The failed opening also refreshed the rows: the missing template is no longer listed.
    EXPECT_EQ(Names(), std::vector<std::string>{"Plotwall for Outline.svxt"});
}

TEST_F(SVTemplateCatalogueTest, ApplyingAnswersTheRowsFileAndLeavesTheDefault) {
    catalogue.SelectCategory(catalogue.FindCategory("Text"));
    EXPECT_EQ(catalogue.ApplyRow(0), folders.App("Text/Manuscript.svxt"));
    // Row 1 has no template behind it, and the answer is an empty path.
    EXPECT_EQ(catalogue.ApplyRow(1), "");
    EXPECT_EQ(SVTemplateFolders::GetDefaultTemplate(), "");
    EXPECT_TRUE(app.openedPaths.empty());
}

TEST_F(SVTemplateCatalogueTest, DeletingReselectsTheSameTemplateOrTheNewLastRow) {
    const struct {
        std::string selected;
        std::string deleted;
        std::string after;
    } cases[] = {
        {"Mine B.svxt", "Mine A.svxt", "Mine B.svxt"}, // the row above: the same template
        {"Mine C.svxt", "Mine C.svxt", "Mine B.svxt"}, // the selected last row: the new last row
        {"Mine A.svxt", "Mine C.svxt", "Mine A.svxt"}, // a row below: the same position
    };
    // With A, B and C at rows 0, 1 and 2: deleting A moves the selected B from row 1 to row 0, and
    // the selection follows it. Deleting the selected C leaves two rows, so the selection drops
    // from 2 to 1, which is B. Deleting C while A is selected leaves row 0 as it is.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        // The pass before has trashed one of the three, so they are all written again to start
        // from the same list.
        for (const char* name : {"Mine A.svxt", "Mine B.svxt", "Mine C.svxt"})
            folders.WriteTemplate(folders.User(name));
        SelectUserRow(c.selected);
        EXPECT_TRUE(catalogue.DeleteRow(catalogue.FindRow(c.deleted)));
        EXPECT_FALSE(SVTempHome::Exists(folders.User(c.deleted)));
        EXPECT_EQ(Names().size(), 2u);
        EXPECT_EQ(SelectedName(), c.after);
    }
    EXPECT_TRUE(alerts->alerts.empty());
}

TEST_F(SVTemplateCatalogueTest, AFailedTrashIsAlertedAndTheListShowsTheTemplateAgain) {
    folders.refuseTrash = true;
    SelectUserRow("Mine B.svxt");
    // Row 0 is "Mine A.svxt", not the selected row, so the selection has to survive the failure as
    // well as the list. The alert's second text carries the reason the trash gave.
    EXPECT_FALSE(catalogue.DeleteRow(0));
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, SVTemplateCatalogue::kNotTrashedMessage);
    EXPECT_EQ(alerts->alerts[0].informative, "The trash is full.");
    EXPECT_EQ(Names().size(), 3u);
    EXPECT_EQ(SelectedName(), "Mine B.svxt");
}

TEST_F(SVTemplateCatalogueTest, OnlyTheWritersOwnTemplatesAreTrashedAndALinkGoesAsTheLink) {
    // A built-in category deletes nothing.
    catalogue.SelectCategory(catalogue.FindCategory("Script"));
    EXPECT_FALSE(catalogue.DeleteRow(0));
    EXPECT_TRUE(folders.trashed.empty());

    // A template of a sub-folder of the writer's folder is not the writer's to delete here.
    folders.WriteTemplate(folders.User("Kept/Deep.svxt"));
    SelectUserRow("Deep.svxt");
    // The row is listed because sub-folders are included, but a template is deleted only when it
    // lies directly in the writer's folder.
    EXPECT_FALSE(catalogue.DeleteRow(catalogue.FindRow("Deep.svxt")));
    EXPECT_TRUE(folders.trashed.empty());
    EXPECT_TRUE(SVTempHome::Exists(folders.User("Kept/Deep.svxt")));
    // One alert in all: the refusal in the built-in category above was silent, while this one
    // explains itself.
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].informative, SVTemplateCatalogue::kNotMineInformative);

    // A link in the writer's folder to a built-in template: the link goes, the template stays.
    std::filesystem::create_symlink(folders.App("Script/Screenplay.svxt"), folders.User("Linked.svxt"));
    SelectUserRow("Linked.svxt");
    EXPECT_TRUE(catalogue.DeleteRow(catalogue.FindRow("Linked.svxt")));
    // The path handed to the trash has to be the link's own. Following the link first would lead
    // to the built-in template it points to.
    EXPECT_EQ(folders.trashed, std::vector<std::string>{folders.User("Linked.svxt")});
    EXPECT_TRUE(SVTempHome::Exists(folders.App("Script/Screenplay.svxt")));
}
