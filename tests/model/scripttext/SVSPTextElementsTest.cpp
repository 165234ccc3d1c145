/*
 * Builds small scripts from rows of element codes and text, changes their elements or element list
 * through the script's text, and compares the result with a dump or with a second way of asking.
 * Alerts go to a recording dialog factory and notifications to a recording observer, so the tests
 * can count both. Two helpers prepare the input: one gives a paragraph an alternate wording, the
 * other makes a list with some elements gone. The last test compares two element lookups offset by
 * offset.
 */
#include "model/LongScreenplay.h"
#include "model/ScriptBuilder.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Compared in full with the recorded alert, so a change of the wording in the text has to be made
// here too.
constexpr char kAltsMessage[] = "This Dialogue Element contains Alts and cannot be reformatted.";

// Gives the paragraph an alternate wording.
void AddAlternate(ScriptBuilder& built, int paragraph)
{
    SVSPParagraphDataMgr& runs = *built.Text().GetScriptParagraphDataMgr();
    // An empty run is stored at the paragraph's start first, because the alternate is kept in a
    // run and a freshly built paragraph may have none.
    runs.SetRunData(SVSPParagraphRun(), built.ParagraphStart(paragraph)).AddAltId(1);
}

// The script's element list without the named elements.
SVElementList ListWithout(const ScriptBuilder& built, const std::vector<std::string>& names)
{
    // Taken by value, so the removals below leave the script's own list alone until a test puts
    // the new one in.
    SVElementList list = built.Script().GetElementList();
    for (const std::string& name : names) {
        for (int i = 0; i < list.GetCount(); ++i) {
            if (list.GetElement(i)->GetName() == name) {
                // Only the first element of that name goes. The loop stops right after the
                // removal, since the index now stands on the next element. A name the list lacks
                // is passed over silently.
                list.RemoveAt(i);
                break;
            }
        }
    }
    // Removals shift the elements behind them, so the index is rebuilt once, after the last one.
    list.RebuildStyleIndex();
    return list;
}

} // namespace

// Paragraph 1 has an alternate, so applying Action to it raises the alert and leaves it Dialogue.
// Paragraph 2 has none: it first gets a null element, which must do no harm, and then Action,
// which takes effect.
TEST(SVSPTextElementsTest, AParagraphWithAlternatesKeepsItsElementAndANullElementAppliesNothing)
{
    SVScopedDialogFactory<> dialogs;
    ScriptBuilder built({{"C", "JOHN"}, {"D", "Hello."}, {"D", "Bye."}});
    AddAlternate(built, 1);
    SVSPText& text = built.Text();
    const SVElement* action = built.Element("A");
    text.ApplyElement(action, SVRangeSpec(built.ParagraphStart(1) + 1), false, true, false);
    // An assertion that ends the test, because the next line reads the first alert.
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, kAltsMessage);
    text.ApplyElement(nullptr, SVRangeSpec(built.ParagraphStart(2)), false, true, false);
    text.ApplyElement(action, SVRangeSpec(built.ParagraphStart(2)), false, true, false);
    EXPECT_EQ(built.Dump(), "C|JOHN / D|Hello. / A|Bye.");
    EXPECT_EQ(dialogs->alerts.size(), 1u);
}

TEST(SVSPTextElementsTest, ReplacingTheListReHomesTheParagraphsOfVanishedElements)
{
    SVScopedDialogFactory<> dialogs;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("seen", &log);
    struct Case {
        const char* what;
        std::vector<std::string> dropped;
        // Gives the new list's Action another style sheet, so the sheet the old Action paragraphs
        // carry belongs to no element of the new list.
        bool newActionStyle;
        std::string dump;
    };
    const std::vector<Case> cases = {
        {"the same list", {}, false, "SH|INT. A / S|ANGLE / A|a / S|CLOSE"},
        {"without Shot", {"Shot"}, false, "SH|INT. A / A|ANGLE / A|a / A|CLOSE"},
        // The old Action goes too: the new list's Action takes them, with its own new style.
        {"without Shot, Action restyled", {"Shot"}, true, "SH|INT. A / A|ANGLE / A|a / A|CLOSE"},
        // No Action at all: the first element (General) takes them.
        {"without Shot and Action", {"Shot", "Action"}, false, "SH|INT. A / G|ANGLE / G|a / G|CLOSE"},
    };
    for (const Case& c : cases) {
        ScriptBuilder built({{"SH", "INT. A"}, {"S", "ANGLE"}, {"A", "a"}, {"S", "CLOSE"}});
        SVSPText& text = built.Text();
        std::vector<std::pair<std::string, std::string>> renamed;
        text.SetMacroElementRenamer([&renamed](const std::string& from, const std::string& to) {
            renamed.emplace_back(from, to);
        });
        // Made from the list of the script built for this row, so what one row drops or restyles
        // does not reach the next.
        SVElementList list = ListWithout(built, c.dropped);
        if (c.newActionStyle) {
            SVElement* action = list.GetActionElement();
            SVParagraphSpec spec = *action->GetParagraphSpec();
            // Only the sheet is replaced. The rest of the paragraph spec is Action's own, copied
            // on the line before.
            spec.SetStyleSheetID(SVStyleSheetID(0));
            action->SetParagraphSpec(spec);
            // The index was built with Action's former sheet, so it has to be rebuilt before the
            // list is handed over.
            list.RebuildStyleIndex();
        }
        // Observed only after the script is built and only for this script, so the log holds what
        // the replacement posts. The observer is removed again before the script goes out of scope
        // at the end of the row.
        SVNotificationCenter::GetInstance().AddObserver(&observer, "elements changed", &built.Script());
        log.clear();
        text.ReplaceElementList(list, true);
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
        EXPECT_EQ(built.Dump(), c.dump) << c.what;
        // One notification for the whole replacement, however many paragraphs moved, and also when
        // the list is the same.
        EXPECT_EQ(log.size(), 1u) << c.what;
        // One renaming per vanished element, not per paragraph: without Shot and with Action
        // restyled that makes 1 + 1 = 2, although two Shots and one Action paragraph are
        // concerned. The same list gives 0.
        EXPECT_EQ(renamed.size(), c.dropped.size() + (c.newActionStyle ? 1u : 0u)) << c.what;
        for (const std::string& name : c.dropped) {
            // A dropped element is reported with an empty new name.
            EXPECT_NE(std::find(renamed.begin(), renamed.end(), std::pair<std::string, std::string>{name, ""}),
                      renamed.end()) << c.what << " " << name;
        }
    }
    EXPECT_TRUE(dialogs->alerts.empty());
}

