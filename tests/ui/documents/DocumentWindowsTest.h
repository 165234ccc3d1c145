#pragma once

#include "core/graphics/SVGraphicsFactory.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVThemes.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "support/fakes/SVFakeApp.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/WindowTestSupport.h"

#include <memory>
#include <string>

// Scripts and rich-text documents opened through the document controller into the program's
// windows with their menu bars and toolbars over one command road, shown offscreen.
class DocumentWindowsTest : public WindowTest {
protected:
    DocumentWindowsTest() {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        sv::ui::InstallTextDocumentWindows(&road);
    }
    ~DocumentWindowsTest() override {
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SCDocumentWindows::Reset();
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    static SCDocumentWindow* WindowObjectOf(const SCNSDocument* document) {
        return document ? dynamic_cast<SCDocumentWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
    }
    static SCScrivoraDocumentWindow* QtWindowOf(const SCNSDocument* document) {
        SCDocumentWindow* window = WindowObjectOf(document);
        return window ? window->GetMainWindow() : nullptr;
    }
    // Opens the document file of the XML text with its window active and the focus in its text.
    SCNSDocument* OpenActive(const std::string& name, const std::string& xml) {
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write(name, xml), true);
        if (SCScrivoraDocumentWindow* window = QtWindowOf(document)) {
            window->show();
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window);
            if (auto* view = window->findChild<SCGalleyTextView*>())
                view->setFocus();
            Settle();
        }
        return document;
    }
    // The same for a script file of the text.
    SCNSDocument* OpenScript(const std::string& name, const std::string& text) {
        return OpenActive(name, ScriptXML(text));
    }
    // Types the text at the end of the focused text of the document's window.
    static void TypeAtEnd(const SCNSDocument* document, const QString& text) {
        QWidget* view = QApplication::focusWidget();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(QtWindowOf(document)->isAncestorOf(view));
        QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(view, text);
        Settle();
    }

    SVFakeApp app;
    SCCommandRoad road;
    SCScopedPresenter presenter;
};
