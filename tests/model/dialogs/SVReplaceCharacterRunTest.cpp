#include "model/dialogs/SVReplaceCharacterRun.h"

#include "model/ScriptBuilder.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/find/SVReplaceCharacterDlg.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = SVReplaceCharacterRun::Outcome;

// JOHN and MARY speak; the highlighting also keeps an entry for BOB, who no longer does, and
// JOHN's entry is on and red.
class SVReplaceCharacterRunTest : public GalleyEngineFixture {
protected:
    SVReplaceCharacterRunTest()
        : built({{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hi, Mary."}, {"C", "MARY"}, {"D", "Hello John."}})
    {
        built.Script().ForceBuildSceneList();
        SVCharacterHighlightList highlights;
        highlights.Append("BOB", true, SVColor(0, 0, 65535));
        highlights.Append("JOHN", true, SVColor(65535, 0, 0));
        built.Script().SetCharacterHighlights(highlights);
    }

    Outcome Rename(const std::string& oldName, const std::string& typed)
    {
        SVReplaceCharacterDlg renamer(&built.Script());
        return SVReplaceCharacterRun(built.Script()).Rename(renamer, oldName, typed);
    }
    std::string Plain() const { return built.Dump(); }
    std::vector<CharacterHighlightInfo> Highlights() const
    {
        return built.Text().GetCharacterHighlightList().GetEntries();
    }

    ScriptBuilder built;
    SVScopedDialogFactory<> alerts;
};

} // namespace

TEST_F(SVReplaceCharacterRunTest, TheCastIsOfferedByNameAndTheTypedNameIsTrimmed)
{
    EXPECT_EQ(SVReplaceCharacterRun::CastNames(built.Script()), (std::vector<std::string>{"JOHN", "MARY"}));
    EXPECT_EQ(SVReplaceCharacterRun::TrimName(" \t Jack\r "), "Jack");
}

// A blank name, or the old name in other capitals, changes nothing and asks nothing.
TEST_F(SVReplaceCharacterRunTest, ABlankNameOrTheSameNameInOtherCapitalsChangesNothing)
{
    const std::string before = Plain();
    const std::vector<CharacterHighlightInfo> highlights = Highlights();
    for (const char* typed : {"", " \t\r ", "john", " John "}) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(Rename("JOHN", typed), Outcome::kUnchanged);
        EXPECT_EQ(Plain(), before);
        EXPECT_EQ(Highlights(), highlights);
    }
    EXPECT_TRUE(alerts->alerts.empty());
}

// Another member's name asks first: Cancel keeps the window and the script; OK merges the two
// and leaves the highlighting as it was.
TEST_F(SVReplaceCharacterRunTest, AnExistingNameAsksCancelKeepsEverythingOKMerges)
{
    const std::string before = Plain();
    alerts->answer = 1;
    EXPECT_EQ(Rename("JOHN", "mary "), Outcome::kKeptOpen);
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].message, SVReplaceCharacterRun::kNameExistsMessage);
    EXPECT_EQ(alerts->alerts[0].buttonSet, 1);
    EXPECT_EQ(Plain(), before);

    alerts->answer = 0;
    EXPECT_EQ(Rename("JOHN", "mary "), Outcome::kRenamed);
    EXPECT_EQ(Plain().find("JOHN"), std::string::npos) << Plain();
    EXPECT_EQ(SVReplaceCharacterRun::CastNames(built.Script()), (std::vector<std::string>{"MARY"}));
    // No twins: the script's own rename took JOHN's entry over.
    std::vector<std::string> names;
    for (const CharacterHighlightInfo& entry : Highlights())
        names.push_back(entry.name);
    EXPECT_EQ(names, (std::vector<std::string>{"BOB", "MARY"}));
}

// A new name renames the character in the text and gives its highlighting a twin in capitals
// with the same switch and colour; the entry of a character who no longer speaks stays.
TEST_F(SVReplaceCharacterRunTest, ANewNameRenamesAndTwinsTheHighlightingKeepingEveryEntry)
{
    EXPECT_EQ(Rename("JOHN", "  Jack "), Outcome::kRenamed);
    EXPECT_NE(Plain().find("C|JACK"), std::string::npos) << Plain();
    EXPECT_NE(Plain().find("Hello Jack."), std::string::npos) << Plain();
    EXPECT_TRUE(alerts->alerts.empty());
    std::vector<std::string> names;
    for (const CharacterHighlightInfo& entry : Highlights()) {
        names.push_back(entry.name);
        if (entry.name == "JACK") {
            EXPECT_TRUE(entry.visible);
            EXPECT_EQ(entry.colour, SVColor(65535, 0, 0));
        }
    }
    // BOB first as stored, the old entry (renamed by the script), MARY made for the speaking
    // cast, then JOHN's twin.
    EXPECT_EQ(names, (std::vector<std::string>{"BOB", "JACK", "MARY", "JACK"}));
}
