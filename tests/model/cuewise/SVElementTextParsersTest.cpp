#include "model/cuewise/CuewiseFixture.h"

#include "core/strings/SVEncodings.h"
#include "model/cuewise/SVCharacterElement.h"
#include "model/cuewise/SVElementTextHelpers.h"
#include "model/cuewise/SVSceneHeading.h"
#include "model/cuewise/SVTextElement.h"
#include "model/cuewise/SVTransition.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/scripttext/SVSPText.h"

#include <unicode/locid.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Index = SVCuewiseListIndex;

enum class Lists { kSeeded, kEmpty };

// One paragraph with the caret ("|") and what the parser says at the caret.
struct ParseCase {
    const char* element; // "SH" or "C"
    Lists lists;
    const char* text;
    Index part;
    int partEnd; // without trailing spaces
    Index listPart;
    bool completionPoint;
};

const ParseCase kCases[] = {
    // An empty heading is all intro while there are intros to offer.
    {"SH", Lists::kSeeded, "|", Index::kSceneIntros, 0, Index::kLocations, true},
    // A known intro with only the separator's period: the location starts at the end.
    {"SH", Lists::kSeeded, "INT.|", Index::kLocations, 4, Index::kLocations, true},
    {"SH", Lists::kSeeded, "IN|", Index::kSceneIntros, 2, Index::kLocations, true},
    // A known location and the time separator with nothing after it.
    {"SH", Lists::kSeeded, "INT. HOUSE - |", Index::kTimesOfDay, 12, Index::kTimesOfDay, true},
    {"SH", Lists::kSeeded, "INT. HOU|SE - ", Index::kLocations, 10, Index::kTimesOfDay, false},
    // A location in no list, split by the time separator.
    {"SH", Lists::kSeeded, "INT. GARDEN - DAY|", Index::kTimesOfDay, 17, Index::kTransitions, false},
    {"SH", Lists::kSeeded, "INT. GAR|DEN - DAY", Index::kLocations, 11, Index::kTransitions, false},
    {"SH", Lists::kSeeded, "INT. GARDEN - |", Index::kTimesOfDay, 13, Index::kTimesOfDay, true},
    // Non-ASCII locations typed in lower case: upper-casing keeps the length (ß stays one unit).
    {"SH", Lists::kSeeded, "int. straße|", Index::kLocations, 11, Index::kTimesOfDay, true},
    {"SH", Lists::kSeeded, "ext. café|", Index::kLocations, 9, Index::kTimesOfDay, true},
    {"SH", Lists::kSeeded, "ext. straße - ni|", Index::kTimesOfDay, 16, Index::kTransitions, false},
    // Without lists only the separators split.
    {"SH", Lists::kEmpty, "INT. HOUSE - DAY|", Index::kTimesOfDay, 16, Index::kTransitions, false},
    {"SH", Lists::kEmpty, "INT|", Index::kLocations, 3, Index::kTimesOfDay, true},
    // A name being typed, in any case and with non-ASCII letters.
    {"C", Lists::kSeeded, "|", Index::kCharacters, 0, Index::kExtensions, true},
    {"C", Lists::kSeeded, "MA|", Index::kCharacters, 2, Index::kExtensions, true},
    {"C", Lists::kSeeded, "josé|", Index::kCharacters, 4, Index::kExtensions, true},
    {"C", Lists::kSeeded, "æo|", Index::kCharacters, 2, Index::kExtensions, true},
    // An extension begun after the name: from "(" to the end.
    {"C", Lists::kSeeded, "JOSÉ (V|", Index::kExtensions, 7, Index::kExtensions, true},
    {"C", Lists::kSeeded, "JO|SÉ (V", Index::kCharacters, 4, Index::kExtensions, false},
    // A whole known extension closes the cue: no completion point.
    {"C", Lists::kSeeded, "MARY (V.O.)|", Index::kExtensions, 11, Index::kExtensions, false},
    // The continued marker (curly apostrophe typed) is not an extension.
    {"C", Lists::kSeeded, "MARY (CONT’D)|", Index::kExtensions, 13, Index::kExtensions, false},
    {"C", Lists::kSeeded, "MARY |(CONT'D)", Index::kCharacters, 4, Index::kExtensions, true},
    // An extension then the marker.
    {"C", Lists::kSeeded, "MARY (O.S.) (CONT'D)|", Index::kExtensions, 20, Index::kExtensions, false},
    {"C", Lists::kEmpty, "|", Index::kCharacters, 0, Index::kExtensions, true},
    {"C", Lists::kEmpty, "BOB (WHISPER|", Index::kExtensions, 12, Index::kExtensions, true},
};

