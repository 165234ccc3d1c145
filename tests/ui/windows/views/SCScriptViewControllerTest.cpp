/*
 * Checks the controller of a script panel over scripts built in memory: its revision buttons, its
 * scene placard, and the command and menu that change a paragraph's element. Open has to run first
 * in a test, since the script and the controller are null until then. The controller is asked
 * directly, except in the menu test, where a command road and a named front script stand between
 * the menu item and the text. The revision test installs a display manager of its own to choose
 * the document in front.
 */
#include "core/text/ranges/SVRangeSpec.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVFakeApp.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempHome.h"
#include "ui/menus/SCChangeElementMenuDelegate.h"
#include "ui/textview/TextViewFixture.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/views/SCScriptView.h"
#include "ui/windows/views/SCScriptViewController.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A script panel's view controller over a script of numbered scenes, shown in an active window.
class ScriptViewControllerTest : public GalleyEngineFixture {
protected:
    // Scenes of the headings (numbered from 1), each followed by many action paragraphs; a
    // leading action paragraph stands before the first scene when asked.
    void Open(const std::vector<std::string>& headings, bool leadingAction = false) {
        std::vector<ScriptRow> rows;
        if (leadingAction)
            rows.push_back({"A", "Before any scene."});
        for (const std::string& heading : headings) {
            rows.push_back({"SH", heading});
            // The many lines make the text taller than the view, which the scrolling needs. Three
            // headings give 93 rows, or 94 with the leading paragraph.
            for (int i = 0; i < 30; ++i)
                rows.push_back({"A", "Something happens in this scene, line " + std::to_string(i) + "."});
        }
        sv::platform::InstallGraphics();
        script = std::make_unique<ScriptBuilder>(rows);
        SVScript& shown = script->Script();
        shown.SetScriptLoaded();
        shown.GetSharedText()->SetPageView();
        SVSPText& text = *shown.GetSharedText();
        const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        // Each heading is found by its text and gets its place in the list plus one as its number,
        // so the headings must differ: a repeated one would be found at its first place again and
        // leave the second without a number.
        for (std::size_t i = 0; i < headings.size(); ++i)
            SVParDataInfo::SetSceneNumberAt(*text.GetScriptParagraphDataMgr(), std::to_string(i + 1),
                                            static_cast<int>(all.find(headings[i])));
        controller = std::make_unique<SCScriptViewController>(new TestScriptView(nullptr));
        controller->GetView()->resize(900, 700);
        controller->GetView()->show();
        controller->GetView()->activateWindow();
        (void)QTest::qWaitForWindowActive(controller->GetView());
        controller->InitWithText(shown.GetSharedText());
        // Handling one event can post others, so the queue is worked through three times before a
        // test looks at the view.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void ScrollToEnd() {
        QScrollBar& bar = *controller->GetVerticalScrollBar();
        // The slider is put at the end first, because SliderMove takes the value from where the
        // slider stands. The action is also announced as it is when a user drags the bar.
        bar.setSliderPosition(bar.maximum());
        bar.triggerAction(QAbstractSlider::SliderMove);
        QApplication::processEvents();
    }
    bool ChangeElementEnabled() {
        std::shared_ptr<SVRecordingCommandUIObject> item;
        SVCommandUIObject holder = SVRecordingCommandUIObject::Make(SCScriptViewController::kChangeElementCommand, item);
        controller->UpdateCommand(holder);
        // An item that the controller left unanswered counts as disabled, so true is always an
        // answer the controller gave.
        return item->enabled.value_or(false);
    }

    // The controller goes before the script whose text it shows, and both go while the helpers
    // below still stand.
    ~ScriptViewControllerTest() override {
        controller.reset();
        script.reset();
    }

    // These helpers are declared first, so they are in place before a script is made and are
    // destroyed after it.
    SVTempHome home;
    SVScopedProgramStrings strings;
    ScopedManualPeriodicActionFactory timers;
    SVScopedRecordingUserLiason liaison;
    std::unique_ptr<ScriptBuilder> script;
    std::unique_ptr<SCScriptViewController> controller;
};

// A display manager whose front document the test names.
class FrontDocumentDisplay : public SVDisplayMgr {
public:
    // With no current script to answer, the front document is all this manager offers the revision
    // buttons.
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVDocument* GetFrontDocument() override { return front; }
    // Not owned; the test sets it anew before each button.
    SVDocument* front = nullptr;
};

} // namespace

