/*
 * Follows the combining of scripts from the reordering of chosen files to the untitled copy,
 * without a person at the dialogs. CombineFilesFrom gets its choices from two callbacks: one
 * returns the chosen paths, the other works the order window and returns its code. Refused or
 * cancelled combinations give a null combiner, while one that fails at making the document gives a
 * combiner without a document. The tests therefore look at the returned pointer, the recorded
 * alerts and the count of open documents together.
 */
#include "ui/exchange/SCFileCombiner.h"

#include "ui/app/UIDocumentsTestSupport.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "ui/exchange/SCCombineScriptsTableViewController.h"
#include "ui/exchange/SCCombineScriptsWindowController.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Reads the texts from the list widget itself, so the result is what the writer sees, in the order
// shown.
std::vector<std::string> Rows(const SCCombineScriptsWindowController& window)
{
    std::vector<std::string> rows;
    for (int row = 0; row < window.GetTableView()->count(); ++row)
        rows.push_back(window.GetTableView()->item(row)->text().toStdString());
    return rows;
}

TEST(SCCombineScriptsTableViewControllerTest, ADropMovesTheDraggedFilesToTheMarkedPlace)
{
    struct Case {
        const char* what;
        // The order in this list counts: the moved files land in the order they are named here.
        std::vector<int> rows;
        // A gap between rows, counted before anything is moved: 0 is above the first row, 3 below
        // the last. With {0} and 2, "/a.svx" is taken out and put before "/c.svx", which gives b,
        // a, c. With {2, 0} and 2, only b stays in front and c and a follow.
        int dropRow;
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"the first past the last row", {0}, 3, {"/b.svx", "/c.svx", "/a.svx"}},
        {"the first between the second and third", {0}, 2, {"/b.svx", "/a.svx", "/c.svx"}},
        {"the last to the top", {2}, 0, {"/c.svx", "/a.svx", "/b.svx"}},
        {"two rows keep their order", {2, 0}, 2, {"/b.svx", "/c.svx", "/a.svx"}},
        {"a row onto itself", {1}, 1, {"/a.svx", "/b.svx", "/c.svx"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> paths = {"/a.svx", "/b.svx", "/c.svx"};
        SCCombineScriptsTableViewController rows;
        // The controller works on the caller's vector through the pointer, which is why the drop
        // shows up in paths. The vector has to outlive the use of the rows.
        rows.SetData(&paths);
        // A drop that changes nothing, such as row 1 onto gap 1, is accepted as well.
        EXPECT_TRUE(rows.AcceptDrop(c.rows, c.dropRow)) << c.what;
        EXPECT_EQ(paths, c.order) << c.what;
    }
    std::vector<std::string> paths = {"/x/Act.One.svx", "/x/Pilot"};
    SCCombineScriptsTableViewController rows;
    // Before any data is set the controller has to behave as an empty list.
    EXPECT_EQ(rows.GetRowCount(), 0);
    rows.SetData(&paths);
    // Only the folder and the last ending are dropped: "/x/Act.One.svx" shows as "Act.One", and a
    // name without an ending stays whole.
    EXPECT_EQ(rows.GetRowText(0), "Act.One");
    EXPECT_EQ(rows.GetRowText(1), "Pilot");
    // One past the last row gives an empty text, and the drop of a row that doesn't exist is
    // refused.
    EXPECT_EQ(rows.GetRowText(2), "");
    EXPECT_FALSE(rows.AcceptDrop({5}, 0));
}

class SCFileCombinerTest : public UIDocumentsTest {
protected:
    // A saved script of one action paragraph.
    std::string Script(const std::string& name, const std::string& action)
    {
        return Write(name, ScriptXML(action));
    }
    SCNSDocument* Open(const std::string& path) { return controller->OpenDocumentWithContentsOfURL(path, false); }
    // The combined copy's script and title page texts.
    static std::string TextOf(SCNSDocument* document, bool title)
    {
        const auto* platform = document ? dynamic_cast<const SCSPDocument*>(document->GetSCDocument()) : nullptr;
        const SVSPDocument* core = platform ? platform->GetSPDocument() : nullptr;
        // Covers a missing document as well as one of another class; the test then fails on a
        // readable text instead of a null pointer.
        if (!core)
            return "<none>";
        if (title)
            return core->GetTitlePage().ImpGetText(SVRangeSpec(0, core->GetTitlePage().GetTextSize()), 0, 0, 0, 0);
        const auto text = core->GetScriptText();
        return text->ImpGetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0);
    }
};