class SVElementTextParsersTest : public CuewiseFixture {};

std::unique_ptr<SVTextElement> MakeParser(const std::string& element, const SVSPText& text) {
    if (element == "SH")
        return std::make_unique<SVSceneHeading>(text);
    return std::make_unique<SVCharacterElement>(text);
}

} // namespace

TEST_F(SVElementTextParsersTest, TheCaretParagraphSplitsByTheListsAndSeparators) {
    for (const ParseCase& c : kCases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.text);
        if (c.lists == Lists::kEmpty)
            ClearLists();
        else
            SeedLists();
        const int offset = SetParagraph(c.element, c.text);
        const std::unique_ptr<SVTextElement> parser = MakeParser(c.element, Text());
        EXPECT_EQ(parser->GetPartAt(offset), c.part);
        EXPECT_EQ(parser->GetPartEnd(offset, false), c.partEnd);
        EXPECT_EQ(parser->GetListPartAt(offset), c.listPart);
        EXPECT_EQ(parser->IsAtCompletionPoint(offset), c.completionPoint);
        // Every part ends inside the paragraph as it stands.
        EXPECT_LE(parser->GetPartEnd(offset, true), Text().GetTextSize());
    }
}

TEST_F(SVElementTextParsersTest, ParsingFollowsChangesOfTheListsMadeThroughAnAdapter) {
    // " -" is the time separator typed in part: only a known location ends before it.
    const int offset = SetParagraph("SH", "INT. GARDEN -|");
    EXPECT_EQ(SVSceneHeading(Text()).GetPartEnd(5, true), offset);

    SVCuewiseLists::NameAdapter locations = Lists().NamesAdapter(SVCuewiseListIndex::kLocations);
    locations.Insert(locations.GetCount(), SVNameObject("Garden"));
    const SVSceneHeading heading(Text());
    EXPECT_EQ(heading.GetPartEnd(5, true), 11);
    EXPECT_EQ(heading.GetLocation(), "GARDEN");

    locations.Remove(locations.GetCount() - 1);
    EXPECT_EQ(SVSceneHeading(Text()).GetPartEnd(5, true), offset);
}

TEST_F(SVElementTextParsersTest, UpperCasingIgnoresTheLocaleAndKeepsTheLength) {
    const icu::Locale previous = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale("tr", "TR"), status);
    SetParagraph("SH", "int. kitchen - night|");
    const SVSceneHeading heading(Text());
    icu::Locale::setDefault(previous, status);

    EXPECT_EQ(heading.GetIntro(), "INT");
    EXPECT_EQ(heading.GetLocation(), "KITCHEN");
    EXPECT_EQ(heading.GetTimeOfDay(), "NIGHT");
    EXPECT_EQ(heading.GetTimeOfDaySpan(), (SVGenericRange<int>{15, 20}));

    // A heading at hand: ß keeps one unit, so the time of day ends at the text's end.
    const SVSceneHeading given(Lists(), u"ext. straße - day");
    EXPECT_EQ(given.GetLength(), 17);
    EXPECT_EQ(given.GetLocation(), "STRAßE");
    EXPECT_EQ(given.GetTimeOfDaySpan(), (SVGenericRange<int>{14, 17}));
}

TEST_F(SVElementTextParsersTest, TheCueGivesItsNameAndExtensionUpperCased) {
    SetParagraph("C", "josé (v|");
    const SVCharacterElement cue(Text());
    EXPECT_EQ(cue.GetName(), "JOSÉ");
    EXPECT_EQ(cue.GetExtension(), "(V");
    EXPECT_EQ(cue.GetContinuedSpan(), (SVGenericRange<int>{7, 7}));

    // The marker comes from the script's MORE and CONT'D settings.
    EXPECT_EQ(SVCharacterElement::ContinuedMarkerOf(Text()), u"(CONT'D)");
}

