#pragma once

#include "core/services/notify/SVNotificationCenter.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "support/recording/SVRecordingObserver.h"
#include "ui/app/SCSPDocument.h"
#include "ui/documents/DocumentWindowsTest.h"

#include <QApplication>
#include <QDialog>

#include <algorithm>
#include <string>
#include <vector>

// A script file of the rows (element abbreviation or name, text), written in the document format.
inline std::string ScriptFileXML(const std::vector<ScriptRow>& rows, const std::string& settings = std::string())
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n";
    for (const ScriptRow& row : rows)
        xml += "    <Paragraph Type=\"" + ScriptBuilder::ElementName(row.element) + "\">\n      <Text>" + row.text +
               "</Text>\n    </Paragraph>\n";
    return xml + "  </Content>\n" + settings + "</Scrivora>\n";
}

// A script opened from its file into a script window, shown offscreen and active, with a
// counting observer of the notifications the page dialogs post.
class PageDialogsTest : public DocumentWindowsTest {
protected:
    static constexpr char kPaginated[] = "Document was Paginated";

    PageDialogsTest()
    {
        for (const char* name : {SVSPDocument::kScriptChanged, SVSPDocument::kWatermarkChanged, kPaginated})
            SVNotificationCenter::GetInstance().AddObserver(&observer, name);
    }
    ~PageDialogsTest() override { SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string()); }

    void OpenRows(const std::vector<ScriptRow>& rows, const std::string& settings = std::string(),
                  const std::string& name = "dialogs.svx")
    {
        document = OpenActive(name, ScriptFileXML(rows, settings));
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        ASSERT_NE(platform, nullptr);
        core = platform->GetSPDocument();
        ASSERT_NE(core, nullptr);
        core->SetModified(false);
        log.clear();
    }
    SVScript& Script() const { return *core->GetScript(); }
    SVSPText& Text() const { return *core->GetScriptText(); }
    QWidget* Window() const { return QtWindowOf(document); }
    // The sheet of the controller class open on the document's window; null when none is.
    template <class Controller>
    Controller* SheetOf() const
    {
        QWidget* window = Window();
        return window ? window->findChild<Controller*>() : nullptr;
    }
    int Posted(const std::string& name) const
    {
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [&name](const SVDelivery& delivery) { return delivery.name == name; }));
    }
    // The document's window in front again with the focus in its text, as after the writer
    // closed a sheet; what ended is gone.
    void Activate() const
    {
        Flush();
        QWidget* window = Window();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        if (auto* view = window->findChild<SCGalleyTextView*>())
            view->setFocus();
        Settle();
    }
    // What ended is gone.
    static void Flush()
    {
        Settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Saves the document, closes it and opens its file again in a window.
    void SaveAndReopen(const std::string& name = "dialogs.svx")
    {
        ASSERT_TRUE(document->SaveDocument());
        controller->CloseWithoutSaving(*document);
        Flush();
        document = controller->OpenDocumentWithContentsOfURL(home.Path(name), true);
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        ASSERT_NE(platform, nullptr);
        core = platform->GetSPDocument();
        QtWindowOf(document)->show();
        Settle();
    }

    SCNSDocument* document = nullptr;
    SVSPDocument* core = nullptr;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"dialogs", &log};
};
