/*
 * Feeds small converted and RTF files, built in memory, to the document factory and checks what
 * kind of document comes out. The fixture registers the ways in on the factory and swaps in a
 * dialog factory that records alerts and questions and answers with a chosen button. Each opened
 * script is flattened into one row of element names and texts for comparison. Input that cannot be
 * read, or a cancelled question, must give a null document.
 */
#include "ui/app/SCImportWaysIn.h"

#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/import/SVScriptOrTextQuestion.h"
#include "model/script/SVScript.h"
#include "ui/app/SCRTDocument.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Answers the script-or-text question with the scripted button.
class ScriptOrTextAnswers : public SVRecordingDialogFactory {
public:
    // Notes the message and returns the preset button at once. The completion is not called, so
    // the code under test has to work from the return value.
    int RunSheetAlert(const std::string&, const std::string& message, const std::string&, const std::string&,
                      const std::string&, const std::string&, bool, bool, bool, SVWindow*, SheetCompletion) override {
        questions.push_back(message);
        return sheetAnswer;
    }
    std::vector<std::string> questions;
    int sheetAnswer = 0;
};

// Looks up the expected message in the program's own strings, so a reworded message does not break
// the tests.
std::string ScrivoraString(int index) { return sv::LoadString(SVStringID(sv::strings::kScrivoraSet, index)); }

