#include "model/pagination/printing/SVSceneRanges.h"

#include "core/services/print/SVPageNavigator.h"
#include "core/services/print/SVPrintSpec.h"
#include "core/services/print/SVPrintSpecImp.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/GalleyTestFonts.h"
#include "model/ScriptBuilder.h"
#include "model/pagination/printing/SVPageLabelLookup.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/revisions/SVRevisionObject.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// An Action paragraph of about that many lines (61 characters a line).
std::string ActionLines(int lines) {
    std::string text;
    for (int word = 0; word < lines * 10; ++word)
        text += word == 0 ? "Walks" : " across";
    return text;
}

class SVSceneRangesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GalleyTestFonts::Load()); }

    // One scene a length: its heading and an Action of about that many lines; in page view, laid
    // out, the scene list built.
    std::unique_ptr<ScriptBuilder> Make(const std::vector<int>& sceneLines) {
        auto built = std::make_unique<ScriptBuilder>();
        built->Text().SetPageView();
        std::vector<ScriptRow> rows;
        for (std::size_t i = 0; i < sceneLines.size(); ++i) {
            rows.push_back({"SH", "INT. ROOM " + std::to_string(i + 1) + " - DAY"});
            rows.push_back({"A", ActionLines(sceneLines[i])});
        }
        built->SetRows(rows);
        built->Text().CountPages(0); // brings the layout up to date
        built->Script().BuildSceneList();
        EXPECT_EQ(built->Script().GetSceneCount(), static_cast<int>(sceneLines.size()));
        return built;
    }

    // Ten short scenes on one page, numbered 1 to 10 when `numbered`.
    std::unique_ptr<ScriptBuilder> TenScenes(bool numbered) {
        auto built = Make(std::vector<int>(10, 1));
        for (int i = 0; numbered && i < built->Script().GetSceneCount(); ++i)
            built->Script().GetScene(i).SetSceneNumber(std::to_string(i + 1));
        return built;
    }

    // The names of the scenes the text names, joined by ",".
    static std::string Named(const std::string& text, SVScript& script) {
        std::string names;
        for (const std::string& name : sv::ExpandSceneTokens(sv::SplitRangeText(text, ", "), sv::GetSceneList(script)))
            names += (names.empty() ? "" : ",") + name;
        return names;
    }

    // The page range of the text, or "none" when it names no scene.
    static std::string Converted(const std::string& text, SVScript& script) {
        const std::optional<std::string> range = sv::ScenesToPageRange(text, script);
        return range ? *range : "none";
    }

    // The scene's page labels joined by "," in byte order.
    static std::string PagesOf(const std::vector<SVScene>& scenes) {
        std::set<std::string> labels;
        for (const SVScene& scene : scenes)
            labels.merge(scene.GetPageLabels());
        std::string joined;
        for (const std::string& label : labels)
            joined += (joined.empty() ? "" : ",") + label;
        return joined;
    }

    SVScopedProgramStrings strings;
};

TEST_F(SVSceneRangesTest, RangeTextsNameTheScenesOfTheirNumbers) {
    auto built = TenScenes(true);
    SVScript& script = built->Script();
    struct Case {
        std::string text;
        std::string scenes; // the names the text gives, in order
        std::string pages;  // "*": the pages of those scenes; "none": it names no scene, prints nothing
    };
    const Case cases[] = {
        {"3-5", "3,4,5", "*"},
        {"5-3", "3,4,5", "*"}, // backwards: the same scenes
        {"2, 7", "2,7", "*"},
        {"1 0", "10", "*"}, // blanks go first
        {"3,,5", "3,5", "*"},
        {"4-", "4", "*"},
        {"-4", "4", "*"},
        {"3-99", "3", "*"}, // one end that names no scene is the other end alone, not the rest
        {"99-3", "3", "*"},
        {"1-4-9", "1,2,3,4,5,6,7,8,9", "*"}, // pieces between the ends are not read
        {"", "", ""},                         // an empty field: every page
        {"   ", "", ""},
        {"99", "", "none"},
        {"-", "", "none"},
        {",", "", "none"},
        {"0", "", "none"},
        {"x1", "", "none"},
    };
    const sv::SceneList scenes = sv::GetSceneList(script);
    for (const Case& c : cases) {
        EXPECT_EQ(Named(c.text, script), c.scenes) << c.text;
        if (c.pages != "*") {
            EXPECT_EQ(Converted(c.text, script), c.pages) << c.text;
            continue;
        }
        std::vector<SVScene> named;
        for (const std::string& name : sv::SplitRangeText(c.scenes, ","))
            named.push_back(scenes[static_cast<std::size_t>(std::stoi(name) - 1)]);
        EXPECT_EQ(Converted(c.text, script), PagesOf(named)) << c.text;
    }
}

