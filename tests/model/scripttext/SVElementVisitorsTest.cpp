/*
 * Checks the walks that match paragraphs of a text to elements by their style and report them to a
 * visitor. The fixture builds an element list and a text whose paragraphs carry the matching style
 * numbers; recorders then collect what a walk reports for comparison with hand-counted ranges.
 * Covered are plain paragraph walks in both directions, stretches from one element to the
 * paragraph that closes it, nested walks into dual dialogue columns, and the climb through outline
 * levels. Offsets count the paragraph break as one character belonging to the paragraph it ends.
 */
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/SVElementVisitors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Range = SVGenericRange<int>;

// What a walk reported: the range, the class type and the element's name.
struct Seen {
    // The range's flag marks one that reaches the end of its text, printed as ",end" below.
    Range range;
    int type;
    std::string name;
    bool operator==(const Seen&) const = default;
};

// Lets a failed comparison print readable entries; it has to sit in the namespace of Seen for the
// test library to find it.
std::ostream& operator<<(std::ostream& out, const Seen& seen)
{
    return out << "{" << seen.range.start << "," << seen.range.end << (seen.range.flag ? ",end" : "") << " "
               << seen.type << " " << seen.name << "}";
}

// The style number ties the element to its paragraphs, and the level decides which paragraphs
// close a stretch. No class type is set, yet the walks are expected to report one equal to the
// style number, such as 2 for style 2.
void AddElement(SVElementList& list, const std::string& name, int style, int level)
{
    SVElement element(name);
    SVParagraphSpec spec;
    spec.SetStyleSheetID(SVStyleSheetID(style));
    spec.SetOutlineLevel(level);
    element.SetParagraphSpec(spec);
    list.Append(element);
}

// Defines each style in the text and gives it to the paragraph at the offset.
void Style(SVGalleyText& text, const std::vector<std::pair<int, int>>& paragraphs)
{
    for (const auto& [start, style] : paragraphs) {
        SVParagraphSpec spec;
        spec.SetStyleSheetID(SVStyleSheetID(style));
        // The style is defined before it is applied. An empty range at the offset is enough, as
        // the style goes to the whole paragraph around it.
        text.DefineStyle(SVElement::GetDefault().GetFontSpec(), spec, false);
        text.SetStyleSheetID(SVStyleSheetID(style), SVRangeSpec(start, start));
    }
}

// Eight paragraphs: heading 0-7, action 7-19, cue 19-23 (a variant of the cue's style), dialogue
// 23-27, headings 27-34 and 34-41, a paragraph of a style without element 41-47, action 47-51.
class SVElementVisitorsTest : public GalleyEngineFixture {
protected:
    SVElementVisitorsTest()
    {
        AddElement(elements, "General", 1, 1);
        AddElement(elements, "Scene Heading", 2, 2);
        AddElement(elements, "Action", 3, 1);
        AddElement(elements, "Character", 4, 1);
        AddElement(elements, "Dialogue", 6, 1);
        text.SetText("INT. A\rJohn walks.\rBOB\rHi.\rINT. B\rEXT. C\rMore.\rEnd.", SVRangeSpec(0, 0), false, false);
        // Style -4 has to be matched to the element with style 4, while 99 belongs to no element,
        // so its paragraph is passed over by the walks.
        Style(text, {{0, 2}, {7, 3}, {19, -4}, {23, 6}, {27, 2}, {34, 2}, {41, 99}, {47, 3}});
    }

    // Records first and then decides, so the entry at which it stops is still in the list:
    // stopAfter 2 leaves two entries. The default of -1 never equals a size, so the walk runs
    // through. The vector is held by reference and must outlive the visitor.
    SVElementVisitors::ElementVisitor Recorder(std::vector<Seen>& seen, int stopAfter = -1)
    {
        return [&seen, stopAfter](const Range& range, SVElement::ClassType type, const SVElement& element) {
            seen.push_back({range, type, element.GetName()});
            return static_cast<int>(seen.size()) == stopAfter ? kVisitorStop : kVisitorContinue;
        };
    }

    SVGalleyText text;
    SVElementList elements;
};

} // namespace

