/*
 * Checks how selecting text in a script window leads to tagging it, from the delayed popover to
 * the resulting tag definitions, and separately how the picker dialog returns its choice. A test
 * opens a script, takes the edit controller from that window's tag display, and then changes the
 * selection and posts the notification for it. From there it works on the popover's own widgets
 * and compares them with the tag manager's data. The window has to be opened before text is
 * selected or definitions are read, because those helpers go through the window that opening
 * stores.
 */
#include "support/SVShortcutClick.h"
#include "ui/windows/WindowTestSupport.h"

#include "core/services/display/SVDisplayModeMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVEncodings.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagDisplayRefresher.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagMode.h"
#include "model/tags/display/SVTagsPickerDlgFactory.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/textpanes/SVTextDisplay.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/tags/SCTagDisplayMgr.h"
#include "ui/tags/SCTagEditController.h"
#include "ui/tags/SCTagEditViewController.h"
#include "ui/tags/SCTagsPicker.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewHost.h"
#include "ui/windows/SCSPWindow.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include "support/SVQtTry.h"

namespace {

// A script opened into the program's script window, shown offscreen, with tag mode on and the
// tag display installed on every window.
class SCTagEditPopoverTest : public WindowTest {
protected:
    // Each test starts with fresh theme and display mode singletons. The decorator is installed
    // and tag mode switched on before a script is opened, so the window is created with both
    // already in place.
    SCTagEditPopoverTest() {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>());
        decorator = SCTagDisplayMgr::Install();
        SetTaggingEnabled(true);
        SetTagMode(true);
    }
    // Documents are closed while the decorator is still installed; it is removed by its id
    // afterwards. The singletons are then replaced with new instances so that nothing set in one
    // test carries over to the next.
    ~SCTagEditPopoverTest() override {
        SetTagMode(false);
        // Closing must change the front document, since the loop ends only when none is left.
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        SCWindowDecorators::GetInstance()->Remove(decorator);
        SVTagDisplayRefresher::Reset();
        SVTagsPickerDlgFactory::Reset();
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }

    // Opens the script with its window active and its text view focused; answers its tag display.
    SCTagDisplayMgr* OpenScript(const std::string& text) {
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write("tags.svx", ScriptXML(text)), true);
        window = document ? dynamic_cast<SCSPWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
        // Covers both a document that failed to open and a window of another type; callers assert
        // on the null result before going further.
        if (!window)
            return nullptr;
        QWidget* shown = window->GetMainWindow();
        shown->show();
        shown->activateWindow();
        (void)QTest::qWaitForWindowActive(shown);
        auto* host = dynamic_cast<SCGalleyTextViewHost*>(window->GetTextPane()->GetView());
        if (host && host->GetTextView())
            host->GetTextView()->setFocus();
        // Lets the events queued by showing, activating and focusing run before the current tag
        // display is asked for.
        QApplication::processEvents();
        return dynamic_cast<SCTagDisplayMgr*>(GetCurrentTagDisplayMgr());
    }
    // Offsets count from zero and the end is exclusive: in "A gun and a knife", 2 to 5 is "gun".
    // The notification is posted here by hand, as the change is made in code and not by a user.
    void Select(int start, int end) const {
        window->GetSPText()->SetSelection(SVRangeSpec(start, end), false);
        SVNotificationCenter::GetInstance().PostNotification(SVTextDisplay::kUserChangedSelection);
    }
    // Requests the popover for the selection without a delay; true once it is shown.
    bool ShowAtOnce(SCTagEditController& edit, int start, int end) const {
        // Replaces the query with one that reports a finished selection, so the result does not
        // depend on the real keyboard or mouse state.
        edit.SetExtendingQuery([] { return false; });
        edit.SetShowDelay(0);
        Select(start, end);
        return QTest::qWaitFor([&edit] { return edit.IsPopoverShown(); }, 2000);
    }
    // Returns the text of each definition, not the tagged ranges, in the order the manager's
    // container iterates.
    std::vector<std::string> TaggedTexts() const {
        std::vector<std::string> texts;
        SVTagManager& tags = *window->GetScript()->GetTagManager();
        for (const auto& [id, definition] : tags.GetTagDefinitions())
            texts.push_back(definition.GetText());
        return texts;
    }

    // Id returned by the install call, kept so that the destructor can remove that same decorator.
    int decorator = 0;
    // Not owned. Null until a script has been opened, and dereferenced unchecked by the selection
    // and definition helpers.
    SCSPWindow* window = nullptr;
};

} // namespace