TEST_F(SVElementTextParsersTest, ElementsWithoutPartsNameNoList) {
    SetParagraph("T", "cut t|");
    const SVTextElement plain(Text());
    EXPECT_EQ(plain.GetPartAt(2), SVCuewiseListIndex::kNoList);
    EXPECT_EQ(plain.GetListPartAt(2), SVCuewiseListIndex::kNoList);
    EXPECT_EQ(plain.GetPartEnd(2, false), 5);
    EXPECT_FALSE(plain.IsAtCompletionPoint(5));
    EXPECT_FALSE(plain.IsEmpty());

    const SVTransition transition(Text());
    EXPECT_EQ(transition.GetText(), u"CUT T");
    EXPECT_EQ(transition.GetPartAt(2), SVCuewiseListIndex::kTransitions);
    EXPECT_EQ(transition.GetListPartAt(2), SVCuewiseListIndex::kTransitions);
}

TEST(SVElementTextHelpersTest, FinishedHeadingsAndCuesSplitIntoTheirParts) {
    struct HeadingCase {
        const char* heading;
        const char* intro;
        const char* location;
        const char* time;
    };
    const HeadingCase headings[] = {
        {"INT. HOUSE - DAY", "INT", "HOUSE", "DAY"},
        // The time of day follows the last time separator.
        {"EXT. HOUSE - NIGHT - LATER", "EXT", "HOUSE - NIGHT", "LATER"},
        {"INT./EXT. CAR - DAY", "INT./EXT", "CAR", "DAY"},
        {"INT.. HOUSE", "INT", "HOUSE", ""},
        {"HOUSE - DAY", "HOUSE - DAY", "HOUSE", "DAY"},
        {". HOUSE", "", ". HOUSE", ""},
        {"INT. STRAßE - ", "INT", "STRAßE", ""},
        {"  JOSÉ’S CAFÉ  - «NUIT»", "  JOSÉ’S CAFÉ  - «NUIT", "JOSÉ’S CAFÉ", "NUIT»"},
    };
    for (const HeadingCase& c : headings) {
        SCOPED_TRACE(c.heading);
        EXPECT_EQ(sv::HeadingIntroOf(c.heading, ". ", true), c.intro);
        EXPECT_EQ(sv::HeadingLocationOf(c.heading, ". ", " - ", true), c.location);
        EXPECT_EQ(sv::HeadingTimeOfDayOf(c.heading, " - "), c.time);
    }
    EXPECT_EQ(sv::HeadingIntroOf("INT. HOUSE", "", true), "");
    EXPECT_EQ(sv::HeadingTimeOfDayOf("INT. HOUSE - DAY", ""), "");
    EXPECT_EQ(sv::HeadingLocationOf(" INT. HOUSE - DAY", "", "", false), "INT. HOUSE - DAY");

    EXPECT_EQ(sv::CueNameOf("  MARY (V.O.) (CONT'D) ", true), "MARY");
    EXPECT_EQ(sv::CueNameOf("  MARY (V.O.)", false), "MARY ");
    EXPECT_EQ(sv::CueExtensionOf("  MARY (V.O.) (CONT'D) ", true), "(CONT'D)");
    EXPECT_EQ(sv::CueExtensionOf("MARY (V.O.) ", false), "(V.O.) ");
    EXPECT_EQ(sv::CueExtensionOf("MARY", true), "");
    EXPECT_EQ(sv::TransitionTextOf("\t CUT TO:  ", false), "CUT TO:  ");
    EXPECT_EQ(sv::TransitionTextOf("\t CUT TO:\r ", true), "CUT TO:");
}

TEST(SVElementTextHelpersTest, CharacterClassScansReadUTF8ByCodePoint) {
    EXPECT_EQ(sv::FindFirstAlphanumeric("- \xE2\x80\x93 \xC3\x89T\xC3\x89"), 6); // "- – ÉTÉ"
    EXPECT_EQ(sv::FindFirstAlphanumeric("\xFF\xFE" "A"), 2);
    EXPECT_EQ(sv::FindFirstAlphanumeric("(...)"), -1);
    EXPECT_EQ(sv::EndOfLastWord("JOS\xC3\x89!) "), 5); // "JOSÉ!) "
    EXPECT_EQ(sv::EndOfLastWord(" .,;"), 0);
    EXPECT_EQ(sv::EndOfLastWord(""), 0);
}
