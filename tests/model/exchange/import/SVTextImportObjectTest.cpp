#include "model/exchange/import/SVTextImportObject.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/DualDialogueBuilder.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/exchange/import/ImportTestSupport.h"
#include "model/exchange/import/SVTextDecoding.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using importtest::Paragraph;

// One classification: the previous line (its element already decided), the line and the next.
struct Triple {
    const char* previous;
    std::uint8_t previousElement;
    const char* current;
    const char* next;
    std::uint8_t element;
    bool confident;
};

void Classify(const std::vector<Triple>& rows) {
    SVMemObject block;
    SVIStream in(block);
    SVTextImportObject import(nullptr, &in, std::string(), false);
    for (const Triple& row : rows) {
        SCOPED_TRACE(std::string(row.previous) + " / " + row.current + " / " + row.next);
        SVTextImportLine previous, current, next;
        import.FillLine(previous, row.previous);
        previous.element = row.previousElement;
        import.FillLine(current, row.current);
        import.FillLine(next, row.next);
        const bool confident = import.ClassifyLine(current, next, previous);
        EXPECT_EQ(static_cast<int>(current.element), static_cast<int>(row.element));
        EXPECT_EQ(confident, row.confident);
    }
}

constexpr std::uint8_t SH = SVTextImportObject::kSceneHeading;
constexpr std::uint8_t A = SVTextImportObject::kAction;
constexpr std::uint8_t C = SVTextImportObject::kCharacter;
constexpr std::uint8_t P = SVTextImportObject::kParenthetical;
constexpr std::uint8_t D = SVTextImportObject::kDialogue;
constexpr std::uint8_t T = SVTextImportObject::kTransition;

TEST(SVTextImportObjectTest, LinesUnderACueAreParentheticalsOrDialogue) {
    Classify({
        {"ANNA", C, "(softly)", "Go home.", P, true},
        {"ANNA", C, "(softly, and then", "louder)", P, true},
        {"ANNA", C, "(beat) Go.", "", D, true},
        {"ANNA", C, "Go home.", "", D, true},
        {"(softly, and", P, "then louder)", "Go.", P, true},
        {"(softly)", P, "Go home now.", "", D, false},
        {"(softly and", P, "still softly", "", P, false},
        {"Go home.", D, "(beat)", "", P, false},
    });
}

TEST(SVTextImportObjectTest, MixedCaseLinesFollowTheLineBefore) {
    Classify({
        {"INT. HOUSE - DAY", SH, "Rain on the roof.", "", A, false},
        {"CUT TO:", T, "Rain on the roof.", "", A, false},
        {"The door opens", A, "and a cat walks in.", "", A, false},
        {"   indented", A, "   the same depth", "", A, false},
        // All lines are short and no dialogue was measured: unindented text under dialogue is action.
        {"Go home.", D, "The lamp goes out.", "", A, false},
    });
}

TEST(SVTextImportObjectTest, CapitalLinesAreHeadingsTransitionsCuesAndActs) {
    Classify({
        {"", 0, "12 INT. HOUSE 12", "", SH, false},
        {"", 0, "CUT TO:", "", T, true},
        {"", 0, "SMASH CUT TO BLACK:", "", T, true},
        {"", 0, "FADE OUT.", "", T, false},
        {"", 0, "ANNA (V.O.)", "Hello.", C, true},
        {"", 0, "INT. HOUSE - DAY", "", SH, true},
        {"", 0, "INT", "", SH, true},
        {"", 0, "EXT. ROAD", "", SH, true},
        // The prefix needs a delimiter after it; a spaced dash makes a heading all the same.
        {"", 0, "INTERIOR OF THE SHIP.", "THE END.", SH, false},
        {"", 0, "I/E CAR - MOVING", "", SH, false},
        {"INT. HOUSE - DAY", SH, "LATER", "", SH, false},
        {"", 0, "ACT ONE", "", SVTextImportObject::kNewAct, true},
        {"", 0, "END OF ACT ONE", "", SVTextImportObject::kEndOfAct, true},
        {"", 0, "TEASER", "", SVTextImportObject::kNewAct, true},
        {"", 0, "2ND FLOOR", "", SH, true},
        {"", 0, "ANNA", "(softly)", C, true},
        {"", 0, "MRS. DALE (CONT'D)", "Yes.", C, true},
        {"", 0, "ANNA", "Hello there.", C, false},
        {"", 0, "DR. COLE", "Hello there.", C, false},
        // Capitals inside an action that goes on.
        {"The sign reads STOP", A, "BANG", "", A, false},
        // "COLD OPEN" alone has no act word around it: the later rules decide.
        {"", 0, "COLD OPEN", "", C, false},
        {"", 0, "NOTHING MOVES.", "THE END.", SH, false},
    });
}

std::vector<Paragraph> Import(const std::string& text) {
    const importtest::Imported imported = importtest::ImportPlainText(text);
    EXPECT_TRUE(imported.complete);
    return imported.paragraphs;
}