TEST_F(SVElementVisitorsTest, BothParagraphWalksReportEachParagraphWithItsElement)
{
    // Seven entries for eight paragraphs: 41-47 is missing for want of an element, and only the
    // last one reaches the end of the text.
    const std::vector<Seen> expected = {
        {{0, 7}, 2, "Scene Heading"}, {{7, 19}, 3, "Action"},        {{19, 23}, 4, "Character"},
        {{23, 27}, 6, "Dialogue"},    {{27, 34}, 2, "Scene Heading"}, {{34, 41}, 2, "Scene Heading"},
        {{47, 51, true}, 3, "Action"},
    };
    const Range whole{0, text.GetTextSize()};
    std::vector<Seen> snapshot;
    SVElementVisitors::VisitElements(text, &elements, SV::kForward, whole, Recorder(snapshot));
    EXPECT_EQ(snapshot, expected);
    std::vector<Seen> formats;
    SVElementVisitors::VisitElementParagraphs(text, &elements, SV::kForward, whole, Recorder(formats));
    EXPECT_EQ(formats, expected);

    // Going backward changes the order of the entries only; each range still runs from its lower
    // to its higher offset.
    std::vector<Seen> reversed(expected.rbegin(), expected.rend());
    std::vector<Seen> backward;
    SVElementVisitors::VisitElements(text, &elements, SV::kBackward, whole, Recorder(backward));
    EXPECT_EQ(backward, reversed);
    backward.clear();
    SVElementVisitors::VisitElementParagraphs(text, &elements, SV::kBackward, whole, Recorder(backward));
    EXPECT_EQ(backward, reversed);

    // A part of the text, and a stop.
    std::vector<Seen> part;
    // Offset 20 lies inside the cue 19-23 and 30 inside the heading 27-34; both are reported
    // whole, not cut to the range asked for.
    SVElementVisitors::VisitElements(text, &elements, SV::kForward, {20, 30}, Recorder(part));
    EXPECT_EQ(part, (std::vector<Seen>{expected[2], expected[3], expected[4]}));
    part.clear();
    SVElementVisitors::VisitElementParagraphs(text, &elements, SV::kBackward, {20, 30}, Recorder(part, 2));
    EXPECT_EQ(part, (std::vector<Seen>{expected[4], expected[3]}));

    // No script: nothing; a wrong direction: an error.
    std::vector<Seen> none;
    SVElementVisitors::VisitElements(text, nullptr, SV::kForward, whole, Recorder(none));
    SVElementVisitors::VisitElementParagraphs(text, nullptr, SV::kForward, whole, Recorder(none));
    EXPECT_TRUE(none.empty());
    // Caught by hand to compare the message; the other walk is checked for the type of error only.
    try {
        SVElementVisitors::VisitElements(text, &elements, 2, whole, Recorder(none));
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unhandled direction.");
    }
    EXPECT_THROW(SVElementVisitors::VisitElementParagraphs(text, &elements, 2, whole, Recorder(none)), std::runtime_error);
}