TEST_F(ScriptViewControllerTest, MarkRevisedAndClearRevisionActOnAScriptDocumentInFrontOnly) {
    Open({"INT. ONLY ROOM - DAY"});
    // A different script from the one the controller shows, so a change in its words proves that
    // the buttons go by the document in front.
    SVSPDocument script;
    script.SetScript(ScriptBuilder(std::vector<ScriptRow>{{"A", "Revise me."}}).ReleaseScript());
    SVSPText& words = *script.GetScriptText();
    // Covers the word "Revise", characters 0 up to but not including 6. The same range is read
    // back after every button.
    words.SetSelection(SVRangeSpec(0, 6), false);
    const int active = words.GetRevisionMgr().GetActiveRevision().GetID();
    SVRTDocument text;
    auto display = std::make_unique<FrontDocumentDisplay>();
    FrontDocumentDisplay& front = *display;
    SVDisplayMgr::GetInstance(std::move(display));
    struct Case {
        SVDocument* document;
        int tag;
        int revision;
    };
    // The cases share one text, so their order matters. The first three must leave it at revision
    // 0, although the third has the script in front, because its tag is neither button's. The
    // fourth marks it, the fifth must not clear it from behind a rich-text document, and the last
    // brings it back to 0.
    for (const Case& c : {Case{&text, SCScriptViewController::kMarkRevisedButton, 0},
                          Case{nullptr, SCScriptViewController::kMarkRevisedButton, 0},
                          Case{&script, 2203, 0},
                          Case{&script, SCScriptViewController::kMarkRevisedButton, active},
                          Case{&text, SCScriptViewController::kClearRevisionButton, active},
                          Case{&script, SCScriptViewController::kClearRevisionButton, 0}}) {
        front.front = c.document;
        controller->ToolbarRevisionButton(c.tag);
        // Set to 0 again for each case, so that no earlier answer is carried over.
        int revision = 0;
        words.GetRevision(revision, SVRangeSpec(0, 6));
        EXPECT_EQ(revision, c.revision) << c.tag;
    }
    // The manager still points at a document local to this test, so it is taken away before the
    // documents are.
    SVDisplayMgr::Reset();
}

TEST_F(ScriptViewControllerTest, TheScenePlacardNamesTheSceneAtTheMiddleOfTheVisibleArea) {
    Open({"INT. FIRST ROOM - DAY", "EXT. SECOND STREET - NIGHT", "INT. THIRD HALL - DAY"});
    QPushButton placard;
    controller->UpdateScenePlacard(placard);
    EXPECT_EQ(placard.text().toStdString(), "Scene 1");
    EXPECT_FALSE(placard.isHidden());
    EXPECT_TRUE(placard.isEnabled());

    // The caret stays in the first heading, scrolled out of view.
    ScrollToEnd();
    // The caret has not moved, so a placard that followed it would still say "Scene 1".
    controller->UpdateScenePlacard(placard);
    EXPECT_EQ(placard.text().toStdString(), "Scene 3");
}

TEST_F(ScriptViewControllerTest, BeforeTheFirstSceneThePlacardShowsTheNoSceneText) {
    // The leading paragraph makes the text begin outside any scene.
    Open({"INT. ONLY ROOM - DAY"}, true);
    QPushButton placard;
    controller->UpdateScenePlacard(placard);
    EXPECT_EQ(placard.text().toStdString(), "No Scene");
}

TEST_F(ScriptViewControllerTest, ChangeElementToIsDisabledInAReadOnlyScript) {
    Open({"INT. ONLY ROOM - DAY"});
    EXPECT_TRUE(ChangeElementEnabled());
    controller->GetScriptText()->SetReadOnly(true);
    EXPECT_FALSE(ChangeElementEnabled());
    controller->GetScriptText()->SetReadOnly(false);
    // Going back to enabled shows that the answer follows the read-only state at each call and
    // does not stick.
    EXPECT_TRUE(ChangeElementEnabled());
}

TEST_F(ScriptViewControllerTest, AChangeElementMenuItemGivesTheSelectedParagraphTheElementAtItsPlace) {
    Open({"INT. ONLY ROOM - DAY"});
    SVFakeApp app;
    SVScopedTestDisplayMgr displays;
    displays->frontScript = controller->GetScript();
    SCCommandRoad road;
    QMenu menu;
    SCChangeElementMenuDelegate delegate(&menu);
    road.AttachMenu(&menu);
    controller->GetTextView()->setFocus(Qt::OtherFocusReason);
    SVSPText& text = *controller->GetScriptText();
    const int action = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0).find("Something");
    // An empty selection two characters into the first action line: the change has to reach the
    // whole paragraph although no text is selected.
    text.SetSelection(SVRangeSpec(action + 2, action + 2), false);
    // Showing the menu announces it with aboutToShow, and popup returns at once, unlike exec. The
    // menu can be hidden straight away, and its items are looked up only afterwards.
    menu.popup(QPoint(0, 0));
    menu.hide();
    QAction* character = nullptr;
    for (QAction* item : menu.actions()) {
        if (item->text() == QStringLiteral("Character"))
            character = item;
    }
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->isEnabled());
    character->trigger();
    EXPECT_EQ(text.GetElementAt(SVRangeSpec(action + 2)).GetName(), "Character");
    // Position 2 lies in the heading, which must have kept its element.
    EXPECT_EQ(text.GetElementAt(SVRangeSpec(2)).GetName(), "Scene Heading");
    // Reopened, the menu checks the paragraph's new element.
    menu.popup(QPoint(0, 0));
    menu.hide();
    // Every item is compared, so a mark left on the former element fails as much as a missing one
    // on Character.
    for (const QAction* item : menu.actions())
        EXPECT_EQ(item->isChecked(), item->text() == QStringLiteral("Character")) << item->text().toStdString();
}