TEST(SVTextImportObjectTest, PageFurnitureIsDroppedAndScenesKeepTheirNumbers) {
    const std::string text =
        "12 INT. HOUSE - NIGHT 12\n\n"
        "Rain on the roof.\n\n"
        "Page 2\n"
        "3.\n"
        "500\n\n"
        "1234 INT. BARN 1234\n\n"
        "(CONTINUED)\n"
        "Dust everywhere.\n";
    const std::vector<Paragraph> expected = {
        {"SH", "INT. HOUSE - NIGHT", "12"},
        {"A", "Rain on the roof.", ""},
        {"A", "500", ""},
        {"SH", "1234 INT. BARN 1234", ""},
        {"A", "Dust everywhere.", ""},
    };
    EXPECT_EQ(Import(text), expected);
}

// Wrapped lines of one paragraph are joined with a space, the last paragraph's too; every line
// end (LF, CR LF, CR) ends a line alone, and the blank lines between paragraphs are the line ends
// after the first.
TEST(SVTextImportObjectTest, WrappedLinesJoinWhateverTheLineEnds) {
    const std::string text = "INT. HOUSE - NIGHT\n\n"
                             "The lamp flickers over a table of maps while the rain\n"
                             "drums on the roof.\n\n"
                             "                      ANNA\n"
                             "          It is late and the maps are\n"
                             "          wet through.\n\n"
                             "                      BEN\n"
                             "          Go home.\n\n"
                             "The lamp goes out and the room is dark but for the rain on\n"
                             "the window.\n";
    const std::vector<Paragraph> expected = {
        {"SH", "INT. HOUSE - NIGHT", ""},
        {"A", "The lamp flickers over a table of maps while the rain drums on the roof.", ""},
        {"C", "ANNA", ""},
        {"D", "It is late and the maps are wet through.", ""},
        {"C", "BEN", ""},
        {"D", "Go home.", ""},
        {"A", "The lamp goes out and the room is dark but for the rain on the window.", ""},
    };
    for (const char* ending : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(ending[0] == '\n' ? "LF" : ending[1] ? "CR LF" : "CR");
        std::string converted;
        for (const char c : text)
            converted += c == '\n' ? std::string(ending) : std::string(1, c);
        EXPECT_EQ(Import(converted), expected);
    }
}

// Printed pages as text: a scene number on both ends of its heading's line is the scene's number;
// wrapped action joins at the width the file's own action lines show (an A4 page's, narrower than
// a letter page's); the form feeds, the page numbers and a speech's "(MORE)" and repeated
// "NAME (CONT'D)" cue go, the speech made whole again.
TEST(SVTextImportObjectTest, PrintedPagesComeBackWithoutTheirFurniture) {
    const std::string text = "1    INT. STATION HALL - NIGHT      1\n\n"
                             "The hall is empty but for a cleaner who pushes a wide\n"
                             "broom past the benches. A train waits at the far\n"
                             "platform with its windows dark and its doors shut tight.\n\n"
                             "                    JOHN\n"
                             "          I came back for the last\n"
                             "          train and it had gone.\n"
                             "                    (MORE)\n"
                             "\f                                                    2.\n\n"
                             "                    JOHN (CONT'D)\n"
                             "          So I walked.\n\n"
                             "2A   EXT. PLATFORM - NIGHT      2A\n\n"
                             "Rain.\n";
    const std::vector<Paragraph> expected = {
        {"SH", "INT. STATION HALL - NIGHT", "1"},
        {"A", "The hall is empty but for a cleaner who pushes a wide broom past the benches. A train waits at the "
              "far platform with its windows dark and its doors shut tight.", ""},
        {"C", "JOHN", ""},
        {"D", "I came back for the last train and it had gone. So I walked.", ""},
        {"SH", "EXT. PLATFORM - NIGHT", "2A"},
        {"A", "Rain.", ""},
    };
    for (const bool fromPDF : {true, false}) {
        SCOPED_TRACE(fromPDF ? "from a PDF" : "plain text");
        const importtest::Imported imported = importtest::ImportPlainText(text, fromPDF);
        EXPECT_TRUE(imported.complete);
        EXPECT_EQ(imported.paragraphs, expected);
    }
}