// Paragraphs 0 and 2 both refuse the new element, yet the user is told once per replacement, not
// once per paragraph. The one between them, without alternates, still moves to Action.
TEST(SVSPTextElementsTest, AReplacementShowsTheAlternatesAlertOnce)
{
    SVScopedDialogFactory<> dialogs;
    ScriptBuilder built({{"S", "ANGLE"}, {"S", "CLOSE"}, {"S", "WIDE"}});
    AddAlternate(built, 0);
    AddAlternate(built, 2);
    built.Text().ReplaceElementList(ListWithout(built, {"Shot"}), true);
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    // The two with alternates keep their old style, which no element has now.
    EXPECT_EQ(built.Dump(), "?|ANGLE / A|CLOSE / ?|WIDE");
}


// Two roads to one answer: the element of the paragraph at an offset found from the paragraph's
// own format is the one its style sheets give, at every offset of short scripts (empty
// paragraphs, a parenthetical, a line-ending mark, styled runs, a paragraph whose element left the
// list, an empty last paragraph, a dual dialogue's paragraph, an empty text) and at the start,
// middle and end of every paragraph of a long screenplay.
TEST(SVSPTextElementsTest, TheElementOfAParagraphFromItsFormatIsTheOneItsStyleSheetsGive)
{
    const auto sameAtEveryOffset = [](const SVSPText& text, const std::vector<int>& offsets) {
        for (const int offset : offsets) {
            EXPECT_EQ(text.GetParagraphElementAt(offset), text.GetElementPtrAt(SVRangeSpec(offset))) << "offset " << offset;
        }
    };
    const auto allOffsets = [](const SVSPText& text) {
        // One more than the text's size, so the position behind the last character is asked too.
        // An empty text gives the single offset 0.
        std::vector<int> offsets(static_cast<std::size_t>(text.GetTextSize() + 1));
        for (int offset = 0; offset <= text.GetTextSize(); ++offset)
            offsets[static_cast<std::size_t>(offset)] = offset;
        return offsets;
    };
    {
        ScriptBuilder empty;
        sameAtEveryOffset(empty.Text(), allOffsets(empty.Text()));
    }
    ScriptBuilder built({{"SH", "INT. HALL - DAY"}, {"A", ""}, {"C", "JOHN"}, {"P", "(low)"}, {"D", "Hi\nthere."},
                         {"A", "Bold and plain."}, {"T", "CUT TO:"}, {"A", ""}});
    SVSPText& text = built.Text();
    // Makes the four letters of "Bold" a styled run of their own, so paragraph 5 has more than one
    // run.
    text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(built.ParagraphStart(5), built.ParagraphStart(5) + 4),
                     false);
    sameAtEveryOffset(text, allOffsets(text));
    // Assigned straight into the script instead of going through ReplaceElementList, so no
    // paragraph is re-homed and "CUT TO:" keeps a sheet that no element has.
    built.Script().GetElementList() = ListWithout(built, {"Transition"});
    sameAtEveryOffset(text, allOffsets(text));

    ScriptBuilder speakers({{"A", "In."}, {"C", "JOHN"}, {"D", "Hi."}, {"C", "MARY"}, {"D", "Yo."}, {"A", "Out."}});
    // A negative answer ends the test here, as the comparison below would then say nothing about a
    // dual dialogue.
    ASSERT_GE(speakers.Text().InsertDualDialogue(SVPositionSpec(speakers.ParagraphStart(1)), true, 0, false), 0);
    sameAtEveryOffset(speakers.Text(), allOffsets(speakers.Text()));

    LongScreenplay play;
    std::vector<int> offsets;
    const std::vector<int>& starts = play.ParagraphStarts();
    for (std::size_t i = 0; i < starts.size(); ++i) {
        // A paragraph ends one position before the next one starts, and the last ends at the
        // text's size. With starts 0 and 10 the first paragraph is asked at 0, 4 and 9.
        const int end = i + 1 < starts.size() ? starts[i + 1] - 1 : play.Text().GetTextSize();
        offsets.insert(offsets.end(), {starts[i], (starts[i] + end) / 2, end});
    }
    sameAtEveryOffset(play.Text(), offsets);
}