TEST_F(SCFileCombinerTest, CombiningMakesAnUntitledCombinedCopyInTheWritersOrder)
{
    const std::string base = Script("Base.svx", "Gulls.");
    const std::string second = Script("Second.svx", "Terns.");
    const std::string third = Script("Act.One.svx", "Crows.");
    const std::string fourth = Script("Fourth.svx", "Owls.");
    // The files' bytes before the combination, compared again at the end to show that no source
    // was written to.
    const std::vector<std::string> originals = {SVTempHome::ReadFile(base), SVTempHome::ReadFile(second),
                                                SVTempHome::ReadFile(third), SVTempHome::ReadFile(fourth)};
    SCNSDocument* front = Open(base);
    ASSERT_NE(front, nullptr);

    std::vector<std::string> shownRows;
    std::string label;
    SCCombineFilesPrompts prompts;
    prompts.chooseFiles = [&](const std::string& title, const std::string& prompt, const std::string& filter) {
        EXPECT_EQ(title, "Choose Files");
        EXPECT_EQ(prompt, "Combine");
        EXPECT_NE(filter.find("*.svx"), std::string::npos);
        // The front script chosen again, and a file twice: each is appended once.
        return std::vector<std::string>{second, base, third, fourth, home.Path("./Second.svx")};
    };
    prompts.runWindow = [&](SCCombineScriptsWindowController& window) {
        // Read before the drop, so this is the order the files were chosen in, with the front
        // script and the repeated file already left out.
        shownRows = Rows(window);
        label = window.GetBaseTextField()->text().toStdString();
        // The writer drops the first row at the end, the window runs modally and OK ends it.
        window.DropRows({0}, 3);
        // The click is queued and runs once exec has started its event loop. Clicking at once
        // would come before the window runs modally.
        QTimer::singleShot(0, window.GetOkButton(), &QPushButton::click);
        return window.exec();
    };
    const std::shared_ptr<SCFileCombiner> combiner = CombineFilesFrom(*front, prompts);
    ASSERT_NE(combiner, nullptr);

    EXPECT_EQ(shownRows, (std::vector<std::string>{"Second", "Act.One", "Fourth"}));
    EXPECT_EQ(label, "Append the following files to a new copy of \"Base\"");
    SCNSDocument* copy = combiner->GetCombinedDocument();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, front);
    EXPECT_EQ(copy->GetDisplayName(), "Combined Copy");
    EXPECT_TRUE(copy->GetFilePath().empty());
    // The front script comes first. Moving row 0 to the end turned Second, Act.One, Fourth into
    // Act.One, Fourth, Second, so the birds follow as crows, owls, terns.
    EXPECT_EQ(TextOf(copy, false), "Gulls.\rCrows.\rOwls.\rTerns.");
    // Each appended script starts a page of its own.
    const std::string title = TextOf(copy, true);
    // The title page lists each script with the page it starts on, 1 to 4 in the new order, with a
    // tab between name and number.
    EXPECT_NE(title.find("Base\t1\rAct.One\t2\rFourth\t3\rSecond\t4\r"), std::string::npos) << title;
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_EQ(TextOf(front, false), "Gulls.");
    EXPECT_EQ((std::vector<std::string>{SVTempHome::ReadFile(base), SVTempHome::ReadFile(second),
                                        SVTempHome::ReadFile(third), SVTempHome::ReadFile(fourth)}),
              originals);
}

