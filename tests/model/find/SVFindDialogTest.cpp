#include "model/find/SVFindDialog.h"

#include "model/ScriptBuilder.h"
#include "model/find/FindTestDisplay.h"
#include "model/find/FindTestPage.h"
#include "model/find/RecordingFindDialog.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SVFindDialogTest : public GalleyEngineFixture {
protected:
    // The find window over the script in front, its Find tab on a test page.
    struct Window {
        explicit Window(ScriptBuilder& script) : display(script.Text())
        {
            display.SetFrontScript(&script.Script());
            dialog.page = &page;
        }
        FindTestDisplay display;
        FindTestPage page;
        RecordingFindDialog dialog;
    };

    SVScopedDialogFactory<> alerts;
};

// Use Selection for Find: trailing blanks, tabs and returns go, leading ones stay; the window takes
// the text up and searches for it, from the selection on.
TEST_F(SVFindDialogTest, TheSelectionWithoutItsTrailingBlanksIsSearchedFor)
{
    ScriptBuilder script({{"A", "x  key \tbox"}, {"A", "A key and a   key \tbox."}});
    Window front(script);
    FindTestDisplay& display = front.display;
    RecordingFindDialog& window = front.dialog;
    window.SetFindText("old");
    const int second = script.ParagraphStart(1);
    struct Case {
        int start;
        int end;
        const char* text;
    };
    for (const Case& c : {Case{1, 8, "  key"}, Case{second + 5, second + 5, ""}}) {
        display.Select(c.start, c.end);
        window.log.clear();
        window.FindSelection();
        EXPECT_EQ(window.findText, c.text);
        EXPECT_EQ(window.log, (std::vector<std::string>{"setup", "find"}));
    }
}

TEST_F(SVFindDialogTest, TheSearchesRunOnTheFindTab)
{
    ScriptBuilder script({{"A", "A key falls."}, {"A", "No lock."}});
    Window front(script);
    FindTestDisplay& display = front.display;
    FindTestPage& page = front.page;
    RecordingFindDialog& window = front.dialog;
    page.findText = "key";
    window.Find();
    EXPECT_EQ(display.Selection().start, 2);
    page.replaceText = "lock";
    window.Replace();
    window.ReplaceAll();
    EXPECT_EQ(script.Dump(), "A|A lock falls. / A|No lock.");
    EXPECT_EQ(page.label, SVFindReplaceDialog::kNotFound);
    // Without a Find tab nothing runs.
    window.page = nullptr;
    window.FindSelection();
    window.ReplaceAll();
    EXPECT_EQ(window.log, (std::vector<std::string>{"find"}));
}

} // namespace