// What a text editor or another system writes: invisible control characters go (tabs and line
// ends kept), a form feed inside a paragraph ends a line, and the character sets are recognised
// with and without their marks.
TEST(SVTextImportObjectTest, ControlCharactersGoAndEveryEncodingIsRecognised) {
    const std::vector<Paragraph> expected = {{"SH", "INT. CAF\xC3\x89 - DAY", ""}, {"A", "Rain on the roof.", ""}};
    const std::string utf8 = "INT. CAF\xC3\x89 - DAY\n\nRain on the roof.\n";
    // The text (all in the basic plane) in UTF-16 or UTF-32, either byte order, after the mark.
    const auto encoded = [&utf8](int width, bool little, const std::string& mark) {
        std::string bytes = mark;
        for (const char16_t unit : sv::ToUTF16(utf8)) {
            std::string code(static_cast<std::size_t>(width), '\0');
            code[little ? 0 : width - 1] = static_cast<char>(unit & 0xFF);
            code[little ? 1 : width - 2] = static_cast<char>(unit >> 8);
            bytes += code;
        }
        return bytes;
    };
    static constexpr char kControls[] = "INT. CAF\xC3\x89 - DAY\n\nRain\x01 on\x7F the\0 ro\xC2\x85of.\n";
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"control characters", std::string(kControls, sizeof kControls - 1)},
        {"a form feed", "INT. CAF\xC3\x89 - DAY\n\nRain on\fthe roof.\n"},
        {"UTF-16LE without a mark", encoded(2, true, "")},
        {"UTF-16BE without a mark", encoded(2, false, "")},
        {"UTF-16LE", encoded(2, true, "\xFF\xFE")},
        {"UTF-32LE", encoded(4, true, std::string("\xFF\xFE\0\0", 4))},
        {"UTF-32BE", encoded(4, false, std::string("\0\0\xFE\xFF", 4))},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + utf8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Import(c.bytes), expected) << c.name;
}

TEST(SVTextImportObjectTest, EmptyAndUnreadableInputs) {
    EXPECT_TRUE(Import("").empty());
    EXPECT_TRUE(Import("\n\n\t\n").empty());
    // Bytes that are no UTF-8 are read in the character set they most likely are.
    EXPECT_EQ(Import("Caf\xE9 au lait.\n"), (std::vector<Paragraph>{{"A", "Caf\xC3\xA9 au lait.", ""}}));
    // A file past the limit is refused unread, and the alert says why.
    {
        SVScopedDialogFactory<> dialogs;
        const std::string large(sv::exchange::kMaxPlainTextInput + 1, 'a');
        const importtest::Imported refused = importtest::ImportPlainText(large);
        EXPECT_FALSE(refused.complete);
        EXPECT_TRUE(refused.paragraphs.empty());
        ASSERT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(dialogs->alerts[0].message, sv::exchange::kTooLargeMessage);
    }
    // A stream left at its end imports nothing and is complete.
    SVMemObject block;
    block.Write("abc", 3);
    SVIStream in(block);
    in.SetPosition(3);
    ScriptBuilder script;
    SVTextImportObject import(&script.Text(), &in, std::string(), false);
    EXPECT_EQ(SVImportObject::Run(import, false), 0);
    EXPECT_TRUE(import.ConsumedAll());
}

} // namespace

namespace {

// Text taken from a PDF: two cues side by side start a dual dialogue, whose columns come back as
// the two speeches of one dual-dialogue object.
TEST(SVTextImportObjectTest, CuesSideBySideInPDFTextBecomeADualDialogue) {
    const std::string text = "INT. HOUSE - DAY\n\n"
                             "Rain on the roof.\n\n"
                             "               ANNA\n"
                             "                                       BEN\n"
                             "             Hello there.\n"
                             "                                 Hi yourself.\n\n"
                             "The rain stops.\n";
    ScriptBuilder script;
    EXPECT_TRUE(importtest::ImportInto(script, text, true));
    EXPECT_EQ(script.Dump(), "SH|INT. HOUSE - DAY / A|Rain on the roof. / G|[] / A|The rain stops.");
    const int offset = script.ParagraphStart(2);
    const std::unique_ptr<SVEmbeddedDualDialogue> dual = SVEmbeddedDualDialogue::At(script.Text(), offset);
    ASSERT_NE(dual, nullptr);
    ASSERT_NE(dual->GetLeftText(), nullptr);
    ASSERT_NE(dual->GetRightText(), nullptr);
    EXPECT_EQ(dualtest::DumpColumn(script, *dual->GetLeftText()), "C|ANNA / D|Hello there.");
    EXPECT_EQ(dualtest::DumpColumn(script, *dual->GetRightText()), "C|BEN / D|Hi yourself.");
}

} // namespace

namespace {

// Action written in capitals with dialogue after blank lines: the script takes the alternative
// elements, whose Action shows its text in capitals.
TEST(SVTextImportObjectTest, ActionInCapitalsGivesTheAlternativeElements) {
    std::string text;
    for (int scene = 0; scene < 3; ++scene)
        text += "INT. HOUSE - NIGHT\n\nTHE DOOR OPENS.\n\nANNA\n\nWho is there?\n\n";
    ScriptBuilder script;
    importtest::ImportInto(script, text);
    const SVElement* action = script.Script().GetElementList().FindElement(SVElement::kAction);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->GetFontSpec().HasStyles(SVFontSpec::kAllCaps));
    // Mixed-case action keeps the built-in elements.
    ScriptBuilder plain;
    importtest::ImportInto(plain, "INT. HOUSE - NIGHT\n\nThe door opens.\n\nANNA\nWho is there?\n");
    EXPECT_FALSE(plain.Script().GetElementList().FindElement(SVElement::kAction)->GetFontSpec().HasStyles(SVFontSpec::kAllCaps));
}

} // namespace