TEST_F(SCFileCombinerTest, WhatStopsTheCombinationIsToldAndNothingIsMade)
{
    const std::string base = Script("Base.svx", "Gulls.");
    const std::string second = Script("Second.svx", "Terns.");
    // The elements are never closed, so the file can't be read as XML.
    const std::string broken = Write("Broken.svx", "<Scrivora Version=\"6\" DocumentType=\"Script\"><Content>");
    SCNSDocument* front = Open(base);
    ASSERT_NE(front, nullptr);
    const std::size_t openBefore = controller->GetOpenDocuments().size();
    bool windowShown = false;
    // Makes the callbacks for one try. The files and the code are captured by value, because the
    // callbacks are used after this lambda has returned; windowShown is shared by reference, so
    // the test can see whether the window was reached.
    const auto prompts = [&](std::vector<std::string> files, int code) {
        SCCombineFilesPrompts p;
        p.chooseFiles = [files](const std::string&, const std::string&, const std::string&) { return files; };
        p.runWindow = [&windowShown, code](SCCombineScriptsWindowController& window) {
            windowShown = true;
            // 1 presses OK, any other code Cancel. As above, the click waits for the window's
            // event loop.
            QTimer::singleShot(0, code == 1 ? window.GetOkButton() : window.GetCancelButton(), &QPushButton::click);
            return window.exec();
        };
        return p;
    };

    // A broken file: refused by name once the order is chosen, before any copy is made.
    EXPECT_EQ(CombineFilesFrom(*front, prompts({second, broken}, 1)), nullptr);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts.back().message, "Combining Files");
    EXPECT_NE(dialogs->alerts.back().informative.find("\"Broken.svx\""), std::string::npos);
    EXPECT_TRUE(windowShown);

    // Cancel in the window, and nothing chosen: no alert.
    EXPECT_EQ(CombineFilesFrom(*front, prompts({second}, 0)), nullptr);
    EXPECT_EQ(CombineFilesFrom(*front, prompts({}, 1)), nullptr);
    // Still the alert of the broken file: stopping by choice is not reported.
    EXPECT_EQ(dialogs->alerts.size(), 1u);

    // A chosen script open with unsaved changes.
    SCNSDocument* open = Open(second);
    ASSERT_NE(open, nullptr);
    open->UpdateChangeCount(0);
    // Set by the tries before; without the reset the check below could not tell that this refusal
    // comes before the window is shown.
    windowShown = false;
    EXPECT_EQ(CombineFilesFrom(*front, prompts({second}, 1)), nullptr);
    ASSERT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(dialogs->alerts.back().informative, "Files must be saved before combining:\nSecond.svx");
    EXPECT_FALSE(windowShown);
    // Takes the change back, so the next refusal can only be about the front script.
    open->UpdateChangeCount(2);

    // The front script unsaved.
    front->UpdateChangeCount(0);
    EXPECT_EQ(CombineFilesFrom(*front, prompts({second}, 1)), nullptr);
    ASSERT_EQ(dialogs->alerts.size(), 3u);
    EXPECT_EQ(dialogs->alerts.back().informative, "Current file must be saved before combining");
    front->UpdateChangeCount(2);
    // The one document more is Second.svx, which the test opened itself. None of the refused tries
    // left a document behind.
    EXPECT_EQ(controller->GetOpenDocuments().size(), openBefore + 1);
}

// A document factory whose default template is not there.
class NoTemplateFactory : public SCScrivoraDocumentFactory {
public:
    explicit NoTemplateFactory(std::string path) : mPath(std::move(path)) {}
    // The path is handed out without a look at the disk, so the missing file is met only when the
    // template is needed.
    SVFileSpec GetDefaultTemplateSpec() override { return SVFileSpec(mPath); }

private:
    std::string mPath;
};

TEST_F(SCFileCombinerTest, AMissingTemplateIsToldAndMakesNoDocument)
{
    const std::string base = Script("Base.svx", "Gulls.");
    const std::string second = Script("Second.svx", "Terns.");
    SCNSDocument* front = Open(base);
    ASSERT_NE(front, nullptr);
    const std::size_t openBefore = controller->GetOpenDocuments().size();
    // Put in place after the front script has been opened, so the missing template concerns only
    // the combined copy.
    SCDocumentFactory::GetInstance(std::make_unique<NoTemplateFactory>(home.Path("Templates/Script/Screenplay.svxt")));

    SCCombineFilesPrompts prompts;
    prompts.chooseFiles = [&](const std::string&, const std::string&, const std::string&) {
        return std::vector<std::string>{second};
    };
    // Returns the OK code without running the window, which leaves the files in the order they
    // were chosen.
    prompts.runWindow = [](SCCombineScriptsWindowController&) { return 1; };
    const std::shared_ptr<SCFileCombiner> combiner = CombineFilesFrom(*front, prompts);
    // Unlike the refusals above, the choices were complete here, so there is a combiner; it just
    // holds no document.
    ASSERT_NE(combiner, nullptr);
    EXPECT_EQ(combiner->GetCombinedDocument(), nullptr);
    EXPECT_EQ(controller->GetOpenDocuments().size(), openBefore);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts.back().message, "Combining Files");
    // The alert has to name the file that is missing, so the writer can tell it from a fault in
    // the chosen scripts.
    EXPECT_NE(dialogs->alerts.back().informative.find("Screenplay.svxt"), std::string::npos);
}

} // namespace
