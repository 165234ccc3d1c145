/*
 * Checks the autocorrect store from two sides, through the manager singleton and through a raw
 * connection to the same file. The fixture opens a fresh database for each test. Tests then alter
 * rows or the schema with plain SQL, call the manager, and compare its lookups and lists with the
 * stored rows. Raw connections that prepare data sit in inner blocks, so they are gone before the
 * manager is asked again.
 */
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"

#include "AutocorrectTestDatabase.h"
#include "model/spelling/autocorrect/SVAutocorrection.h"
#include "model/spelling/autocorrect/SVAutocorrections.h"
#include "support/SVDatabaseTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

SVAutocorrectDatabaseMgr& Mgr() { return SVAutocorrectDatabaseMgr::GetInstance(); }

// Builds an entry without a default correction. A null user pointer is passed on as null and not
// as an empty text, because the two mean different things to the store.
SVAutocorrection Entry(const std::string& misspelling, const char* user) {
    const std::string text = user ? user : "";
    return SVAutocorrection(misspelling, nullptr, user ? &text : nullptr);
}

class AutocorrectDatabaseMgrTest : public ::testing::Test {
protected:
    AutocorrectTestDatabase database;
};

} // namespace

TEST_F(AutocorrectDatabaseMgrTest, NewFileHoldsTheDefaults) {
    SVRawDatabase raw(database.Path());
    EXPECT_EQ(raw.Query("SELECT version FROM db_version"), (Rows{{"1"}}));
    EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM autocorrections"), "1123");
    EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM autocorrections WHERE UserCorrection IS NULL"), "1123");
    // The doubled quote is SQL escaping; the stored misspelling is dosen't.
    EXPECT_EQ(raw.Query("SELECT DefaultCorrection FROM autocorrections WHERE Misspelling = 'dosen''t'"),
              (Rows{{"doesn't"}}));
    EXPECT_EQ(Mgr().GetAutocorrection("abotu"), "about");
    EXPECT_EQ(Mgr().GetAutocorrection("dosen't"), "doesn't");
    EXPECT_EQ(Mgr().GetAutocorrection("Abotu"), ""); // byte for byte
    // This key is itself stored with a capital, so the exact match succeeds where Abotu finds
    // nothing.
    EXPECT_EQ(Mgr().GetAutocorrection("Youtube"), "YouTube");
    EXPECT_EQ(Mgr().GetAutocorrection("zzz"), "");
    EXPECT_EQ(Mgr().GetAutocorrections()->GetCount(), 1123);
}

TEST_F(AutocorrectDatabaseMgrTest, AnExistingTableIsNeverRefilled) {
    {
        SVRawDatabase raw(database.Path());
        // Two defaults go, which takes the count from 1123 to 1121. A refill at the relaunch would
        // bring both back.
        raw.Execute("DELETE FROM autocorrections WHERE Misspelling IN ('abotu', 'teh')");
    }
    ASSERT_TRUE(database.Relaunch());
    SVRawDatabase raw(database.Path());
    EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM autocorrections"), "1121");
    EXPECT_EQ(Mgr().GetAutocorrection("abotu"), "");
    EXPECT_EQ(Mgr().GetAutocorrection("hte"), "the");
}

TEST_F(AutocorrectDatabaseMgrTest, AFileOfAnotherVersionIsLeftUntouched) {
    Mgr().Close();
    {
        SVRawDatabase raw(database.Path());
        raw.Execute("DROP TABLE autocorrections");
        // The new row stands beside the existing version 1, so Initialize must refuse the file
        // although a version it knows is still listed.
        raw.Execute("INSERT INTO db_version(version) VALUES (2)");
    }
    EXPECT_FALSE(Mgr().Initialize());
    EXPECT_EQ(Mgr().GetAutocorrection("abotu"), "");
    EXPECT_EQ(Mgr().GetAutocorrections()->GetCount(), 0);
    EXPECT_FALSE(Mgr().UpdateAutocorrections({}, {Entry("abuot", "about")}, {}));
    SVRawDatabase raw(database.Path());
    // An empty definition shows that the refused Initialize did not create the dropped table
    // again.
    EXPECT_EQ(raw.TableSQL("autocorrections"), "");
    EXPECT_EQ(raw.Query("SELECT version FROM db_version ORDER BY version"), (Rows{{"1"}, {"2"}}));
}

