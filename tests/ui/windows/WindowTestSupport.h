#pragma once

#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVRTDocument.h"
#include "support/recording/SVRecordingObserver.h"
#include "ui/app/SCDocumentWindows.h"
#include "ui/app/SCRTDocument.h"
#include "ui/app/UIDocumentsTestSupport.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCView.h"
#include "ui/windows/SCDisplayMgr.h"
#include "ui/windows/SCDocumentWindowOwner.h"
#include "ui/windows/SCRTWindow.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/SCTextDocumentWindow.h"

#include <QApplication>
#include <QEvent>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The controller of a test window: it owns its Qt window, posts "document window activated"
// with its window object when the Qt window becomes active, and is closing from the window's
// close on.
class TestWindowOwner : public SCDocumentWindowOwner {
public:
    explicit TestWindowOwner(std::unique_ptr<SCScrivoraDocumentWindow> window) : mHeld(std::move(window)) {
        SetMainWindow(mHeld.get());
        mHeld->installEventFilter(this);
    }
    ~TestWindowOwner() override { mHeld->removeEventFilter(this); }

    void Attach(SCDocumentWindow* window) { mWindowObject = window; }
    using SCDocumentWindowOwner::SetClosing;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == mHeld.get() && event->type() == QEvent::WindowActivate && mWindowObject)
            SVNotificationCenter::GetInstance().PostNotification(SCDocumentWindow::kDocumentWindowActivated,
                                                                 mWindowObject);
        if (watched == mHeld.get() && event->type() == QEvent::Close)
            SetClosing();
        return false;
    }

private:
    std::unique_ptr<SCScrivoraDocumentWindow> mHeld;
    SCDocumentWindow* mWindowObject = nullptr;
};

// Keeps the window's controller and its text view controller until after the window object
// has gone (the text view controller first).
struct TestOwnerHolder {
    std::unique_ptr<TestWindowOwner> owner;
    std::unique_ptr<SCGalleyTextViewController> viewController;
};

// A rich-text view over a text view controller's view.
class TestRTView : public SCView {
public:
    explicit TestRTView(SCGalleyTextViewController& controller)
        : SCView(controller.GetView()), mTextView(controller.GetTextView()) {}
    int GetPanelType() const override { return 0; }
    SVDisplayPane* GetPane() const override { return GetTextPane(); }
    SVTextDisplay* GetTextPane() const override { return mTextView ? mTextView->GetDisplayPane() : nullptr; }
    bool IsRichTextView() const override { return true; }

private:
    QPointer<SCGalleyTextView> mTextView;
};

// A rich-text window object over a text view controller that shows the document's text.
class TestRTWindow : private TestOwnerHolder, public SCRTWindow {
public:
    explicit TestRTWindow(SCRTDocument& document)
        : TestOwnerHolder{std::make_unique<TestWindowOwner>(std::make_unique<SCTextDocumentWindow>()),
                          std::make_unique<SCGalleyTextViewController>()},
          SCRTWindow(*owner, document) {
        SCScrivoraDocumentWindow* window = owner->GetMainWindow();
        window->resize(700, 500);
        viewController->InitWithText(document.GetRTDocument()->GetSharedMultiPageText());
        window->setCentralWidget(viewController->GetView());
        SetView(std::make_unique<TestRTView>(*viewController));
        owner->Attach(this);
        Decorate();
    }
    TestWindowOwner& Owner() const { return *owner; }
};

// The window form of the tests: rich-text documents get a TestRTWindow.
class TestWindowForm : public SCDocumentWindows {
public:
    std::unique_ptr<SCWindow> MakeTextWindow(SCRTDocument& document, SCNSDocument&) override {
        return std::make_unique<TestRTWindow>(document);
    }
};

// A rich-text file of one paragraph.
inline std::string RichTextXML(const std::string& text) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Text\" Template=\"No\" "
           "Version=\"6\">\n  <Content>\n    <Paragraph><Text>" +
           text + "</Text></Paragraph>\n  </Content>\n</Scrivora>\n";
}

// The display manager over the fixture's document controller, with the window form installed,
// and a log of "Active Document Changed".
class WindowTest : public UIDocumentsTest {
protected:
    WindowTest() {
        SCDocumentWindows::GetInstance(std::make_unique<TestWindowForm>());
        auto manager = std::make_unique<SCDisplayMgr>(SCDisplayMgr::Documents{
            [this] { return controller->GetOpenDocuments(); },
            [this](const std::string& path) { return controller->FindDocumentForPath(path); }});
        manager->RegisterNotifications(SVNotificationCenter::GetInstance());
        display = manager.get();
        SVDisplayMgr::GetInstance(std::move(manager));
        SVNotificationCenter::GetInstance().AddObserver(&changes, SCDisplayMgr::kActiveDocumentChanged);
    }
    ~WindowTest() override {
        SVNotificationCenter::GetInstance().RemoveObserver(&changes, std::string());
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        SVDisplayMgr::Reset();
        SCDocumentWindows::Reset();
    }

    // Opens a rich-text file of the text, its window shown.
    SCNSDocument* Open(const std::string& name, const std::string& text) {
        return controller->OpenDocumentWithContentsOfURL(Write(name, RichTextXML(text)), true);
    }
    static TestRTWindow* WindowOf(const SCNSDocument* document) {
        return document ? dynamic_cast<TestRTWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
    }
    static SVDocument* CoreOf(const SCNSDocument* document) { return document->GetSCDocument()->GetDocument(); }
    // Makes the document's window the active one.
    static bool Activate(const SCNSDocument* document) {
        QWidget* window = WindowOf(document)->GetMainWindow();
        window->show();
        window->raise();
        window->activateWindow();
        const bool active = QTest::qWaitForWindowActive(window);
        QApplication::processEvents();
        return active;
    }
    int ChangeCount() const { return static_cast<int>(changeLog.size()); }

    SCDisplayMgr* display = nullptr;
    SVRecordingObserver::Log changeLog;
    SVRecordingObserver changes{"changes", &changeLog};
};

// The script window of a document opened through the controller, its controller, and a few turns
// of the event loop for what the window queued.
struct ScriptWindows {
    static SCSPWindow* SPWindowOf(const SCNSDocument* document) {
        return document ? dynamic_cast<SCSPWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
    }
    static SCScriptWindowController* ControllerOf(const SCNSDocument* document) {
        SCSPWindow* window = SPWindowOf(document);
        return window ? dynamic_cast<SCScriptWindowController*>(window->GetController()) : nullptr;
    }
    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};
