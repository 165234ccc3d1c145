/*
 * Sets up a long script and the program-wide services that print dialogs ask for, so that tests
 * can run the program's own dialogs against it. The constructor lays out the script first, gives
 * the platform document its print record, and then installs the factories, dialogs and options;
 * the destructor resets those services, because they are held globally and would otherwise reach
 * the next test. Tests get at the model through the accessors and at a dialog's controls through
 * the accessory pane inside the print panel.
 */
#pragma once

#include "core/files/SVFileSpec.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "core/services/print/SVPrintFactory.h"
#include "core/services/print/SVScriptPrintOptions.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/ScriptBuilder.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/pagination/printing/SVScriptPrintMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/SCPrintDialogAnswers.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "platform/print/SCPrintFactory.h"
#include "platform/print/SCPrintOptions.h"
#include "platform/print/SCPrintRecord.h"
#include "platform/print/SCPrintSpec.h"
#include "platform/print/SCScriptPrintOptionsSource.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempHome.h"
#include "ui/printing/SCPrintDialogs.h"
#include "ui/printing/SCScreenplayPrintAccessory.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QRadioButton>

#include <memory>
#include <string>
#include <vector>

// A script document of `scenes` scenes (headings "INT. ROOM n - DAY", each with an Action of
// about `lines` lines) on a platform document with a print record of its own, and the program's
// print dialogs, print factory, alerts and print options (preferences in memory, a home of its
// own) installed while the fixture lives.
class PrintDialogFixture : public GalleyEngineFixture {
protected:
    explicit PrintDialogFixture(int scenes = 5, int lines = 60) : platform(std::make_unique<SVSPDocument>()) {
        std::vector<ScriptRow> rows;
        for (int i = 0; i < scenes; ++i) {
            std::string action = "Walks";
            // Counting starts at 1 because "Walks" is already the first word: 60 lines give 599
            // additions, so 600 words, about ten to a line.
            for (int word = 1; word < lines * 10; ++word)
                action += " across";
            rows.push_back({"SH", "INT. ROOM " + std::to_string(i + 1) + " - DAY"});
            rows.push_back({"A", action});
        }
        Document().SetScript(ScriptBuilder(rows).ReleaseScript());
        // Paper size and page view come before the page count, so that the pages are counted for
        // this layout.
        Text().SetPaperSize(8.5, 11);
        Text().SetPageView();
        Text().CountPages(0);
        Document().GetScript()->BuildSceneList();
        auto spec = SCPrintSpec::CreateWithOwnRecord();
        // Letter matches the 8.5 by 11 paper the text was laid out on above.
        spec->GetRecord().SetPageFormat(SCPrintRecord::DefaultPageFormat(QPageSize(QPageSize::Letter)));
        platform.printSpec = spec;
        SVDialogFactory::GetInstance(std::make_unique<SCDialogFactory>());
        SVCommonDialogFactory::GetInstance(std::make_unique<SCCommonDialogFactory>(nullptr));
        SVPrintFactory::GetInstance(std::make_unique<SCPrintFactory>());
        SVScriptPrintOptionsSource::GetInstance(std::make_unique<SCScriptPrintOptionsSource>());
        // The object is a temporary, so the rectangle it forgets is held elsewhere; it is cleared
        // at both ends of the fixture.
        SVPrintAreaInfo().ForgetPaperRect();
        SVFormatAssistantFactory::Reset();
        sv::ui::InstallPrintDialogs();
        SCPrintOptions::GetInstance().Load();
        // No Format Assistant check unless a test asks for one.
        SCPrintOptions::SetRunFormatAssistant(false);
    }
    // Runs before the members are destroyed, so the home, the preferences and the platform
    // document still exist while the services are reset.
    ~PrintDialogFixture() override {
        SVScriptPrintSteps::Reset();
        SVFormatAssistantFactory::Reset();
        SVPrePrintCheck::Reset();
        SVCommonDialogFactory::Reset();
        SVDialogFactory::Reset();
        SVScriptPrintOptionsSource::Reset();
        SVPrintFactory::Reset();
        SVPrintAreaInfo().ForgetPaperRect();
        SCPrintOptions::GetInstance().Reset();
    }

    // The cast is unchecked; it holds because the constructor gave the platform an SVSPDocument.
    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVSPText& Text() const { return *Document().GetScriptText(); }
    // A test that replaces the platform's print spec must put in another SCPrintSpec, or this cast
    // is wrong.
    SCPrintSpec& Spec() const { return static_cast<SCPrintSpec&>(*platform.printSpec); }
    void SetFileName(const std::string& name) { platform.fileSpec = SVFileSpec(home.GetRoot() + "/" + name); }

    static SCScreenplayPrintAccessory* PaneOf(QPrintDialog& panel) {
        return panel.findChild<SCScreenplayPrintAccessory*>();
    }
    // Gives null both when the panel has no accessory pane and when the pane has no child of that
    // type and name.
    template <class Widget>
    static Widget* Control(QPrintDialog& panel, const char* name) {
        SCScreenplayPrintAccessory* pane = PaneOf(panel);
        return pane ? pane->findChild<Widget*>(QString::fromUtf8(name)) : nullptr;
    }

    // Members are destroyed in reverse order, so the home outlasts the preferences and the
    // document.
    SVTempHome home;
    SVScopedPreferences preferences;
    SVScopedProgramStrings strings;
    SCScopedPresenter presenter;
    SVFakePlatformDocument platform;
};