// In tag mode a selection opens the popover after the delay (not while the writer still extends
// it); Shift+Return tags the selection and keeps it open; six covering tags grow it by four rows.
TEST_F(SCTagEditPopoverTest, APopoverOpensForASelectionTagsWithShiftReturnAndGrowsWithCoveringTags) {
    SCTagDisplayMgr* manager = OpenScript("A gun and a knife lie on the table.");
    ASSERT_NE(manager, nullptr);
    SVTagManager& tags = *manager->GetTagManager();
    const SVUUID props = tags.CreateTagCategory("Gadgets", SVFontDesc());
    ASSERT_FALSE(props.is_nil());
    manager->Rebuild();
    int row = -1;
    // Table row 0 is "All", so the category at index i sits on row i + 1.
    for (int i = 0; i < manager->GetCategoryCount(); ++i)
        if (manager->GetCategoryIdAt(i) == props)
            row = i + 1;
    manager->SetPaneSettings({row, -1, -1});

    SCTagEditController& edit = *manager->GetSCTagEditController();
    SCTagEditViewController& popover = edit.GetViewController();
    // Captured by reference, so setting it to false further down changes what the controller is
    // told without installing a new query.
    bool extending = true;
    edit.SetExtendingQuery([&extending] { return extending; });
    edit.SetShowDelay(30);
    Select(2, 5);
    EXPECT_TRUE(edit.IsShowPending());
    EXPECT_FALSE(edit.IsPopoverShown());
    // Four times the 30 ms delay, so the popover is being held back by the query and not by the
    // timer.
    QTest::qWait(120);
    EXPECT_FALSE(edit.IsPopoverShown()); // Shift or the mouse button still held
    EXPECT_TRUE(edit.IsShowPending());
    extending = false;
    QTRY_VERIFY_WITH_TIMEOUT(edit.IsPopoverShown(), 2000);
    EXPECT_EQ(popover.GetTagLabelField()->text(), QStringLiteral("gun"));
    EXPECT_EQ(manager->GetCategoryRow(), row);
    EXPECT_EQ(SCTaggingViewController::SelectedRow(popover.GetCatTable()), row);
    EXPECT_TRUE(popover.GetOkBtn()->isEnabled());
    EXPECT_FALSE(popover.GetOverlappingDefTable()->isVisible()); // no covering tag yet
    const int bare = popover.height();
    const int rowHeight = popover.GetRowHeight();
    // With no covering tag the popover is one row shorter than its original size; the first tag
    // brings it back to that size.
    EXPECT_EQ(bare, popover.GetOriginalSize().height() - rowHeight);

    QTest::keyClick(popover.GetTagLabelField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(TaggedTexts(), (std::vector<std::string>{"gun"}));
    EXPECT_TRUE(edit.IsPopoverShown());
    ASSERT_EQ(popover.GetOverlappingDefs().size(), 1u);
    EXPECT_TRUE(popover.GetOverlappingDefLabel()->isVisible());
    EXPECT_EQ(popover.height(), popover.GetOriginalSize().height());

    // The selection stays on "gun", so these five texts join the first tag and make six covering
    // it.
    for (const char* text : {"pistol", "weapon", "metal", "prop", "danger"}) {
        popover.GetTagLabelField()->setText(QString::fromLatin1(text));
        ClickShortcut(popover.GetTagLabelField(), Qt::Key_Return, Qt::ShiftModifier);
    }
    EXPECT_EQ(popover.GetOverlappingDefs().size(), 6u);
    // Six tags give four rows above the original size, which is five above the bare height.
    EXPECT_EQ(popover.height(), popover.GetOriginalSize().height() + 4 * rowHeight);
    EXPECT_EQ(popover.GetOverlappingDefTable()->rowCount(), 6);

    // Removing one through its button, then an empty selection closes the popover.
    auto* deleter = qobject_cast<QPushButton*>(popover.GetOverlappingDefTable()->cellWidget(0, 0));
    ASSERT_NE(deleter, nullptr);
    deleter->click();
    EXPECT_EQ(popover.GetOverlappingDefs().size(), 5u);
    // Start equals end, so nothing is selected. The check follows without a wait, so the popover
    // has to close during the notification.
    Select(3, 3);
    EXPECT_FALSE(edit.IsPopoverShown());
}

// With "All" chosen OK is disabled and Shift+Return tags nothing; tag mode off closes it.
TEST_F(SCTagEditPopoverTest, UnderAllNothingIsTaggedAndTagModeOffCloses) {
    SCTagDisplayMgr* manager = OpenScript("A gun and a knife.");
    ASSERT_NE(manager, nullptr);
    SCTagEditController& edit = *manager->GetSCTagEditController();
    // No category row was set beforehand, so the popover opens under "All".
    ASSERT_TRUE(ShowAtOnce(edit, 2, 5));
    SCTagEditViewController& popover = edit.GetViewController();
    EXPECT_FALSE(popover.GetOkBtn()->isEnabled());
    EXPECT_FALSE(popover.GetTagAllBtn()->isEnabled());
    ClickShortcut(popover.GetTagLabelField(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_TRUE(TaggedTexts().empty());
    SetTagMode(false);
    EXPECT_FALSE(edit.IsPopoverShown());
}

// The picker answers the entry chosen in its combo box; without entries only Cancel ends it.
TEST_F(SCTagEditPopoverTest, ThePickerAnswersThroughItsComboBox) {
    SCTagsPicker picker;
    picker.SetTitle(QStringLiteral("Show Tag"));
    picker.SetPrompt(QStringLiteral("Choose a Tag"));
    picker.SetList({{QStringLiteral("GUN : Props"), QColor(Qt::red)}, {QStringLiteral("Knife"), QColor()}});
    EXPECT_EQ(picker.GetListPopUpButton()->currentIndex(), 0);
    // The zero timer fires once an event loop runs, so it is queued before Run and acts on the
    // picker while Run is waiting.
    QTimer::singleShot(0, &picker, [&picker] {
        picker.GetListPopUpButton()->setCurrentIndex(1);
        picker.GetOkButton()->click();
    });
    ASSERT_TRUE(picker.Run());
    EXPECT_EQ(picker.StringValue(), QStringLiteral("Knife"));

    SCTagsPicker empty;
    empty.SetList({});
    EXPECT_FALSE(empty.GetOkButton()->isEnabled());
    QTimer::singleShot(0, &empty, [&empty] { empty.GetCancelButton()->click(); });
    EXPECT_FALSE(empty.Run());
    EXPECT_TRUE(empty.StringValue().isEmpty());
}

// Choosing a definition while the category table shows "All" moves the category table to the
// definition's category and keeps the definition chosen in the narrowed list; a definition with
// links shows them as its tooltip.
TEST_F(SCTagEditPopoverTest, ChoosingADefinitionUnderAllMovesToItsCategory) {
    SCTagDisplayMgr* manager = OpenScript("A gun and a knife.");
    ASSERT_NE(manager, nullptr);
    SVTagManager& tags = *manager->GetTagManager();
    const SVUUID gadgets = tags.CreateTagCategory("Gadgets", SVFontDesc());
    const SVUUID knife = tags.CreateTagDefinition("KNIFE", gadgets);
    const SVUUID gun = tags.CreateTagDefinition("GUN", gadgets);
    // The link goes from GUN to KNIFE, which is why the GUN row has KNIFE as its tooltip.
    ASSERT_TRUE(tags.AddDefinitionLink(gun, knife));
    manager->Rebuild();
    SCTagEditController& edit = *manager->GetSCTagEditController();
    ASSERT_TRUE(ShowAtOnce(edit, 2, 5));
    SCTagEditViewController& popover = edit.GetViewController();
    QTableWidget* definitions = popover.GetExistingDefsTable();
    ASSERT_EQ(SCTaggingViewController::SelectedRow(popover.GetCatTable()), 0);
    int gunRow = -1;
    for (int row = 0; row < definitions->rowCount(); ++row)
        if (definitions->item(row, 0)->text() == QStringLiteral("GUN"))
            gunRow = row;
    // Stops here if the row is missing, as item() would return null for row -1 and the next line
    // dereferences it.
    ASSERT_GE(gunRow, 0);
    EXPECT_EQ(definitions->item(gunRow, 0)->toolTip(), QStringLiteral("KNIFE"));
    popover.SelectRow(gunRow, definitions);

    int gadgetsRow = -1;
    for (int i = 0; i < manager->GetCategoryCount(); ++i)
        if (manager->GetCategoryIdAt(i) == gadgets)
            gadgetsRow = i + 1;
    EXPECT_EQ(SCTaggingViewController::SelectedRow(popover.GetCatTable()), gadgetsRow);
    EXPECT_EQ(manager->GetCategoryRow(), gadgetsRow);
    ASSERT_EQ(definitions->rowCount(), 2);
    // The row is looked up again because the list was narrowed, and GUN need not be on the row it
    // had under "All".
    const int chosen = SCTaggingViewController::SelectedRow(definitions);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(definitions->item(chosen, 0)->text(), QStringLiteral("GUN"));
    // The definition's name has replaced the selected text "gun" in the field.
    EXPECT_EQ(popover.GetTagLabelField()->text(), QStringLiteral("GUN"));
    EXPECT_TRUE(popover.GetOkBtn()->isEnabled());
}
