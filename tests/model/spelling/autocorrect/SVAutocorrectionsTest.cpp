/*
 * Follows the editable list of autocorrections from loading to saving. A test loads a list from
 * the manager, sets, renames or removes entries, saves, and compares the raw rows and lookups with
 * what the edits should leave. Removal depends on where an entry came from: a built-in one keeps
 * its row and is silenced, an added one loses its row. A save empties the list, so tests load a
 * new one before editing further.
 */
#include "model/spelling/autocorrect/SVAutocorrections.h"

#include "AutocorrectTestDatabase.h"
#include "model/spelling/autocorrect/SVAutocorrectMgr.h"
#include "support/SVDatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

class AutocorrectionsTest : public ::testing::Test {
protected:
    std::shared_ptr<SVAutocorrections> Load() { return SVAutocorrectMgr::GetInstance().GetAutocorrections(); }
    std::string Lookup(const std::string& word) { return SVAutocorrectMgr::GetInstance().GetAutocorrection(word); }
    // Gives the stored default and user corrections, with the text NULL for a missing value, or no
    // rows at all when the word is not stored.
    Rows Row(const std::string& misspelling) {
        SVRawDatabase raw(database.Path());
        return raw.Query("SELECT DefaultCorrection, UserCorrection FROM autocorrections WHERE Misspelling = '" +
                         misspelling + "'");
    }
    // An empty user correction is not NULL in SQL, so silenced built-in entries are returned here
    // as well.
    Rows StoredUserRows() {
        SVRawDatabase raw(database.Path());
        return raw.Query("SELECT Misspelling, UserCorrection FROM autocorrections WHERE UserCorrection IS NOT NULL "
                         "ORDER BY Misspelling");
    }

    AutocorrectTestDatabase database;
};

} // namespace

TEST_F(AutocorrectionsTest, AddedThenRemovedStoresNothing) {
    auto list = Load();
    list->SetCorrection("mien", "mine", -1);
    // Both edits come before the save, so neither may leave a trace in the table.
    list->Remove("mien");
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(Row("mien"), Rows{});
    EXPECT_EQ(StoredUserRows(), Rows{});
}

TEST_F(AutocorrectionsTest, RemovingABuiltInEntryStopsItsCorrection) {
    auto list = Load();
    list->Remove("teh");
    EXPECT_EQ(list->Find("teh"), list->End());
    EXPECT_TRUE(list->Save());
    // The row keeps its default beside an empty user correction, and that empty text is what stops
    // the lookup.
    EXPECT_EQ(Row("teh"), (Rows{{"the", ""}}));
    EXPECT_EQ(Lookup("teh"), "");
    // Listed again with its built-in correction, and a later save of other edits keeps it removed.
    list = Load();
    EXPECT_EQ(list->Find("teh")->GetCorrection(), "the");
    // An edit of another word: the loaded list shows teh with its built-in correction, yet saving
    // must not write that back as active.
    list->SetCorrection("abotu", "abut", -1);
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(Row("teh"), (Rows{{"the", ""}}));
    EXPECT_EQ(StoredUserRows(), (Rows{{"abotu", "abut"}, {"teh", ""}}));
}

TEST_F(AutocorrectionsTest, RemovingAStoredAddedEntryDeletesItsRow) {
    auto list = Load();
    list->SetCorrection("mien", "mine", -1);
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(Row("mien"), (Rows{{"NULL", "mine"}}));
    list = Load();
    // Subtracting End() gives a negative distance, and adding the count turns it into an index. In
    // a list of 1124, the last entry gives -1 + 1124 = 1123.
    list->RemoveAt(static_cast<int>(list->Find("mien") - list->End()) + list->GetCount());
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(Row("mien"), Rows{});
}

TEST_F(AutocorrectionsTest, RenamingABuiltInEntry) {
    auto list = Load();
    // A rename is stored as two rows: abuot becomes an added entry with the old correction, and
    // abotu stays as a silenced built-in one.
    list->Rename("abotu", "abuot");
    EXPECT_EQ(list->Find("abotu"), list->End());
    EXPECT_EQ(list->Find("abuot")->GetCorrection(), "about");
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(Row("abuot"), (Rows{{"NULL", "about"}}));
    EXPECT_EQ(Row("abotu"), (Rows{{"about", ""}}));
    EXPECT_EQ(Lookup("abuot"), "about");
    EXPECT_EQ(Lookup("abotu"), "");
}

TEST_F(AutocorrectionsTest, RenamingToTheSameTextChangesNothing) {
    auto list = Load();
    // Handled as an addition and a removal, this would silence the very word it keeps.
    list->Rename("abotu", "abotu");
    ASSERT_NE(list->Find("abotu"), list->End());
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(Row("abotu"), (Rows{{"about", "NULL"}}));
    EXPECT_EQ(Lookup("abotu"), "about");
}

