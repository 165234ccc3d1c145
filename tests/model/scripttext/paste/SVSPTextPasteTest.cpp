/*
 * Builds small scripts in memory, moves text between them as scraps, pasted texts or dropped
 * blocks, and compares the outcome with compact dumps. In most tests a range of one ScriptBuilder
 * is copied into an owned scrap, ScrapPaste puts it into a second one, and Dump then shows the
 * element and text of each paragraph. Positions are character offsets in which the return between
 * two paragraphs counts as one. Other tests take PasteScriptText or DropText directly, to look at
 * the range they return or at what is left after a refusal. The undo and notification tests also
 * tie local objects to longer-lived ones, so their set-up and tear-down order matters.
 */
#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/script/SceneTestSupport.h"
#include "support/recording/SVRecordingObserver.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/paste/SVItemBoxData.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using scene_test::AddUserElements;

namespace {

// Hands one undo manager to a script under test. The owner has to be declared before the
// ScriptBuilder that is given its address, so that it is destroyed after it.
class UndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &manager; }
    // Mutable because the const GetUndoMgr gives out a non-const pointer to it.
    mutable SVUndoMgr manager;
};

class SVSPTextPasteTest : public GalleyEngineFixture {
protected:
    // CopyRangeToScrap fills the pointer passed to it, and the caller then owns the scrap. The
    // range is half open: 16 to 21 takes five characters.
    static std::unique_ptr<SVGalleyScrapText> Copy(ScriptBuilder& from, int start, int end)
    {
        std::unique_ptr<SVGalleyScrapText> scrap;
        from.Text().CopyRangeToScrap(scrap, SVRangeSpec(start, end), 0);
        return scrap;
    }
    static std::string PlainText(const SVGalleyText& text)
    {
        return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    }
};

} // namespace

// Copying takes a script scrap; pasting it into another script puts each piece where the table
// says: a word inside a paragraph stays inline, whole paragraphs become paragraphs of their own
// wherever they land, and none is left empty.
TEST_F(SVSPTextPasteTest, PastedScrapsLandAsThePlacementTableSays)
{
    // A bar inside a row's text in `before` marks the caret and is not part of the text, while in
    // `after` the bar parts the element code from the text and " / " parts the paragraphs.
    struct Case {
        const char* name;
        std::vector<ScriptRow> before;
        int copyStart; // in the source "SH|INT. HOUSE / A|Rain falls. / C|JOHN / D|Hi."
        int copyEnd;
        std::string after;
    };
    // With one return after each paragraph but the last, the paragraphs start at 0, 11, 23 and 28
    // and the text size is 31. So action is 11 and character is 23.
    ScriptBuilder source({{"SH", "INT. HOUSE"}, {"A", "Rain falls."}, {"C", "JOHN"}, {"D", "Hi."}});
    const int action = source.ParagraphStart(1);
    const int character = source.ParagraphStart(2);
    // The first case copies 16 to 21, "falls" without the spaces around it, and still expects
    // "door falls opens": the paste supplies a space on both sides. The cases from 11 to 23 take
    // the return that ends "Rain falls." with them, while those from 23 to 31 end at the end of
    // the text, where no return follows "Hi."; both must land as whole paragraphs.
    const std::vector<Case> cases{
        {"a word into an Action stays inline", {{"A", "The door|opens."}}, action + 5, action + 10,
         "A|The door falls opens."},
        {"whole paragraphs at a paragraph start", {{"A", "|Later."}}, character, source.Text().GetTextSize(),
         "C|JOHN / D|Hi. / A|Later."},
        {"whole paragraphs inside a paragraph split it", {{"A", "Lat|er."}}, character, source.Text().GetTextSize(),
         "A|Lat / C|JOHN / D|Hi. / A|er."},
        {"whole paragraphs at a paragraph end follow it", {{"A", "Later.|"}, {"A", "End."}}, action, character,
         "A|Later. / A|Rain falls. / A|End."},
        {"whole paragraphs into an empty paragraph fill it", {{"A", "One."}, {"A", "|"}, {"A", "Two."}}, action,
         character, "A|One. / A|Rain falls. / A|Two."},
    };
    for (const Case& test : cases) {
        ScriptBuilder target(test.before);
        std::unique_ptr<SVGalleyScrapText> scrap = Copy(source, test.copyStart, test.copyEnd);
        // Copy returns the base type, so the cast checks that a script text makes the script's own
        // kind of scrap, the one that can carry elements as well as text.
        ASSERT_NE(dynamic_cast<SVSPScrapText*>(scrap.get()), nullptr);
        // Only the start of the selection is used, which makes the paste an insertion at the caret
        // that replaces nothing.
        target.Text().ScrapPaste(*scrap, SVRangeSpec(target.Text().GetSelectionRange().start), true, true);
        EXPECT_EQ(target.Dump(), test.after) << test.name;
    }
}

