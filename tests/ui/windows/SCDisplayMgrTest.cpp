#include "ui/windows/SCDisplayMgr.h"

#include "ui/windows/support/SCTextDisplayProvider.h"
#include "ui/windows/WindowTestSupport.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Two rich-text documents opened through the document controller, each in its window.
class SCDisplayMgrTest : public WindowTest {
protected:
    void SetUp() override {
        first = Open("first.svx", "The first letter.");
        second = Open("second.svx", "The second letter.");
        ASSERT_NE(WindowOf(first), nullptr);
        ASSERT_NE(WindowOf(second), nullptr);
        ASSERT_TRUE(Activate(first));
        changeLog.clear();
    }
    // What every front query answers, as the front window's document or null.
    void ExpectFront(const SCNSDocument* document) const {
        SCDocumentWindow* window = document ? WindowOf(document) : nullptr;
        EXPECT_EQ(display->GetFrontWindow(), window);
        EXPECT_EQ(display->GetFrontDocument(), document ? CoreOf(document) : nullptr);
        EXPECT_EQ(display->GetFrontDocumentShared().get(), document ? CoreOf(document) : nullptr);
        EXPECT_EQ(display->GetFrontPlatformDocument(), document ? document->GetSCDocument() : nullptr);
        EXPECT_EQ(display->GetFrontTextDisplay(), window ? window->GetTextDisplay() : nullptr);
        EXPECT_EQ(display->GetActivePane(), window ? window->GetTextPane() : nullptr);
        EXPECT_EQ(display->GetCurrentDisplay(), window ? window->GetTextPane() : nullptr);
        EXPECT_EQ(display->HasFrontTextDisplay(), window != nullptr);
        // No script is in front, nor a split view.
        EXPECT_EQ(display->GetFrontScript(), nullptr);
        EXPECT_EQ(display->GetCurrentScript(), nullptr);
        EXPECT_EQ(display->GetFrontSplitView(), nullptr);
        EXPECT_FALSE(display->IsActivePanelScriptText());
    }

    SCNSDocument* first = nullptr;
    SCNSDocument* second = nullptr;
};

TEST_F(SCDisplayMgrTest, TheFrontWindowFollowsActivationAndEachChangeIsAnnouncedOnce) {
    ExpectFront(first);
    // Activating the window in front again announces nothing.
    ASSERT_TRUE(Activate(first));
    SVNotificationCenter::GetInstance().PostNotification(SCDocumentWindow::kDocumentWindowActivated, WindowOf(first));
    EXPECT_EQ(ChangeCount(), 0);

    ASSERT_TRUE(Activate(second));
    EXPECT_EQ(ChangeCount(), 1);
    ExpectFront(second);
    // The window of each open document is found, in front or not; a closed one is not.
    EXPECT_EQ(display->GetTextDisplayForDocument(CoreOf(first)), WindowOf(first)->GetTextDisplay());
    EXPECT_EQ(display->FindWindowForDocument(CoreOf(second)), WindowOf(second));
    EXPECT_EQ(display->FindWindowForURL(home.Path("first.svx")), WindowOf(first));
    EXPECT_EQ(display->FindWindowForURL(home.Path("elsewhere.svx")), nullptr);
    EXPECT_EQ(display->GetSplitViewForDocument(CoreOf(first)), nullptr);
    EXPECT_EQ(display->GetScriptTextDisplay(), WindowOf(second)->GetTextDisplay());

    // An activation from something that is no document window clears the front silently.
    SVSubject other;
    SVNotificationCenter::GetInstance().PostNotification(SCDocumentWindow::kDocumentWindowActivated, &other);
    EXPECT_EQ(ChangeCount(), 1);
    ExpectFront(nullptr);
    ASSERT_TRUE(Activate(first));
    EXPECT_EQ(ChangeCount(), 2);
    ExpectFront(first);
}