// Four bytes, highest first: 261 becomes 00 00 01 05.
std::string ConverterInt(std::uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

// The length counts the four bytes of the code as well as the text. "MARY\r" has 5 bytes, so its
// length field says 9 and the whole record takes 17.
std::string ConverterRecord(std::uint32_t code, const std::string& text) {
    return "FTXT" + ConverterInt(static_cast<std::uint32_t>(text.size()) + 4) + ConverterInt(code) + text;
}

// A 20-byte header, then records of 30, 17 and 18 bytes, 85 in all. Codes 1, 3 and 5 are expected
// to arrive as Scene Heading, Character and Dialogue. The last paragraph has no closing return.
const std::string kConverted = "fcf " + ConverterInt(1) + std::string(12, '\0') + ConverterRecord(1, "INT. DOCK - NIGHT\r") +
                               ConverterRecord(3, "MARY\r") + ConverterRecord(5, "Caf\xc3\xa9?");

// Three paragraphs name a style; the fourth is reset by \pard, names none and is centred. The byte
// e9 is written as an RTF escape, and bold is limited to its group.
const std::string kRTF = "{\\rtf1\\ansi{\\stylesheet{\\s1 Scene Heading;}{\\s2 Character;}{\\s3 Dialogue;}}"
                         "\\pard\\s1 INT. DOCK - NIGHT\\par\\pard\\s2 MARY\\par\\pard\\s3 {\\b Caf\\'e9?}\\par"
                         "\\pard\\qc No style.}";

// "ELEMENT|text" per paragraph of the script, joined with " / ".
std::string ElementRows(const SVSPText& text) {
    std::string out;
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    std::size_t start = 0;
    for (;;) {
        // Without a further return, find gives npos, which min turns into the text size. That ends
        // the loop after the last paragraph; an empty text still gives one row.
        const std::size_t end = std::min(all.find('\r', start), all.size());
        // The style at the paragraph's first position decides its element; a style that belongs to
        // no element shows as "?".
        const SVElement* element = text.GetElementList().FindElement(text.GetStyleSheetID(SVRangeSpec(static_cast<int>(start))));
        if (!out.empty())
            out += " / ";
        out += (element ? element->GetName() : std::string("?")) + "|" + all.substr(start, end - start);
        if (end == all.size())
            break;
        start = end + 1;
    }
    return out;
}

// Casting to a reference throws std::bad_cast for a document that is not a script, so the tests
// assert the type first.
const SVSPText& ScriptText(const SCDocument& document) {
    return *dynamic_cast<const SCSPDocument&>(document).GetSPDocument()->GetScript()->GetText();
}

class SCImportWaysInTest : public UIDocumentsTest {
protected:
    SCImportWaysInTest() { sv::ui::RegisterConvertedAndRTFWaysIn(Factory()); }

    SVScopedDialogFactory<ScriptOrTextAnswers> answers;
};

// A converted file opens as a script with its elements; one cut short opens nothing and says so.
TEST_F(SCImportWaysInTest, ConvertedFilesOpenAsScriptsAndTruncatedOnesOpenNothing) {
    SCNSDocument owner;
    const std::unique_ptr<SCDocument> document = Factory().OpenDocument(&owner, kConverted, "fcf", "Dock.fcf");
    ASSERT_NE(dynamic_cast<SCSPDocument*>(document.get()), nullptr);
    EXPECT_EQ(ElementRows(ScriptText(*document)), "Scene Heading|INT. DOCK - NIGHT / Character|MARY / Dialogue|Caf\u00e9?");
    EXPECT_TRUE(answers->alerts.empty());

    // The cuts fall in different places: 84 bytes lose the last byte of the text, 30 end inside
    // the first record's code (it spans bytes 28 to 31), and 7 end inside the header.
    for (const std::size_t cut : {kConverted.size() - 1, std::size_t{30}, std::size_t{7}}) {
        SCOPED_TRACE(cut);
        // Alerts pile up in the recorder, so they are cleared to count exactly one per cut.
        answers->alerts.clear();
        EXPECT_EQ(Factory().OpenDocument(&owner, kConverted.substr(0, cut), "fcf", "Dock.fcf"), nullptr);
        ASSERT_EQ(answers->alerts.size(), 1u);
        EXPECT_EQ(answers->alerts[0].message, ScrivoraString(SCScrivoraDocumentFactory::kCannotOpenMessage));
    }
}

// An RTF file asks whether it becomes a script or a text document: a script takes the elements
// of the styles (Action where none is named), bold and the alignment; a text document the text
// with its formats; Cancel opens nothing.
TEST_F(SCImportWaysInTest, RTFFilesOpenAsTheQuestionDecides) {
    SCNSDocument owner;
    // The second button means a script, the first a text document and the third Cancel. The answer
    // must be set before the file is opened.
    answers->sheetAnswer = kSheetSecondButton;
    const std::unique_ptr<SCDocument> script = Factory().OpenDocument(&owner, kRTF, "rtf", "Dock.rtf");
    ASSERT_NE(dynamic_cast<SCSPDocument*>(script.get()), nullptr);
    // Comparing the whole list also shows that the question was asked just once.
    ASSERT_EQ(answers->questions, std::vector<std::string>{ScrivoraString(sv::exchange::kRTFFileQuestion)});
    const SVSPText& text = ScriptText(*script);
    EXPECT_EQ(ElementRows(text), "Scene Heading|INT. DOCK - NIGHT / Character|MARY / Dialogue|Caf\u00e9? / Action|No style.");
    const int cafe = static_cast<int>(text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0).find(u"Caf"));
    // One character, the "C", is enough to show that the bold group came through.
    EXPECT_NE(text.GetFontSpec(SVRangeSpec(cafe, cafe + 1)).GetStyle() & SVFontSpec::kBold, 0u);
    // The end of the text lies in the last paragraph, the one marked \qc, and 1 is the alignment
    // expected for it.
    EXPECT_EQ(text.GetParagraphDesc(SVRangeSpec(text.GetTextSize())).GetAlignment(), 1);

    answers->sheetAnswer = kSheetFirstButton;
    const std::unique_ptr<SCDocument> rich = Factory().OpenDocument(&owner, kRTF, "rtf", "Dock.rtf");
    auto* richDocument = dynamic_cast<SCRTDocument*>(rich.get());
    ASSERT_NE(richDocument, nullptr);
    const SVMultiPageText& richText = richDocument->GetRTDocument()->GetText();
    // The closing \par after the third paragraph leads into the fourth, and no return follows the
    // last one.
    EXPECT_EQ(richText.GetText(SVRangeSpec(0, richText.GetTextSize()), 0, 0, 0, 0),
              "INT. DOCK - NIGHT\rMARY\rCaf\u00e9?\rNo style.");

    answers->sheetAnswer = kSheetThirdButton;
    EXPECT_EQ(Factory().OpenDocument(&owner, kRTF, "rtf", "Dock.rtf"), nullptr);
    // RTF that is not RTF: the import's alert, and nothing opens.
    answers->sheetAnswer = kSheetSecondButton;
    // Starts the count afresh. With the script button set, the question cannot be what stops the
    // opening, so the one alert comes from the failed import.
    answers->alerts.clear();
    EXPECT_EQ(Factory().OpenDocument(&owner, "plain words", "rtf", "Dock.rtf"), nullptr);
    EXPECT_EQ(answers->alerts.size(), 1u);
}

} // namespace