// Two roads to one answer: the whole script copied and pasted into an empty script is the same
// script, paragraph for paragraph and element for element.
TEST_F(SVSPTextPasteTest, CopyAndPasteOfAWholeScriptGiveTheSameSnapshot)
{
    ScriptBuilder source({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"C", "JOHN"}, {"P", "(wet)"}, {"D", "Hello."},
                          {"T", "CUT TO:"}, {"O1", "Act two"}, {"SU", "What happens."}, {"SH", "EXT. YARD"}});
    ScriptBuilder target(std::vector<ScriptRow>{});
    std::unique_ptr<SVGalleyScrapText> scrap = Copy(source, 0, source.Text().GetTextSize());
    target.Text().ScrapPaste(*scrap, SVRangeSpec(0), true, true);
    EXPECT_EQ(target.Dump(), source.Dump());
    // The dump shows paragraphs split into rows; the plain text also compares the return
    // characters between them.
    EXPECT_EQ(PlainText(target.Text()), PlainText(source.Text()));
}

// Elements of another script are matched by name without regard to case; an element this script
// lacks is added to it.
TEST_F(SVSPTextPasteTest, AScrapOfAnotherScriptMapsElementsByNameAndAddsUnknownOnes)
{
    ScriptBuilder source;
    // The element is added before SetRows, whose rows refer to it by name.
    AddUserElements(source, {"Montage"});
    source.SetRows({{"A", "Rain."}, {"Montage", "Clouds."}, {"A", "End."}});
    ScriptBuilder target;
    // "Flashback" stands first so that the matching element has a different place among the added
    // ones than in the source. Matching by place would give Flashback; matching by name gives
    // MONTAGE, in this script's spelling.
    AddUserElements(target, {"Flashback", "MONTAGE"});
    target.SetRows({{"A", "Start."}});
    std::unique_ptr<SVGalleyScrapText> scrap = Copy(source, 0, source.Text().GetTextSize());
    target.Text().ScrapPaste(*scrap, SVRangeSpec(target.Text().GetTextSize()), true, true);
    EXPECT_EQ(target.Dump(), "A|Start. / A|Rain. / MONTAGE|Clouds. / A|End.");

    ScriptBuilder other;
    AddUserElements(other, {"Intercut"});
    other.SetRows({{"Intercut", "Both rooms."}});
    ScriptBuilder plain(std::vector<ScriptRow>{{"A", "Start."}});
    // Counted before the paste, so that the check below shows exactly one element added for
    // "Intercut" and none for the rest.
    const int before = plain.Script().GetElementList().GetCount();
    std::unique_ptr<SVGalleyScrapText> unknown = Copy(other, 0, other.Text().GetTextSize());
    plain.Text().ScrapPaste(*unknown, SVRangeSpec(plain.Text().GetTextSize()), true, true);
    EXPECT_EQ(plain.Script().GetElementList().GetCount(), before + 1);
    EXPECT_EQ(plain.Dump(), "A|Start. / Intercut|Both rooms.");
}

