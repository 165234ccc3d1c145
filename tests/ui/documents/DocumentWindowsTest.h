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
    static SCScrivoraDocumentWindow* QtWindowOf(const SCNSDocument* document) {
        auto* window = document ? dynamic_cast<SCDocumentWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
        return window ? window->GetMainWindow() : nullptr;
    }
    // Opens the file of the bytes with its window active and the focus in its text.
    SCNSDocument* OpenActive(const std::string& name, const std::string& bytes) {
        SCNSDocument* document = controller->OpenDocumentWithContentsOfURL(Write(name, bytes), true);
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

    SVFakeApp app;
    SCCommandRoad road;
    SCScopedPresenter presenter;
};
