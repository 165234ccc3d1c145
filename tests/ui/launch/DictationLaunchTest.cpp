// Dictation as a writer meets it in the running program: words said into the script window's
// view become a scene heading through the spoken commands the launch installs.
#include "ui/launch/LaunchTestSupport.h"

#include "core/streams/objects/SVNameObject.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElement.h"
#include "model/scripttext/SVSPText.h"
#include "platform/documents/SCNSDocument.h"
#include "support/SVShortScene.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/textview/SCScriptGalleyTextView.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <gtest/gtest.h>

#include <QTest>

#include <fstream>
#include <string>
#include <vector>

namespace {

// One action paragraph and no heading, so the heading found later can only come from the spoken
// words.
constexpr char kScript[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                           "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n"
                           "  <Content>\n"
                           "    <Paragraph Type=\"Action\">\n"
                           "      <Text>She waits.</Text>\n"
                           "    </Paragraph>\n"
                           "  </Content>\n"
                           "</Scrivora>\n";

} // namespace

TEST(DictationLaunchTest, ASpokenSceneHeadingFormatsTheFrontScript) {
    const SVTempFolder folder;
    const std::string script = folder.File("Kitchen.svx");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the launch opens it.
    std::ofstream(script, std::ios::binary) << kScript;

    std::vector<sv::test::ScriptParagraph> paragraphs;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCNSDocument* document = launch.GetApp().GetDocumentController().FindDocumentForPath(script);
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        SCScriptGalleyTextView* view = nullptr;
        // The view is looked for only inside a script window, since other windows may be visible
        // too. It stays null if there is none, and the launch then ends with status 2.
        for (QWidget* candidate : VisibleWindows())
            if (qobject_cast<SCScrivoraDocumentWindow*>(candidate))
                view = candidate->findChild<SCScriptGalleyTextView*>();
        auto* text = view ? dynamic_cast<SVSPText*>(view->GetGalleyText()) : nullptr;
        if (!platform || !text)
            return QCoreApplication::exit(2);
        // Makes NIGHT the one time of day in the list, so the result does not depend on what the
        // list held before.
        text->GetCuewiseLists().Names(SVCuewiseListIndex::kTimesOfDay) = {SVNameObject("NIGHT")};
        // The caret has to stand before a closing paragraph mark. "She waits." with its mark has
        // 11 characters, which gives 10; without a mark the size itself is the end, and the size
        // check keeps an empty text from being read at -1.
        const int end = text->GetTextSize() > 0 && text->GetCharacterAt(text->GetTextSize() - 1) == u'\r'
                            ? text->GetTextSize() - 1
                            : text->GetTextSize();
        text->SetSelection(SVRangeSpec(end, end), false);
        std::string said;
        for (const char* word : {"interior", "kitchen", "night", "return"}) {
            // Each interim result repeats everything said so far: "interior", then "interior
            // kitchen", and so on. The final one carries the full phrase again, and the heading
            // must still appear just once.
            said += said.empty() ? word : std::string(" ") + word;
            view->DictationInterim(said);
        }
        view->DictationFinal(said, true);
        // Lets work queued by the dictation run before the paragraphs are read.
        QApplication::processEvents();
        paragraphs = sv::test::ParagraphsOf(*platform->GetSPDocument());
        document->UpdateChangeCount(2); // quits without the save question
        launch.RequestQuit();
    });

    EXPECT_EQ(status, 0);
    // The next two checks index the list, so the test must stop here if it is too short.
    ASSERT_GE(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0], (sv::test::ScriptParagraph{SVElement::kAction, "She waits."}));
    // "interior" has become "INT." and "night" stands after the dash, while "return" leaves no
    // word in the text. The trailing blank belongs to the expected text.
    EXPECT_EQ(paragraphs[1], (sv::test::ScriptParagraph{SVElement::kSceneHeading, "INT. KITCHEN - NIGHT "}));
}