// A paragraph pasted from another script, whatever that script's indents and view, takes this
// script's format of its element, as the script's own paragraph of that element has it; the
// formats of its words stay.
TEST_F(SVSPTextPasteTest, APastedParagraphTakesThisScriptsFormatOfItsElement)
{
    // Joins indents, alignment and space before into one string, so that a single comparison
    // covers all five values and a failure prints them readably.
    const auto format = [](const ScriptBuilder& script, int paragraph) {
        const SVParagraphDesc desc = script.Text().GetParagraphDesc(SVRangeSpec(script.ParagraphStart(paragraph)));
        return std::to_string(desc.GetLeftIndent()) + "/" + std::to_string(desc.GetFirstIndent()) + "/" +
               std::to_string(desc.GetRightIndent()) + " a" + std::to_string(desc.GetAlignment()) + " s" +
               std::to_string(desc.GetSpaceBefore());
    };
    const struct {
        const char* what;
        bool sourceIndented; // the source's cue and speech 36 pt further right
        bool targetInPageView;
    } cases[] = {
        {"from a script with other indents", true, false},
        {"from normal view into page view", false, true},
        {"both", true, true},
    };
    for (const auto& c : cases) {
        ScriptBuilder source({{"A", "Rain."}, {"C", "JOHN"}, {"D", "Hi there."}});
        if (c.sourceIndented) {
            for (const char* element : {"C", "D"}) {
                SVParagraphSpec* spec = source.Element(element)->GetParagraphSpec();
                spec->SetLeftIndent(spec->GetLeftIndent() + 36);
                spec->SetRightIndent(spec->GetRightIndent() + 36);
            }
            // Changing the specs alters the elements; the paragraphs already in the text are then
            // given their elements again, so that the copied scrap really carries the indents
            // moved by 36.
            source.Text().ApplyElements(source.Script().GetElementList());
            for (int paragraph : {1, 2})
                source.Text().ApplyElement(source.Element(paragraph == 1 ? "C" : "D"),
                                           SVRangeSpec(source.ParagraphStart(paragraph)), true, true, false);
        }
        // Paragraph 2 starts at 11, so the bold range is 14 to 19, the word "there" in "Hi
        // there.".
        const int there = source.ParagraphStart(2) + 3;
        SVFontDesc bold;
        bold.SetStyle(SVFontSpec::kBold);
        // The qualified call runs the base class's version, past any override in the script text.
        source.Text().SVGalleyText::SetFontDesc(bold, SVRangeSpec(there, there + 5), false, false);

        ScriptBuilder target({{"A", "Start."}, {"C", "MARY"}, {"D", "Yes."}, {"A", "End."}});
        if (c.targetInPageView)
            target.Text().SetPageView();
        // Taken after the switch to page view, so the expected formats belong to the view the
        // paste happens in. Paragraphs 1 and 2 lie ahead of the insertion point and keep their
        // numbers.
        const std::string cue = format(target, 1);
        const std::string speech = format(target, 2);
        std::unique_ptr<SVGalleyScrapText> scrap = Copy(source, source.ParagraphStart(1), source.Text().GetTextSize());
        target.Text().ScrapPaste(*scrap, SVRangeSpec(target.ParagraphStart(3)), true, true);
        // Fatal, because the checks below rely on the pasted cue and speech being paragraphs 3 and
        // 4.
        ASSERT_EQ(target.Dump(), "A|Start. / C|MARY / D|Yes. / C|JOHN / D|Hi there. / A|End.") << c.what;
        EXPECT_EQ(format(target, 3), cue) << c.what;
        EXPECT_EQ(format(target, 4), speech) << c.what;
        // The pasted speech starts at 22, which puts its bold word at 25 to 30.
        const int pastedThere = target.ParagraphStart(4) + 3;
        EXPECT_NE(target.Text().GetFontDesc(SVRangeSpec(pastedThere, pastedThere + 5)).GetStyle() & SVFontSpec::kBold, 0)
            << c.what;
        // "Hi " must stay plain: the bold neither spreads over the paragraph nor gets lost with
        // its new format.
        EXPECT_EQ(target.Text().GetFontDesc(SVRangeSpec(pastedThere - 3, pastedThere)).GetStyle() & SVFontSpec::kBold, 0)
            << c.what;
    }
}

