/*
 * Checks the comparison of two scripts by writing it into a third, result document and reading
 * that document back. Scripts are built from rows of element code and text, compared through
 * SVCompareDocument, and the result is turned into one string that encodes colour, strike-through
 * and paragraph breaks, so a whole outcome fits in one expected value. Other tests look at what
 * the comparison must leave alone: the elements of the first script, the revision state of the
 * result, and the two source scripts, which are dumped before and after.
 */
#include "model/revisions/compare/SVCompareDocument.h"

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using sv::compare::SVCompareDocument;

// The result text with each stretch of one kind in brackets: "-[...]" only in the first script
// (red, struck out), "+[...]" only in the second (blue); common text (black) stands bare. A
// paragraph break is "/". Any other look is "?[...]".
std::string Runs(const SVSPText& text)
{
    // The loop walks character by character and writes a bracket just where the look changes.
    // `open` holds the kind of the current stretch; empty means common text, for which no bracket
    // is open.
    std::string out;
    std::string open;
    const std::string plain = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    for (int k = 0; k < text.GetTextSize(); ++k) {
        const SVFontSpec spec = text.GetFontSpec(SVRangeSpec(k, k + 1));
        const bool struck = (spec.GetStyle() & 0x800) != 0;
        std::string kind = "?";
        if (spec.GetTextColor() == SVColor(65535, 0, 0) && struck)
            kind = "-";
        else if (spec.GetTextColor() == SVColor(0, 0, 65535) && !struck)
            kind = "+";
        else if (spec.GetTextColor() == SVColor(0, 0, 0) && !struck)
            kind = "";
        // A background other than white overrides the kind found so far, so a stretch with the
        // right text colour still shows up as "?".
        if (spec.GetBackgroundColor() != SVColor(65535, 65535, 65535))
            kind = "?";
        // For "Hello -[world]+[there]", the "w" differs from the common text before it and opens
        // "-[" with nothing to close; the "t" then closes that bracket and opens "+[".
        if (kind != open) {
            if (!open.empty())
                out += "]";
            if (!kind.empty())
                out += kind + "[";
            open = kind;
        }
        // If GetText returns fewer characters than GetTextSize counts, the gap shows as "#"
        // instead of reading past the end of the string.
        const char unit = static_cast<std::size_t>(k) < plain.size() ? plain[static_cast<std::size_t>(k)] : '#';
        out += unit == '\r' ? '/' : unit;
    }
    // A coloured stretch that runs to the end of the text meets no further change, so its bracket
    // is closed here.
    if (!open.empty())
        out += "]";
    return out;
}

// The checks here are EXPECT and not ASSERT because a gtest ASSERT returns without a value and so
// cannot stand in a function that returns a string.
std::string Compared(const std::vector<ScriptRow>& first, const std::vector<ScriptRow>& second)
{
    ScriptBuilder a(first);
    ScriptBuilder b(second);
    ScriptBuilder result;
    SVCompareDocument compare(&a.Script(), &b.Script(), &result.Text());
    EXPECT_TRUE(compare.Compare());
    EXPECT_TRUE(result.Text().GetComparison());
    return Runs(result.Text());
}

struct CompareCase {
    const char* what;
    std::vector<ScriptRow> first;
    std::vector<ScriptRow> second;
    std::string runs;
};

TEST(SVCompareDocument, WritesWhatOnlyOneScriptHasAroundWhatBothShare)
{
    // A changed word takes its trailing space along, hence "-[home ]+[out ]", with the deletion
    // ahead of the insertion. In the moved paragraph case the longest shared run is "Two." and
    // "Three.", two paragraphs against one, so "One." counts as deleted at the front and inserted
    // at the end. Its second copy has no "/" because it is the last paragraph there.
    const std::vector<CompareCase> cases = {
        {"identical scripts", {{"SH", "INT. HOUSE"}, {"A", "Rain."}}, {{"SH", "INT. HOUSE"}, {"A", "Rain."}},
         "INT. HOUSE/Rain."},
        {"a word changed in a speech",
         {{"C", "JOHN"}, {"D", "We go home now."}, {"A", "Door."}},
         {{"C", "JOHN"}, {"D", "We go out now."}, {"A", "Door."}},
         "JOHN/We go -[home ]+[out ]now./Door."},
        {"a paragraph inserted", {{"A", "One."}, {"A", "Three."}}, {{"A", "One."}, {"A", "Two."}, {"A", "Three."}},
         "One./+[Two./]Three."},
        {"a paragraph deleted", {{"A", "One."}, {"A", "Two."}, {"A", "Three."}}, {{"A", "One."}, {"A", "Three."}},
         "One./-[Two./]Three."},
        {"a paragraph moved", {{"A", "One."}, {"A", "Two."}, {"A", "Three."}},
         {{"A", "Two."}, {"A", "Three."}, {"A", "One."}}, "-[One./]Two./Three./+[One.]"},
        {"an element change is invisible", {{"A", "JOHN"}, {"D", "Hi."}}, {{"C", "JOHN"}, {"D", "Hi."}}, "JOHN/Hi."},
        {"a last paragraph added", {{"A", "One."}}, {{"A", "One."}, {"A", "Two."}}, "One./+[Two.]"},
        {"the second script empty", {{"A", "One."}}, {{"A", ""}}, "-[One.]"},
        {"the first script empty", {{"A", ""}}, {{"A", "One."}}, "+[One.]"},
        {"both empty", {{"A", ""}}, {{"A", ""}}, ""},
        {"one changed word in a one-line script stays one paragraph", {{"A", "Hello world"}},
         {{"A", "Hello there"}}, "Hello -[world]+[there]"},
    };
    for (const CompareCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Compared(c.first, c.second), c.runs);
    }
}