TEST_F(SVSceneRangesTest, ScenesWithoutNumbersAreNamedByPositionUnlessANumberTakesIt) {
    auto built = Make(std::vector<int>(6, 1));
    SVScript& script = built->Script();
    EXPECT_EQ(Named("2", script), "2");
    EXPECT_EQ(Named("2-4", script), "2,3,4");
    // The first scene is numbered 5 and the second 4A: "5" names the numbered scene only, and the
    // fifth scene has no name, so a range over it leaves it out.
    script.GetScene(0).SetSceneNumber("5");
    script.GetScene(1).SetSceneNumber("4A");
    const sv::SceneList scenes = sv::GetSceneList(script);
    EXPECT_EQ(sv::GetSceneLabel(scenes[4], scenes), "");
    EXPECT_EQ(sv::GetSceneLabel(scenes[3], scenes), "4");
    EXPECT_EQ(sv::GetSceneLabel(scenes[1], scenes), "4A");
    EXPECT_EQ(sv::GetSceneLabel(SVScene(), scenes), "");
    EXPECT_TRUE(sv::IsSceneNumberUsed("4A", scenes));
    EXPECT_FALSE(sv::IsSceneNumberUsed("4", scenes));
    EXPECT_TRUE(sv::SceneMatchesToken(scenes[0], "5", scenes));
    EXPECT_FALSE(sv::SceneMatchesToken(scenes[4], "5", scenes));
    EXPECT_TRUE(sv::SceneMatchesToken(scenes[3], "4", scenes));
    EXPECT_EQ(Named("5", script), "5");
    EXPECT_EQ(Named("4A", script), "4A");
    EXPECT_EQ(Converted("4a", script), "none"); // names are compared exactly
    EXPECT_EQ(Named("4-6", script), "4,6");
    EXPECT_EQ(sv::ExpandSceneRange("4A", "6", scenes), (std::vector<std::string>{"4A", "3", "4", "6"}));
    EXPECT_EQ(sv::CollectScenePages({"5"}, scenes), scenes[0].GetPageLabels());
}

TEST_F(SVSceneRangesTest, ThePagesOfTheNamedScenesOnceEachInByteOrder) {
    // Scene 1 runs over three pages; scenes 2 and 3 are short; the last two take the script past
    // page 9.
    auto built = Make({150, 1, 1, 200, 200});
    SVSPText& text = built->Text();
    SVScript& script = built->Script();
    const sv::SceneList scenes = sv::GetSceneList(script);
    ASSERT_GE(scenes[0].GetPageLabels().size(), 3u);
    ASSERT_GE(text.CountPages(0), 10);
    struct Case {
        std::string text;
        std::vector<int> scenes;
    };
    const Case cases[] = {{"1", {0}}, {"2-3", {1, 2}}, {"3, 1", {0, 2}}, {"1-5", {0, 1, 2, 3, 4}}, {"5", {4}}};
    for (const Case& c : cases) {
        std::vector<SVScene> named;
        for (const int i : c.scenes)
            named.push_back(scenes[static_cast<std::size_t>(i)]);
        const std::string pages = Converted(c.text, script);
        EXPECT_EQ(pages, PagesOf(named)) << c.text;
        // The other road: the job's navigator reads the range back to exactly those pages.
        const SVPageNavigator navigator(text.CountPages(0), false, pages, sv::PageLabelLookupOf(text));
        EXPECT_TRUE(navigator.GetMessage().empty()) << c.text << ": " << navigator.GetMessage();
        std::string printed;
        std::set<std::string> labels;
        for (int page = 0; page < navigator.GetPageCount(); ++page)
            if (navigator.IsPageIncluded(page))
                labels.insert(text.GetPageLabel(page, 0));
        for (const std::string& label : labels)
            printed += (printed.empty() ? "" : ",") + label;
        EXPECT_EQ(printed, pages) << c.text;
    }
    // Two short scenes on one page give it once; labels go in byte order ("10" before "9").
    EXPECT_EQ(Converted("2-3", script), *scenes[1].GetPageLabels().begin());
    const std::string all = Converted("1-5", script);
    EXPECT_EQ(all.rfind("1,10,", 0), 0u) << all;
}