// Entries that end exactly at a paragraph break, and texts ending in an empty paragraph: a walk
// over the whole text leaves the empty last paragraph out, a caret at the end finds it.
TEST_F(SVElementVisitorsTest, EntriesEndingAtParagraphBreaksAndAnEmptyLastParagraph)
{
    struct Case {
        std::string chars;
        std::vector<std::pair<int, int>> styles;
        std::vector<Seen> whole;
        Seen atEnd;
    };
    // In "A\r\rB\r" the paragraphs are 0-2, 2-3, 3-5 and an empty one at 5. The middle one holds
    // just its break and is still reported; the one at 5 appears only for the caret. The third
    // text ends without a break, so its last paragraph 14-19 shows up both ways.
    const std::vector<Case> cases = {
        {"INT. A\rJohn.\r",
         {{0, 2}, {7, 3}, {13, 3}},
         {{{0, 7}, 2, "Scene Heading"}, {{7, 13}, 3, "Action"}},
         {{13, 13, true}, 3, "Action"}},
        {"INT. A\rINT. B\r",
         {{0, 2}, {7, 2}, {14, 2}},
         {{{0, 7}, 2, "Scene Heading"}, {{7, 14}, 2, "Scene Heading"}},
         {{14, 14, true}, 2, "Scene Heading"}},
        {"INT. A\rINT. B\rJohn.",
         {{0, 2}, {7, 2}, {14, 3}},
         {{{0, 7}, 2, "Scene Heading"}, {{7, 14}, 2, "Scene Heading"}, {{14, 19, true}, 3, "Action"}},
         {{14, 19, true}, 3, "Action"}},
        {"A\r\rB\r",
         {{0, 3}, {2, 3}, {3, 3}, {5, 3}},
         {{{0, 2}, 3, "Action"}, {{2, 3}, 3, "Action"}, {{3, 5}, 3, "Action"}},
         {{5, 5, true}, 3, "Action"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chars);
        // A new text for each case; the elements of the fixture are shared by all.
        SVGalleyText script;
        script.SetText(c.chars, SVRangeSpec(0, 0), false, false);
        Style(script, c.styles);
        const int size = script.GetTextSize();
        std::vector<Seen> forward;
        SVElementVisitors::VisitElementParagraphs(script, &elements, SV::kForward, {0, size}, Recorder(forward));
        EXPECT_EQ(forward, c.whole);
        std::vector<Seen> backward;
        SVElementVisitors::VisitElementParagraphs(script, &elements, SV::kBackward, {0, size}, Recorder(backward));
        EXPECT_EQ(backward, std::vector<Seen>(c.whole.rbegin(), c.whole.rend()));
        std::vector<Seen> caret;
        SVElementVisitors::VisitElementParagraphs(script, &elements, SV::kForward, {size, size}, Recorder(caret));
        EXPECT_EQ(caret, std::vector<Seen>{c.atEnd});
    }
}

TEST_F(SVElementVisitorsTest, ElementRangesRunToTheNextParagraphThatClosesThem)
{
    const Range whole{0, text.GetTextSize()};
    const SVElement heading = *elements.FindElement("Scene Heading");
    const SVElement action = *elements.FindElement("Action");
    std::vector<Seen> scenes;
    SVElementVisitors::VisitElementRanges(text, &elements, SV::kForward, heading, whole, Recorder(scenes));
    // Action, cue and dialogue have level 1, below the heading's 2, so the first stretch runs on
    // to the heading at 27. The paragraph without element at 41 closes nothing either, and the end
    // of the text closes the last stretch.
    EXPECT_EQ(scenes, (std::vector<Seen>{{{0, 27}, 2, "Scene Heading"},
                                         {{27, 34}, 2, "Scene Heading"},
                                         {{34, 51, true}, 2, "Scene Heading"}}));
    // A level-1 element closes at the next paragraph of its own or of a higher level only.
    std::vector<Seen> actions;
    SVElementVisitors::VisitElementRanges(text, &elements, SV::kForward, action, whole, Recorder(actions));
    // The cue at 19 and the dialogue at 23 share level 1 with the action but are other elements,
    // so they leave it open; the heading at 27 has level 2 and closes it.
    EXPECT_EQ(actions, (std::vector<Seen>{{{7, 27}, 3, "Action"}, {{47, 51, true}, 3, "Action"}}));
    // A stretch still open where a partial walk ends is not reported; a stop ends the walk.
    std::vector<Seen> part;
    SVElementVisitors::VisitElementRanges(text, &elements, SV::kForward, heading, {0, 30}, Recorder(part));
    // The heading at 27 closes the first stretch and opens a second, which is still open at 30.
    EXPECT_EQ(part, (std::vector<Seen>{{{0, 27}, 2, "Scene Heading"}}));
    part.clear();
    SVElementVisitors::VisitElementRanges(text, &elements, SV::kForward, heading, whole, Recorder(part, 1));
    EXPECT_EQ(part.size(), 1u);
}

TEST_F(SVElementVisitorsTest, TheNestedWalkDescendsIntoDualDialogueColumnsAndAStopEndsIt)
{
    // "Before\r" 0-7 action, "\r" 7-8 a General paragraph holding the dual dialogue, "After" 8-13.
    SVGalleyText script;
    script.SetText("Before\r\rAfter", SVRangeSpec(0, 0), false, false);
    Style(script, {{0, 3}, {7, 1}, {8, 3}});
    SVGalleyText left;
    left.SetText("BOB\rHi.", SVRangeSpec(0, 0), false, false);
    Style(left, {{0, 4}, {4, 6}});
    SVGalleyText right;
    right.SetText("ANN\rNo.", SVRangeSpec(0, 0), false, false);
    Style(right, {{0, 4}, {4, 6}});
    // Answers with columns only for the outer text at offset 7. For a column's own text it returns
    // none, which ends the descent there.
    const SVElementVisitors::ColumnSource columns = [&](SVGalleyText& text, int offset) {
        return &text == &script && offset == 7 ? std::vector<SVGalleyText*>{&left, &right} : std::vector<SVGalleyText*>{};
    };

    // The path leads from the outer text inward, each range counted in its own text. Texts are
    // compared by address, which tells the left column from the right where ranges and types are
    // equal.
    struct Step {
        std::vector<Range> path;
        const SVGalleyText* text;
        int type;
        bool operator==(const Step&) const = default;
    };
    std::vector<Step> steps;
    // Captured by reference, so one visitor serves all three walks with different stops.
    int stopAt = -1;
    const SVElementVisitors::NestedVisitor record = [&](const std::vector<Range>& path, SVGalleyText& text,
                                                        SVElement::ClassType type, const SVElement&) {
        steps.push_back({path, &text, type});
        return static_cast<int>(steps.size()) == stopAt ? kVisitorStop : kVisitorContinue;
    };
    const Range whole{0, script.GetTextSize()};
    SVElementVisitors::VisitNestedElementParagraphs(script, &elements, SV::kForward, whole, record, false, columns);
    const Range holder{7, 8};
    // The holder comes before its columns, and the left column is finished before the right
    // begins. The end flag on 4-7 refers to the column's text, not to the script.
    const std::vector<Step> expected = {
        {{{0, 7}}, &script, 3},          {{holder}, &script, 1},        {{holder, {0, 4}}, &left, 4},
        {{holder, {4, 7, true}}, &left, 6}, {{holder, {0, 4}}, &right, 4}, {{holder, {4, 7, true}}, &right, 6},
        {{{8, 13, true}}, &script, 3},
    };
    // Must hold before the loop indexes both lists.
    ASSERT_EQ(steps.size(), expected.size());
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_TRUE(steps[i] == expected[i]) << i;

    // A stop in the left column ends the whole walk.
    steps.clear();
    // The third report is the cue in the left column, so its dialogue, the right column and
    // "After" must all stay unvisited.
    stopAt = 3;
    SVElementVisitors::VisitNestedElementParagraphs(script, &elements, SV::kForward, whole, record, false, columns);
    EXPECT_EQ(steps.size(), 3u);

    // Clipped: paragraph marks are left out, but not at the end of a text, and no flag is set.
    steps.clear();
    stopAt = -1;
    SVElementVisitors::VisitNestedElementParagraphs(script, &elements, SV::kForward, whole, record, true, columns);
    ASSERT_EQ(steps.size(), expected.size());
    // "Before" loses its break and goes from 0-7 to 0-6. The holder consists of a break alone and
    // shrinks to the empty 7-7, while 4-7 in the column ends without a break and keeps its length.
    EXPECT_EQ(steps[0].path, (std::vector<Range>{{0, 6}}));
    EXPECT_EQ(steps[3].path, (std::vector<Range>{{7, 7}, {4, 7}}));
    EXPECT_EQ(steps[6].path, (std::vector<Range>{{8, 13}}));
}

TEST_F(SVElementVisitorsTest, OutlineAncestorsComeDeepestFirstAndTheirLinkedItemsAreQueued)
{
    // Levels 7 and 4 stand above the heading's 2 and the action's 1, giving four steps to climb.
    AddElement(elements, "Outline 1", 8, 7);
    AddElement(elements, "Sequence", 17, 4);
    // Outline 0-4, sequence 4-8, heading 8-15, action 15-22, heading 22-29, action 29-33.
    SVGalleyText outline;
    outline.SetText("Act\rSeq\rINT. A\raction\rINT. B\rmore", SVRangeSpec(0, 0), false, false);
    Style(outline, {{0, 8}, {4, 17}, {8, 2}, {15, 3}, {22, 2}, {29, 3}});

    std::vector<int> ancestors;
    SVElementVisitors::VisitOutlineAncestors(outline, &elements, 31, [&](const Range& paragraph, const SVElement&) {
        ancestors.push_back(paragraph.start);
        return true;
    });
    // From the action at 29 the climb meets the heading at 22, then needs a level above 2. That
    // skips the heading at 8 and finds the sequence at 4, then the outline paragraph at 0. The
    // starting paragraph itself is not reported.
    EXPECT_EQ(ancestors, (std::vector<int>{22, 4, 0}));
    ancestors.clear();
    SVElementVisitors::VisitOutlineAncestors(outline, &elements, 10, [&](const Range& paragraph, const SVElement&) {
        ancestors.push_back(paragraph.start);
        return false;
    });
    // Offset 10 lies in the heading at 8, so the sequence is its first ancestor; returning false
    // ends the climb before 0.
    EXPECT_EQ(ancestors, (std::vector<int>{4}));

    SVSPParagraphDataMgr runs(&outline);
    std::vector<std::string> queued;
    const auto queue = [&queued](const SVUUID& id) { queued.push_back(id.ToString()); };
    SVElementVisitors::ScheduleOutlineUpdates(outline, &elements, runs, 31, queue);
    // The ancestors exist, but no paragraph has a link yet, so there is nothing to queue.
    EXPECT_TRUE(queued.empty());

    const SVUUID act = SVUUID::Repeated('a');
    const SVUUID first = SVUUID::Repeated('b');
    const SVUUID second = SVUUID::Repeated('c');
    static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(0))).AddLink(act, {}, 1);
    static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(8))).AddLink(first, {}, 1);
    static_cast<SVSPParagraphRun&>(runs.NewParagraphRun(SVPositionSpec(22))).AddLink(second, {}, 1);
    SVElementVisitors::ScheduleOutlineUpdates(outline, &elements, runs, 31, queue);
    // Of the ancestors 22, 4 and 0, the one at 4 has no link and is passed over. The heading at 8
    // has a link but is no ancestor of offset 31, so its item stays out.
    EXPECT_EQ(queued, (std::vector<std::string>{second.ToString(), act.ToString()}));
}
