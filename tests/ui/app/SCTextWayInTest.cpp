/*
 * Opens plain text through the registered way in and compares what each answer of the writer makes
 * of the same bytes. The question goes to a scripted dialog factory, which records it and returns
 * the chosen button at once. The answer then decides between a script with recognised elements, a
 * text document that keeps the layout, and nothing. The import's size limit is tested by calling
 * the import directly, without a question.
 */
#include "ui/app/SCTextWayIn.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"
#include "platform/windows/SCWindow.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <QWidget>

#include "ui/app/SCRTDocument.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <string>

namespace {

using SCTextWayInTest = UIDocumentsTest;

// Answers the script-or-text question with the scripted button.
class QuestionAnswers : public SVRecordingDialogFactory {
public:
    // The answer travels back as the return value; the completion is not called.
    int RunSheetAlert(const std::string&, const std::string& message, const std::string&, const std::string&,
                      const std::string&, const std::string&, bool, bool, bool, SVWindow*, SheetCompletion) override {
        asked.push_back(message);
        return sheetAnswer;
    }
    std::vector<std::string> asked;
    int sheetAnswer = 0;
};

constexpr char kFile[] = "INT. HOUSE - NIGHT\r\n\r\nRain on the roof.\r\n\r\n"
                         "                      ANNA\r\n          Go home.\r\n";

// A ".txt" file becomes a script, a text document or nothing, as the writer answers.
TEST_F(SCTextWayInTest, APlainTextFileOpensAsTheWriterAnswers) {
    sv::ui::RegisterTextWayIn(Factory());
    // Takes the place of the fixture's own recording dialogs for this test, so the question and
    // any alerts arrive here.
    SVScopedDialogFactory<QuestionAnswers> answers;

    answers->sheetAnswer = kSheetSecondButton; // "Script"
    const std::unique_ptr<SCDocument> script = Factory().OpenDocument(nullptr, kFile, "txt", "Notes");
    ASSERT_NE(dynamic_cast<SCSPDocument*>(script.get()), nullptr);
    SVSPText& text = *static_cast<SCSPDocument&>(*script).GetSPDocument()->GetScriptText().get();
    // As a script, the blank lines and the indents are dropped and each CR LF pair becomes one CR,
    // with none after the last paragraph.
    EXPECT_EQ(text.GetText(sv::textinterface::range::DOCUMENT, 0, 0, 0, 0),
              "INT. HOUSE - NIGHT\rRain on the roof.\rANNA\rGo home.");
    EXPECT_EQ(text.GetElementPtrAt(SVRangeSpec(0))->GetClassType(), SVElement::kSceneHeading);
    // The heading takes 0 to 17 and its CR 18, the action 19 to 35 and its CR 36, so "ANNA" begins
    // at 37 and 39 lies inside it.
    EXPECT_EQ(text.GetElementPtrAt(SVRangeSpec(39))->GetClassType(), SVElement::kCharacter);
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION), SVGenericRange<int>(0, 0));

    answers->sheetAnswer = kSheetFirstButton; // "Text Document"
    const std::unique_ptr<SCDocument> plain = Factory().OpenDocument(nullptr, kFile, "txt", "Notes");
    ASSERT_NE(dynamic_cast<SCRTDocument*>(plain.get()), nullptr);
    // As a text document, the blank lines, the leading spaces and the last line end all stay; only
    // the line ends change to CR.
    EXPECT_EQ(static_cast<SCRTDocument&>(*plain).GetRTDocument()->GetText().GetText(sv::textinterface::range::DOCUMENT,
                                                                                    0, 0, 0, 0),
              "INT. HOUSE - NIGHT\r\rRain on the roof.\r\r                      ANNA\r          Go home.\r");

    answers->sheetAnswer = kSheetThirdButton; // "Cancel"
    EXPECT_EQ(Factory().OpenDocument(nullptr, kFile, "txt", "Notes"), nullptr);
    EXPECT_EQ(answers->asked.size(), 3u);
    // Cancelling is a choice and not an error, so it brings up no alert.
    EXPECT_TRUE(answers->alerts.empty());
}

// Bytes past the import's limit are not read: nothing is opened.
TEST_F(SCTextWayInTest, AnInputTheImportCannotReadOpensNothing) {
    // One byte more than 64 MiB, 67,108,865 in all, the smallest size past that mark.
    const std::string huge(64u * 1024u * 1024u + 1u, 'a');
    EXPECT_EQ(sv::ui::ImportTextIntoScript(Factory(), nullptr, huge, "Huge", 0), nullptr);
}

} // namespace