// The text of a pasted source is trimmed and fitted on a copy: the source stays as it was.
TEST_F(SVSPTextPasteTest, PastingTextTrimsACopyAndLeavesTheSourceAlone)
{
    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Start."}});
    SVGalleyText source;
    source.InsertText("word\r\r ", SVRangeSpec(0), false, false);
    const SVGenericRange<int> pasted =
        target.Text().PasteScriptText(&source, SVRangeSpec(target.Text().GetTextSize()), true, true, 0);
    // Of the seven characters, the two returns and the space at the end are dropped and the four
    // of "word" go in.
    EXPECT_EQ(pasted.end - pasted.start, 4);
    EXPECT_EQ(PlainText(source), "word\r\r ");
    SVGalleyText single;
    single.InsertText("\r", SVRangeSpec(0), false, false);
    const SVGenericRange<int> one = target.Text().PasteScriptText(&single, SVRangeSpec(0), true, true, 0);
    // A text that is nothing but a return is not trimmed away to nothing: that one character is
    // still pasted.
    EXPECT_EQ(one.end - one.start, 1);
}

// A failure between the pre-paste and the post-paste leaves no notification blocked and no paste
// state behind.
TEST_F(SVSPTextPasteTest, AThrowInsideAPasteLeavesNotificationsFlowing)
{
    // Throws from a step that ScrapPaste calls while the paste is under way, which is how the test
    // gets a failure in the middle of it.
    class FailingScrap : public SVGalleyScrapText {
    public:
        int PrepareInsertionPoint(SVGalleyText*, int) override { throw std::runtime_error("no place"); }
    };
    ScriptBuilder target(std::vector<ScriptRow>{{"D", "Hello."}});
    ScriptBuilder source(std::vector<ScriptRow>{{"D", "Hi there."}});
    FailingScrap scrap;
    // Fills the scrap with the two characters "i ", so that there is something to paste when the
    // step throws.
    source.Text().SVGalleyText::PrepareTextForScrap(scrap, SVRangeSpec(1, 3), 0);
    // Declared before the observer, which holds its address, and so destroyed after it.
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("seen", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Probe", nullptr);
    EXPECT_THROW(target.Text().ScrapPaste(scrap, SVRangeSpec(2), true, true), std::runtime_error);
    EXPECT_EQ(target.Text().GetPasteState(), nullptr);
    // Posted after the failed paste: a block still in force would keep it from the observer and
    // leave the log empty.
    SVNotificationCenter::GetInstance().PostNotification("Probe", nullptr);
    // The center outlives this test and the observer does not, so it has to come off before the
    // test returns. The checks since AddObserver are EXPECT ones for that reason as well: an
    // ASSERT would return early and skip this line.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "");
    EXPECT_EQ(log.size(), 1u);
}

// A paste is one undo step that gives back the text. (The text's own undo gives a paragraph that
// a removed insertion had joined the format of the first paragraph; elements are not compared.)
TEST_F(SVSPTextPasteTest, UndoingAPasteReturnsTheStart)
{
    UndoOwner owner;
    ScriptBuilder target({{"SH", "INT. A"}, {"A", "a"}}, &owner);
    target.Text().SetOwnerUndoMgr(&owner.manager);
    ScriptBuilder source({{"C", "JOHN"}, {"D", "Hi."}});
    std::unique_ptr<SVGalleyScrapText> scrap = Copy(source, 0, source.Text().GetTextSize());
    {
        // The inner braces destroy the recording scope right after the paste, ahead of the Undo
        // call below.
        const SVUndoRecordingScope step(&target.Script(), 1);
        target.Text().ScrapPaste(*scrap, SVRangeSpec(target.Text().GetTextSize()), true, true);
    }
    EXPECT_EQ(target.Dump(), "SH|INT. A / A|a / C|JOHN / D|Hi.");
    owner.manager.Undo();
    // Two paragraphs are left with a single return between them; the return that came in with the
    // paste is gone too.
    EXPECT_EQ(PlainText(target.Text()), "INT. A\ra");
    target.Text().SetOwnerUndoMgr(nullptr);
}

// A block is a big-endian 32-bit count, then for each id a 32-bit length and that many bytes. A
// block that breaks this layout must throw, both when read directly and when dropped on a text,
// and the text must stay unchanged.
TEST_F(SVSPTextPasteTest, ItemBoxBytesRoundTripAndDamagedOnesAreRefused)
{
    const std::vector<SVUUID> ids{SVUUID::Generate(), SVUUID::Generate()};
    SVMemObject block;
    SVItemBoxData::Write(ids, block);
    // Comparing the vectors checks the order of the ids as well as their values.
    EXPECT_EQ(SVItemBoxData::Read(block), ids);

    auto bytes = [](std::vector<unsigned char> raw) {
        SVMemObject made;
        // For the empty case the size is 0 and the pointer may be null.
        made.Write(raw.data(), static_cast<int>(raw.size()));
        return made;
    };
    // Each entry breaks one rule. For example, a count of 9 is followed by only four bytes, the
    // length 0xFFFFFFFB is -5 when read as signed, and a length of 36 has a single byte behind it.
    // In the last one the count of 0 is valid, but a byte follows where the block should end.
    const std::vector<std::pair<const char*, SVMemObject>> hostile{
        {"empty", bytes({})},
        {"short count", bytes({0, 0, 1})},
        {"count 2^31", bytes({0x80, 0, 0, 0})},
        {"count beyond the bytes", bytes({0, 0, 0, 9, 0, 0, 0, 0})},
        {"negative length", bytes({0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFB})},
        {"length beyond the bytes", bytes({0, 0, 0, 1, 0, 0, 0, 36, 'a'})},
        {"bytes left over", bytes({0, 0, 0, 0, 7})},
    };
    ScriptBuilder target(std::vector<ScriptRow>{{"A", "Unchanged."}});
    const std::string before = target.Dump();
    // `block` here is the entry's own and hides the block of the round trip above.
    for (const auto& [name, block] : hostile) {
        EXPECT_THROW(SVItemBoxData::Read(block), std::exception) << name;
        SVTextInterface::DropData data;
        // The drop data owns a copy, so the entry in the list is left as it is.
        data[SVSPText::kItemBoxType] = std::make_unique<SVMemObject>(block);
        // Position 2 lies inside "Unchanged.", so a partial insertion or a split would show in the
        // dump.
        EXPECT_THROW(target.Text().DropText(data, 2), std::exception) << name;
        EXPECT_EQ(target.Dump(), before) << name;
    }
    // A string that is no id reads as a new one; a count of 0 puts the caret at the drop point.
    const SVMemObject odd = bytes({0, 0, 0, 1, 0, 0, 0, 3, 'x', 'y', 'z'});
    EXPECT_EQ(SVItemBoxData::Read(odd).size(), 1u);
    SVTextInterface::DropData none;
    // Differs from the refused "bytes left over" block only in lacking the fifth byte.
    none[SVSPText::kItemBoxType] = std::make_unique<SVMemObject>(bytes({0, 0, 0, 0}));
    const SVGenericRange<int> dropped = target.Text().DropText(none, 3);
    EXPECT_EQ(dropped, (SVGenericRange<int>{3, 3, false}));
    EXPECT_EQ(target.Dump(), before);
}