TEST_F(AutocorrectionsTest, SettingARemovedEntryBringsItBack) {
    auto list = Load();
    list->Remove("teh");
    // The entry returns at the requested row 3. The new correction goes into the user column, so
    // the stored default stays as it was.
    list->SetCorrection("teh", "tea", 3);
    ASSERT_NE(list->GetAt(3), nullptr);
    EXPECT_EQ(list->GetAt(3)->GetMisspelling(), "teh");
    EXPECT_EQ(list->GetAt(3)->GetCorrection(), "tea");
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(Row("teh"), (Rows{{"the", "tea"}}));
}

TEST_F(AutocorrectionsTest, AStoredAddedEntryRemovedAndSetAgainTakesTheNewCorrection) {
    auto list = Load();
    list->SetCorrection("mien", "mine", -1);
    list->SetCorrection("fo", "of", -1);
    EXPECT_TRUE(list->Save());
    list = Load();
    // By now mien is a stored row, so setting it again must override the pending removal. The save
    // has to end with one mien row that holds mein.
    list->Remove("mien");
    list->SetCorrection("mien", "mein", 0);
    list->SetCorrection("abuot", "about", -1);
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(StoredUserRows(), (Rows{{"abuot", "about"}, {"fo", "of"}, {"mien", "mein"}}));
}

TEST_F(AutocorrectionsTest, SaveStoresOnlyEditedEntries) {
    auto list = Load();
    list->SetCorrection("teh", "tea", -1);
    EXPECT_TRUE(list->Save());
    EXPECT_EQ(StoredUserRows(), (Rows{{"teh", "tea"}}));
    // Saving also empties the list.
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(AutocorrectionsTest, AddBlankAndUnfinishedRows) {
    SVAutocorrections list;
    EXPECT_TRUE(list.AddBlank());
    EXPECT_FALSE(list.AddBlank());
    EXPECT_EQ(list.GetCount(), 1);
    list.SetCorrection("", "of", 0);      // a correction without a misspelling
    list.SetCorrection("fo", "", -1);     // a misspelling without a correction
    // Still refused while the list holds two half-filled rows. Once the complete mien is added, a
    // blank is accepted again.
    EXPECT_FALSE(list.AddBlank());
    list.SetCorrection("mien", "mine", -1);
    EXPECT_TRUE(list.AddBlank());
    EXPECT_EQ(list.GetAt(-1), nullptr);
    EXPECT_EQ(list.GetAt(list.GetCount()), nullptr);
    list.RemoveAt(list.GetCount());
    list.RemoveAt(-1);
    // The first blank became the row for of; with fo, mien and the second blank that makes four.
    // The two removals outside the range changed nothing.
    EXPECT_EQ(list.GetCount(), 4);
    EXPECT_TRUE(list.Save());
    // The three rows that lack a misspelling, a correction or both are passed over without failing
    // the save.
    EXPECT_EQ(StoredUserRows(), (Rows{{"mien", "mine"}}));
}

TEST_F(AutocorrectionsTest, SortPutsEmptyMisspellingsFirstThenIgnoresCase) {
    SVAutocorrections list;
    const std::string text = "x";
    for (const char* misspelling : {"youtube", "", "Youtube", "abotu", "", "Teh", "hte"})
        list.Add(misspelling, &text, nullptr, -1);
    list.Sort();
    std::vector<std::string> order;
    for (int row = 0; row < list.GetCount(); ++row)
        order.push_back(list.GetAt(row)->GetMisspelling());
    // Words that differ only in case fall back to byte order: youtube was added before Youtube but
    // ends up after it.
    EXPECT_EQ(order, (std::vector<std::string>{"", "", "abotu", "hte", "Teh", "Youtube", "youtube"}));
}

TEST_F(AutocorrectionsTest, LookupFollowsTheCaseOfTheWord) {
    // Plain words take the typed case, so Abotu gives About and ABOTU gives ABOUT, while the mixed
    // aBotu gives about. Corrections with a capital, hyphen or apostrophe come back as stored
    // here, as TAMPA to Tampa and Youl to you'll show.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"abotu", "about"}, {"Abotu", "About"},   {"ABOTU", "ABOUT"},     {"aBotu", "about"}, {"i", "I"},
        {"I", "I"},         {"tampa", "Tampa"},   {"Tampa", "Tampa"},     {"TAMPA", "Tampa"}, {"Dosen't", "doesn't"},
        {"xray", "X-ray"},  {"XRAY", "X-ray"},    {"Youl", "you'll"},     {"zzz", ""},        {"", ""}};
    for (const auto& [word, correction] : cases)
        EXPECT_EQ(Lookup(word), correction) << word;
}