TEST_F(SCDisplayMgrTest, ClosingWindowsOnlyTheFrontOneClearsTheFrontUntilAnotherBecomesActive) {
    struct Row {
        const char* name;
        bool closeFront;
    };
    for (const Row row : {Row{"a background window", false}, Row{"the front window", true}}) {
        SCOPED_TRACE(row.name);
        SCNSDocument* closed = row.closeFront ? first : second;
        SCNSDocument* kept = row.closeFront ? second : first;
        SVDocument* closedCore = CoreOf(closed);
        controller->CloseWithoutSaving(*closed);
        EXPECT_EQ(ChangeCount(), row.closeFront ? 1 : 0);
        ExpectFront(row.closeFront ? nullptr : first);
        EXPECT_EQ(display->GetTextDisplayForDocument(closedCore), nullptr);
        EXPECT_EQ(display->GetTextDisplayForDocument(CoreOf(kept)), WindowOf(kept)->GetTextDisplay());

        ASSERT_TRUE(Activate(kept));
        ExpectFront(kept);
        // Put both back for the next row, the first in front.
        if (row.closeFront)
            first = Open("first.svx", "The first letter.");
        else
            second = Open("second.svx", "The second letter.");
        ASSERT_TRUE(Activate(first));
        changeLog.clear();
    }
}

TEST_F(SCDisplayMgrTest, AClosingFrontWindowIsNeverHandedOutAndADocumentsClosingChangesNothing) {
    // "document closed" from a document, or from another window, leaves the front window.
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    SVSubject document;
    center.PostNotification(SCDisplayMgr::kDocumentClosed, &document);
    center.PostNotification(SCDisplayMgr::kDocumentClosed, WindowOf(second));
    center.PostNotification(SCDocumentWindow::kDocumentWindowDeactivated, WindowOf(second));
    EXPECT_EQ(ChangeCount(), 0);
    ExpectFront(first);

    // The front window starts to close: every query answers null at once, though it is still
    // the one recorded, and nothing was announced yet.
    WindowOf(first)->GetMainWindow()->close();
    EXPECT_EQ(ChangeCount(), 0);
    ExpectFront(nullptr);
    EXPECT_EQ(display->FindWindowForDocument(CoreOf(first)), nullptr);
    EXPECT_EQ(display->GetTextDisplayForDocument(CoreOf(first)), nullptr);
    EXPECT_EQ(display->GetFocusedTextDisplay(), nullptr);
}

TEST_F(SCDisplayMgrTest, AWindowThatGoesWhileItsMessagesAreHeldIsNeverHandedOut) {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    // The deactivation is held, then released without its sender.
    center.HoldNotifications({});
    controller->CloseWithoutSaving(*first);
    ExpectFront(nullptr);
    EXPECT_EQ(display->GetScriptTextDisplay(), nullptr);
    center.ReleaseHeldNotifications();
    ExpectFront(nullptr);
    EXPECT_EQ(ChangeCount(), 1);
    // A message from an unknown sender now forgets the window that went.
    ASSERT_TRUE(Activate(second));
    ExpectFront(second);
}

// A dialog's text field that belongs to a text pane.
class PaneField : public QLineEdit, public SCTextDisplayProvider {
public:
    PaneField(QWidget* parent, SVTextDisplay* pane) : QLineEdit(parent), mPane(pane) {}
    SVTextDisplay* GetProvidedTextDisplay() const override { return mPane; }

private:
    SVTextDisplay* mPane;
};

TEST_F(SCDisplayMgrTest, TheFocusedTextPaneIsADialogFieldsPaneOrElseTheFrontWindows) {
    QDialog dialog;
    auto* field = new PaneField(&dialog, WindowOf(second)->GetTextDisplay());
    auto* plain = new QLineEdit(&dialog);
    auto* button = new QPushButton("OK", &dialog);
    plain->move(0, 40);
    button->move(0, 80);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    struct Row {
        const char* name;
        QWidget* focus;
        SVTextDisplay* expected;
    };
    const Row rows[] = {
        {"the dialog's pane field", field, WindowOf(second)->GetTextDisplay()},
        {"a plain field", plain, WindowOf(first)->GetTextDisplay()},
        {"a button", button, WindowOf(first)->GetTextDisplay()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        row.focus->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), row.focus);
        EXPECT_EQ(display->GetFocusedTextDisplay(), row.expected);
    }
    // The dialog in front does not change the front document window.
    ExpectFront(first);
    EXPECT_EQ(ChangeCount(), 0);

    // In the document window, its own text view has the focus.
    dialog.hide();
    ASSERT_TRUE(Activate(second));
    WindowOf(second)->GetView()->GetWidget()->findChild<SCGalleyTextView*>()->setFocus();
    EXPECT_EQ(display->GetFocusedTextDisplay(), WindowOf(second)->GetTextDisplay());
}

} // namespace