TEST_F(AutocorrectDatabaseMgrTest, EmptyAndNullCorrections) {
    {
        SVRawDatabase raw(database.Path());
        // Three shapes of row: a default silenced by an empty user correction, a row with neither
        // correction, and a user correction without a default.
        raw.Execute("UPDATE autocorrections SET UserCorrection = '' WHERE Misspelling = 'abotu'");
        raw.Execute("INSERT INTO autocorrections(Misspelling) VALUES ('nothing')");
        raw.Execute("INSERT INTO autocorrections(Misspelling, UserCorrection) VALUES ('mien', 'mine')");
    }
    EXPECT_EQ(Mgr().GetAutocorrection("abotu"), "");
    EXPECT_EQ(Mgr().GetAutocorrection("nothing"), "");
    EXPECT_EQ(Mgr().GetAutocorrection("mien"), "mine");
    const auto list = Mgr().GetAutocorrections();
    // The 1123 defaults and mien make 1124. The row with no correction is left out, while the
    // silenced abotu stays listed.
    EXPECT_EQ(list->GetCount(), 1124);
    const auto abotu = list->Find("abotu");
    ASSERT_NE(abotu, list->End());
    EXPECT_EQ(abotu->GetCorrection(), "about");
    // The list gives the empty user correction as null and falls back to the default, although the
    // lookup of the same word yields nothing.
    EXPECT_EQ(abotu->GetUserCorrection(), nullptr);
    EXPECT_EQ(list->Find("nothing"), list->End());
}

TEST_F(AutocorrectDatabaseMgrTest, UpdatesAreOneTransaction) {
    // An added misspelling already stored takes the new correction instead of failing the batch.
    ASSERT_TRUE(Mgr().UpdateAutocorrections({}, {Entry("mien", "mine")}, {}));
    // The arguments are the edited, the added and the removed entries. The null user correction
    // for teh leaves its default in force, while hte loses its whole row.
    ASSERT_TRUE(Mgr().UpdateAutocorrections({Entry("teh", nullptr), Entry("abotu", "abut")},
                                            {Entry("mien", "mein"), Entry("fo", "of")}, {Entry("hte", nullptr)}));
    EXPECT_EQ(Mgr().GetAutocorrection("mien"), "mein");
    EXPECT_EQ(Mgr().GetAutocorrection("fo"), "of");
    EXPECT_EQ(Mgr().GetAutocorrection("abotu"), "abut");
    EXPECT_EQ(Mgr().GetAutocorrection("teh"), "the");
    EXPECT_EQ(Mgr().GetAutocorrection("hte"), "");
    SVRawDatabase raw(database.Path());
    EXPECT_EQ(raw.Query("SELECT DefaultCorrection, UserCorrection FROM autocorrections WHERE Misspelling = 'mien'"),
              (Rows{{"NULL", "mein"}}));
    EXPECT_EQ(raw.QueryText("SELECT COUNT(*) FROM autocorrections WHERE Misspelling = 'hte'"), "0");
}

TEST_F(AutocorrectDatabaseMgrTest, AFailedUpdateStoresNothing) {
    {
        SVRawDatabase raw(database.Path());
        // The trigger aborts any row deletion, so removing hte fails. The edit of abotu and the
        // addition of fo must then be rolled back with it.
        raw.Execute("CREATE TRIGGER refuse BEFORE DELETE ON autocorrections BEGIN SELECT RAISE(ABORT, 'no'); END");
    }
    EXPECT_FALSE(Mgr().UpdateAutocorrections({Entry("abotu", "abut")}, {Entry("fo", "of")}, {Entry("hte", nullptr)}));
    EXPECT_EQ(Mgr().GetAutocorrection("abotu"), "about");
    EXPECT_EQ(Mgr().GetAutocorrection("fo"), "");
    EXPECT_EQ(Mgr().GetAutocorrection("hte"), "the");
    // An empty batch deletes no row, so it succeeds even with the trigger in place.
    EXPECT_TRUE(Mgr().UpdateAutocorrections({}, {}, {}));
}
