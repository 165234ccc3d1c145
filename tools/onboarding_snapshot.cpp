// Runs the interactive program in process on the offscreen platform as a new writer's first
// launch and writes a picture (QWidget::grab) of each window of the first run into a folder, for
// a person to look at: `scripts/demo` runs it in a home of its own. The agreement
// ("Agreement.png", then Agree), the usage-data consent ("Usage Data Consent.png", then No
// Thanks), What's New ("What's New.png", then Done), each page of the
// onboarding flow ("Onboarding <page>.png", the assistant's offer too, which no step shows), the
// Screenplay tutorial's box beside its template ("Tutorial.png"), Customer Support
// ("Customer Support.png") and the Help menu's tutorial script with the tutorial's box beside it
// ("Tutorial Script.png").
// Usage: scrivora_onboarding_snapshot <folder>; exit 0 when every picture was written, 2 for
// wrong arguments, 4 when a window did not come, 5 when a picture cannot be written.
#include "platform/SCAnsweringPresenter.h"
#include "ui/analytics/SCGetMoreOutOfSVDialog.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCInteractiveLaunch.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/onboarding/SCCustomerSupportDlgController.h"
#include "ui/onboarding/SCEulaDialogController.h"
#include "ui/onboarding/SCOnboardingPersonaExperienceViewController.h"
#include "ui/onboarding/SCOnboardingPersonaWelcomeRorUVViewController.h"
#include "ui/onboarding/SCOnboardingTutorialViewController.h"
#include "ui/onboarding/SCPersona.h"
#include "ui/onboarding/SCScrivoraWhatsNewDialog.h"
#include "ui/onboarding/SCTraining.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>

namespace {

std::string gFolder;
int gStatus = 0;

void Save(QWidget& widget, const std::string& name) {
    const std::string path = gFolder + "/" + name + ".png";
    if (!widget.grab().save(QString::fromStdString(path))) {
        std::cerr << "cannot write " << path << "\n";
        gStatus = 5;
        return;
    }
    std::cout << path << " written\n";
}

bool Await(const std::function<bool()>& condition) {
    QElapsedTimer elapsed;
    elapsed.start();
    while (!condition() && elapsed.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

std::set<SCGalleyTextView*> ScriptViews() {
    std::set<SCGalleyTextView*> views;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            for (SCGalleyTextView* view : window->findChildren<SCGalleyTextView*>())
                views.insert(view);
    return views;
}

void Flow(QDialog& dialog) {
    (void)QTest::qWaitForWindowExposed(&dialog);
    auto* pages = dialog.findChild<QStackedWidget*>();
    auto* experience = dialog.findChild<SCOnboardingPersonaExperienceViewController*>();
    if (!pages || !experience) {
        gStatus = 4;
        return;
    }
    // A beginner who writes screenplays.
    for (QComboBox* popUp :
         {experience->GetWriterExperience(), experience->GetProductExperience(), experience->GetFormatExperience()}) {
        popUp->setFocus();
        QTest::keyClick(popUp, Qt::Key_Down);
    }
    for (int i = 0; i < SCPersona::kStepCount && dialog.isVisible(); ++i) {
        QApplication::processEvents();
        QWidget* page = pages->currentWidget();
        Save(dialog, "Onboarding " + page->objectName().toStdString());
        if (auto* next = page->findChild<QPushButton*>("nextButton"))
            QTest::mouseClick(next, Qt::LeftButton);
    }
}

// The page no step shows, in a window of the flow's size.
void AssistantOffer() {
    SCPersona persona;
    QWidget window;
    window.setFixedSize(SCPersona::kWindowWidth, SCPersona::kWindowHeight);
    auto* page = new SCOnboardingPersonaWelcomeRorUVViewController(persona);
    page->setParent(&window);
    page->resize(window.size());
    page->ViewWillAppear();
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    Save(window, "Onboarding Assistant Offer");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <folder>\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    gFolder = argv[1];
    std::vector<std::string> arguments{argv[0]};
    std::vector<char*> launchArgv{arguments[0].data(), nullptr};
    int launchArgc = 1;
    SCInteractiveLaunch launch(launchArgc, launchArgv.data());
    auto owned = std::make_unique<SCAnsweringPresenter>();
    SCAnsweringPresenter& presenter = *owned;
    bool flowDone = false;
    presenter.answers = {
        [](QDialog& dialog) {
            (void)QTest::qWaitForWindowExposed(&dialog);
            Save(dialog, "Agreement");
            if (auto* eula = dynamic_cast<SCEulaDialogController*>(&dialog))
                QTest::mouseClick(eula->GetAgreeButton(), Qt::LeftButton);
        },
        [](QDialog& dialog) {
            (void)QTest::qWaitForWindowExposed(&dialog);
            Save(dialog, "Usage Data Consent");
            if (auto* consent = dynamic_cast<SCGetMoreOutOfSVDialog*>(&dialog))
                QTest::mouseClick(consent->GetDeclineButton(), Qt::LeftButton);
        },
        [](QDialog& dialog) {
            (void)QTest::qWaitForWindowExposed(&dialog);
            Save(dialog, "What's New");
            if (auto* news = dynamic_cast<SCScrivoraWhatsNewDialog*>(&dialog))
                QTest::mouseClick(news->GetDoneButton(), Qt::LeftButton);
        },
        [&flowDone](QDialog& dialog) {
            Flow(dialog);
            flowDone = true;
        },
    };
    SCModalPresenter::GetInstance(std::move(owned));
    int status = 4;
    // The flow's clicks let events through: the pictures after it wait for it without blocking.
    auto* poll = new QTimer(&launch.GetApplication());
    QObject::connect(poll, &QTimer::timeout, [&] {
        if (!flowDone)
            return;
        poll->stop();
        status = 0;
        // The tutorial the flow started, beside its template's Plotwall.
        if (Await([] { return SCTraining::GetShownTutorial() != nullptr; }))
            Save(*SCTraining::GetShownTutorial()->window(), "Tutorial");
        else
            status = 4;
        AssistantOffer();
        presenter.answers.push_back([](QDialog& dialog) {
            (void)QTest::qWaitForWindowExposed(&dialog);
            Save(dialog, "Customer Support");
        });
        launch.GetApplication().GetCommandRoad().PerformCommandWithID(1672);
        // Help > Script Tutorial: the sample story's script, with the tutorial's box beside it.
        const std::set<SCGalleyTextView*> before = ScriptViews();
        launch.GetApplication().GetCommandRoad().PerformCommandWithID(1785);
        SCGalleyTextView* made = nullptr;
        (void)Await([&] {
            for (SCGalleyTextView* view : ScriptViews())
                if (!before.count(view))
                    made = view;
            return made != nullptr;
        });
        if (made) {
            QWidget* window = made->window();
            window->resize(1200, 800);
            (void)QTest::qWaitForWindowExposed(window);
            auto* box = new SCOnboardingTutorialViewController(*window, *made, 1);
            box->ShowAtStart();
            QApplication::processEvents();
            Save(*window, "Tutorial Script");
        } else {
            status = 4;
        }
        SCDocumentController& documents = launch.GetApp().GetDocumentController();
        while (SCNSDocument* front = documents.GetFrontDocument())
            documents.CloseWithoutSaving(*front);
        launch.RequestQuit();
    });
    poll->start(20);
    QTimer::singleShot(120000, [] { QCoreApplication::exit(99); });
    launch.Exec();
    return gStatus != 0 ? gStatus : status;
}