TEST_F(SVSceneRangesTest, APrintPanelStoresPagesAsTypedAndRefusesScenesThatNameNothing) {
    SVScopedDialogFactory<> dialogs;
    auto built = Make({1, 100});
    SVScript& script = built->Script();
    const std::string second = PagesOf({script.GetScene(1)});
    ASSERT_NE(second, "1");
    SVPrintSpec spec(std::make_shared<SVNullPrintSpecImp>());

    EXPECT_TRUE(sv::StorePrintRange(spec, false, "2,x7", script));
    EXPECT_EQ(spec.GetPageRange(), "2,x7"); // the job's navigator reads page texts
    EXPECT_TRUE(sv::StorePrintRange(spec, true, " 2", script));
    EXPECT_EQ(spec.GetPageRange(), second);
    EXPECT_TRUE(dialogs->alerts.empty());

    // A scene text that names no scene prints nothing: the range stays, the job is refused with
    // the message.
    EXPECT_FALSE(sv::StorePrintRange(spec, true, "9", script));
    EXPECT_EQ(spec.GetPageRange(), second);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, "There is no scene \"9\" in this script.");

    // An empty scene field is every page.
    EXPECT_TRUE(sv::StorePrintRange(spec, true, "", script));
    EXPECT_EQ(spec.GetPageRange(), "");
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

TEST(SVSelectedRevisionName, TheLaterOfTheLastFullDraftAndTheActiveSet) {
    struct Case {
        std::vector<bool> full; // one set a flag, named "R0", "R1" ...
        int active;
        std::string selected;
    };
    const Case cases[] = {
        {{false, false, false}, 0, "R0"}, // no full draft: the first set
        {{false, false, false}, 2, "R2"},
        {{false, true, false}, 0, "R1"},
        {{true, false, true}, 1, "R2"},
        {{false, true, false}, 2, "R2"},
        {{false, false}, 7, "R0"}, // an active index out of range is brought into range first
    };
    for (const Case& c : cases) {
        SVRevisionMgr revisions;
        revisions.GetRevisions().clear();
        for (std::size_t i = 0; i < c.full.size(); ++i) {
            SVRevisionObject set = SVRevisionObject::MakeDefault();
            set.SetName("R" + std::to_string(i));
            set.SetID(static_cast<std::int32_t>(i + 1));
            set.SetFullRevision(c.full[i]);
            revisions.GetRevisions().push_back(set);
        }
        revisions.SetActiveRevisionIndex(c.active);
        EXPECT_EQ(sv::GetSelectedRevisionName(revisions), c.selected) << c.active;
    }
}

TEST(SVSplitRangeText, DropsBlanksThenSplitsAtEachDelimiter) {
    EXPECT_EQ(sv::SplitRangeText(" 1 2,3 - 5,,", ", "), (std::vector<std::string>{"12", "3-5"}));
    EXPECT_EQ(sv::SplitRangeText("3-5", "-"), (std::vector<std::string>{"3", "5"}));
    EXPECT_EQ(sv::SplitRangeText("--", "-"), std::vector<std::string>{});
    EXPECT_EQ(sv::SplitRangeText("\t4", ","), std::vector<std::string>{"\t4"}); // only the ASCII blank goes
}

} // namespace