TEST(SVCompareDocument, TheResultKeepsTheFirstScriptsElementsAndFormats)
{
    ScriptBuilder a({{"SH", "INT. HOUSE"}, {"C", "JOHN"}, {"D", "We go."}});
    ScriptBuilder b({{"A", "INT. HOUSE"}, {"C", "JOHN"}, {"D", "We stay."}});
    ScriptBuilder result;
    SVCompareDocument compare(&a.Script(), &b.Script(), &result.Text());
    ASSERT_TRUE(compare.Compare());
    // The heading stays SH although the second script has the same text as A. The dump shows no
    // colours, so the deleted "go" and the inserted "stay" run together as "gostay".
    EXPECT_EQ(result.Dump(), "SH|INT. HOUSE / C|JOHN / D|We gostay.");
}

// Revision marks of either script do not come along, and a result document that starts in
// revision mode, or tracking changes, gets no character marked by the comparison.
TEST(SVCompareDocument, TheResultCarriesNoRevisionMarkAndNoTrackedChange)
{
    ScriptBuilder a({{"A", "Walks home."}, {"D", "We go now."}});
    ScriptBuilder b({{"A", "Walks home."}, {"D", "We go later."}});
    TrackedChangeBuilder::Revise(a.Text(), 0, 5, 1);
    // "Walks home." has 11 characters and its paragraph break one more, so offset 12 is the start
    // of the second paragraph and 12 to 14 covers "We".
    TrackedChangeBuilder::Revise(b.Text(), 12, 14, 1);
    TrackedChangeBuilder::Insert(b.Text(), 0, 5, TrackedChangeBuilder::kAnn);
    ScriptBuilder result;
    SVRevisionMgr& revisions = result.Text().GetRevisionMgr();
    revisions.EnsureDefaultRevision();
    // Revision mode is on and change tracking attached before the comparison runs, so text it
    // writes would pick up marks unless it keeps them off.
    revisions.SetRevisionMode(true);
    TrackedChangeBuilder changes;
    changes.Attach(result.Text());
    // Both sources are dumped after their marks are set and before the comparison, to prove at the
    // end that it changed neither.
    const std::string before = TrackedChangeBuilder::Dump(a.Text()) + " " + TrackedChangeBuilder::Dump(b.Text());

    SVCompareDocument compare(&a.Script(), &b.Script(), &result.Text());
    ASSERT_TRUE(compare.Compare());
    const std::string dump = TrackedChangeBuilder::Dump(result.Text());
    EXPECT_EQ(dump.find('{'), std::string::npos) << dump;
    EXPECT_TRUE(revisions.GetRevisionMode()) << "the result's revision mode comes back";
    EXPECT_EQ(TrackedChangeBuilder::Dump(a.Text()) + " " + TrackedChangeBuilder::Dump(b.Text()), before);
}

} // namespace

namespace {

// Dual dialogues are compared and copied as ordinary paragraphs, and both scripts have them back.
TEST(SVCompareDocument, DualDialoguesAreComparedAsParagraphsAndStayInTheirScripts)
{
    // The empty G row at index 1 is the place into which Embed puts the two speeches.
    ScriptBuilder a({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    ScriptBuilder b({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}});
    dualtest::Embed(a, 1, {{"C", "JOHN"}, {"D", "Hi."}}, {{"C", "MARY"}, {"D", "Yo."}});
    dualtest::Embed(b, 1, {{"C", "JOHN"}, {"D", "Hello."}}, {{"C", "MARY"}, {"D", "Yo."}});
    const std::string before = a.Dump() + " " + b.Dump();
    // The text sizes are checked as well as the dumps, so a dual dialogue that comes back with
    // extra or lost characters is noticed.
    const int sizes = a.Text().GetTextSize() + b.Text().GetTextSize();
    ScriptBuilder result;
    SVCompareDocument compare(&a.Script(), &b.Script(), &result.Text());
    ASSERT_TRUE(compare.Compare());
    // Each speaker's paragraphs follow in order, left side first. The full stop is compared apart
    // from the word before it, so it stays common between "Hi." and "Hello.".
    EXPECT_EQ(Runs(result.Text()), "They talk./JOHN/-[Hi]+[Hello]./MARY/Yo./Silence.");
    EXPECT_EQ(a.Dump() + " " + b.Dump(), before);
    EXPECT_EQ(a.Text().GetTextSize() + b.Text().GetTextSize(), sizes);
}

} // namespace
