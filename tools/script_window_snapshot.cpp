// Runs the interactive program in process on the offscreen platform with a script, types a short
// scene into its script window as a writer would (key events) and writes a picture of the window
// (QWidget::grab) for a person to look at: `scripts/demo` runs it. Given a folder too, it then
// opens each window and dialog of the gallery below from the script window's menu bar, as a
// writer would, and writes a picture of each into the folder ("<name>.png"), closing it again;
// before them, the window's status bar alone ("status-bar.png"), a line with a misspelling with
// its wave ("Misspelling.png") and then selected ("Selection.png"); last, a note anchored on the
// scene's first word is opened in its popover ("note-popover.png"), the scene is omitted and
// opened in its own window ("Omitted Scene.png"), the window is split with the outline in its
// second panel ("Scene View.png") and then the index cards ("Index Cards.png"), a stopwatch
// the window shows its Arcway strip ("Arcway Strip.png") and the Plotwall beside the script
// ("Plotwall Panel.png"), a stopwatch
// sprint runs from the status bar ("Sprint Timer.png") and Writing Stats opens with its sheets
// ("Writing Statistics.png", "Productivity Splash.png", "Productivity Goals.png", "Export Writing
// Stats.png").
// The script's file is left as it was.
// Usage: scrivora_script_window_snapshot <script.svx> <picture.png> [<folder>]; exit 0 when every
// picture was written, 2 for wrong arguments, 4 when the script does not open into a window, 5
// when a picture cannot be written, 6 when a gallery item does not open its window.
#include "CollabSnapshot.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/spelling/SVSpellCheckProcessor.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/documents/SCNSDocument.h"
#include "support/SVShortScene.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCInteractiveLaunch.h"
#include "ui/launch/LaunchTestSupport.h"
#include "ui/dialogs/tools/SCOmittedSceneWindow.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogViewController.h"
#include "model/productivity/sprints/SVSprintMgr.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "model/productivity/tracking/SVProductivityMgrFactory.h"
#include "ui/productivity/SCProductivityDashboardController.h"
#include "ui/productivity/SCProductivityGoalsWindowController.h"
#include "ui/productivity/SCProductivitySheets.h"
#include "ui/productivity/SCProductivityWindowController.h"
#include "ui/productivity/SCSprintDialogViewController.h"
#include "ui/productivity/SCSprintTimerController.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/plotwall/SVBeatDisplayBoard.h"
#include "model/boards/SVListItem.h"
#include "model/windows/SVShowHideArcwayCommand.h"

#include <QAction>
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSplitter>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

// A menu item of the script window and the picture of what it opens.
struct GalleryItem {
    const char* menuTitle; // as shown once validated, without the mnemonic marks
    const char* picture;   // file name in the folder, without ".png"
    bool onMixedLine = false; // opened with the line of mixed styles selected
};

constexpr GalleryItem kGallery[] = {
    {"Find...", "Find Window"},
    {"Spelling...", "Spelling Panel"},
    {"Format Assistant...", "Format Assistant"},
    {"Page Layout...", "Page Layout"},
    {"Header and Footer...", "Header and Footer"},
    {"MORE and CONT'D...", "MORE and CONT'D"},
    {"Watermark...", "Watermark"},
    {"Print Preview...", "Print Preview"},
    {"Cast List...", "Cast List"},
    {"Highlight Characters...", "Highlight Characters"},
    {"Title Page", "Title Page Window"},
    {"Revisions...", "Revisions"},
    {"Scene Report...", "Scene Report"},
    {"Assign Voices…", "Assign Voices"},
    {"Speech Control…", "Speech Control"},
    {"Reformat...", "Reformat"},
    {"Names Database...", "Names Database"},
    {"Macros...", "Macros"},
    {"New from Template...", "New Document"},
    {"Save As...", "Save As"},
    {"Show Fonts...", "Fonts", true},
    {"Elements...", "Elements"},
    {"Paragraph Numbers...", "Paragraph Numbers"},
    {"Collaborate...", "Collaboration Session"},
};

SCScrivoraDocumentWindow* ScriptWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<SCScrivoraDocumentWindow*>(widget);
        if (window && window->isVisible() && window->findChild<SCGalleyTextView*>())
            return window;
    }
    return nullptr;
}

QString WithoutMnemonics(QString title) {
    return title.remove(QLatin1Char('&'));
}

QAction* FindMenuItem(const QList<QAction*>& actions, const QString& title) {
    for (QAction* action : actions) {
        if (QMenu* menu = action->menu()) {
            // Validates the menu's items as a writer's click on the menu would.
            Q_EMIT menu->aboutToShow();
            if (QAction* found = FindMenuItem(menu->actions(), title))
                return found;
            Q_EMIT menu->aboutToHide();
        } else if (!action->isSeparator() && WithoutMnemonics(action->text()) == title) {
            return action;
        }
    }
    return nullptr;
}

// The window the item opened: the modal one when there is one, else the newest window that was
// not up before.
QWidget* OpenedWindow(const std::vector<QWidget*>& before) {
    if (QWidget* modal = QApplication::activeModalWidget(); modal && std::find(before.begin(), before.end(), modal) == before.end())
        return modal;
    for (QWidget* window : VisibleWindows()) {
        if (std::find(before.begin(), before.end(), window) == before.end())
            return window;
    }
    return nullptr;
}

void CloseOpened(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
    QApplication::processEvents();
}

// Opens one gallery item from the window's menu bar, writes its picture and closes it. A dialog
// that runs its own loop is grabbed from inside that loop.
int OpenAndGrab(QWidget* window, const GalleryItem& item, const std::string& folder, SCAnsweringPresenter& presenter) {
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    QApplication::processEvents();
    auto* menuBar = window->findChild<QMenuBar*>();
    QAction* action = menuBar ? FindMenuItem(menuBar->actions(), QString::fromUtf8(item.menuTitle)) : nullptr;
    if (!action || !action->isEnabled()) {
        std::cerr << "no enabled menu item \"" << item.menuTitle << "\"\n";
        return 6;
    }
    auto* view = window->findChild<SCGalleyTextView*>();
    SVGalleyText* text = view ? view->GetGalleyText() : nullptr;
    if (item.onMixedLine && text) {
        // The last line, its first two words bold: the font dialog shows its style boxes mixed.
        const int end = text->GetTextSize();
        const int start = text->GetParagraphRange(std::max(end - 1, 0)).start;
        text->ApplyFontDesc(SVFontDesc::StylesOn(1), SVRangeSpec(start, start + 10), false);
        view->GetDisplayPane()->SetSelection(SVRangeSpec(start, end), true);
        QApplication::processEvents();
    }
    const std::vector<QWidget*> before = VisibleWindows();
    const std::string picture = folder + "/" + item.picture + ".png";
    int status = 6;
    bool grabbed = false;
    auto grab = [&] {
        if (grabbed)
            return;
        QWidget* opened = OpenedWindow(before);
        if (!opened)
            return;
        grabbed = true;
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        status = opened->grab().save(QString::fromStdString(picture), "PNG") ? 0 : 5;
        CloseOpened(opened);
    };
    // A dialog run modally comes to the presenter, which shows it for the grab and then ends it.
    presenter.answers.assign(1, [&](QDialog&) { grab(); });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, grab);
    poll.start(50);
    action->trigger();
    (void)Await([&] { return grabbed; });
    poll.stop();
    presenter.answers.clear();
    if (item.onMixedLine && view)
        view->GetDisplayPane()->SetSelection(SVRangeSpec(0), true);
    if (status == 6)
        std::cerr << "\"" << item.menuTitle << "\" opened no window\n";
    else if (status == 5)
        std::cerr << "cannot write " << picture << "\n";
    else
        std::cout << picture << " written\n";
    return status;
}

// Triggers the enabled menu item of the title; false when the window has none.
bool TriggerMenuItem(QWidget& window, const char* title) {
    auto* menuBar = window.findChild<QMenuBar*>();
    QAction* action = menuBar ? FindMenuItem(menuBar->actions(), QString::fromUtf8(title)) : nullptr;
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    return true;
}

// Splits the window side by side and shows the outline in its second panel, as a writer would
// from the View menu, writes the window's picture ("Scene View.png"), shows the index cards in
// that panel ("Index Cards.png") and makes it one panel again.
// Splits the window side by side and gives the second panel's script text the focus, so that the
// menu's panel commands act on it; false (said on the error stream) when the window does not split.
bool SplitWithSecondFocused(QWidget& window) {
    if (!TriggerMenuItem(window, "Split Side by Side")) {
        std::cerr << "no enabled menu item \"Split Side by Side\"\n";
        return false;
    }
    auto* splitter = window.findChild<QSplitter*>();
    if (!splitter || splitter->count() < 2) {
        std::cerr << "the window did not split\n";
        return false;
    }
    QWidget* second = splitter->widget(1);
    if (auto* text = second->findChild<SCGalleyTextView*>())
        second = text;
    second->setFocus();
    QApplication::processEvents();
    return true;
}

int GrabSceneView(QWidget& window, const std::string& folder) {
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    if (auto* text = window.findChild<SCGalleyTextView*>())
        text->setFocus();
    QApplication::processEvents();
    if (!SplitWithSecondFocused(window))
        return 6;
    if (!TriggerMenuItem(window, "Outline")) {
        std::cerr << "no enabled menu item \"Outline\"\n";
        return 6;
    }
    const std::string picture = folder + "/Scene View.png";
    bool written = window.grab().save(QString::fromStdString(picture), "PNG");
    // The same panel shows the index cards.
    const bool cards = TriggerMenuItem(window, "Index Cards: Summaries");
    const std::string cardsPicture = folder + "/Index Cards.png";
    if (cards)
        written = window.grab().save(QString::fromStdString(cardsPicture), "PNG") && written;
    TriggerMenuItem(window, "Not Split");
    if (!cards) {
        std::cerr << "no enabled menu item \"Index Cards: Summaries\"\n";
        return 6;
    }
    if (!written) {
        std::cerr << "cannot write " << picture << " or " << cardsPicture << "\n";
        return 5;
    }
    std::cout << picture << " written\n" << cardsPicture << " written\n";
    return 0;
}

int Save(QWidget& widget, const std::string& folder, const char* name);

// Gives the script's Plotwall a few beats, shows the Arcway strip and writes the window's picture
// ("Arcway Strip.png"), then splits the window side by side with the Plotwall in its second panel
// from the View menu ("Plotwall Panel.png") and makes it one panel again.
int GrabBoards(QWidget& window, const std::string& folder) {
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    SVScript* script = display ? display->GetFrontScript() : nullptr;
    const auto plotwall = script ? std::dynamic_pointer_cast<SVBeatDisplayBoard>(script->GetBoard(1, 0)) : nullptr;
    if (!plotwall) {
        std::cerr << "the script has no Plotwall\n";
        return 6;
    }
    const char* titles[] = {"The kettle", "Rain on the quay", "A letter", "The postmaster", "Eggs at the door",
                            "Sea wall"};
    for (int n = 0; n < 6; ++n) {
        const SVGenericRect<int> rect{40 + (n % 3) * 280, 40 + (n / 3) * 150, 240, 100};
        const SVUUID id = plotwall->CreateItemInRect(rect, SVItemType::Beat, SVUUID::Generate());
        if (const std::shared_ptr<SVListItem> item = plotwall->FindListItem(id))
            item->FindAttribute(sv::attributes::Title)->SetValue(std::string(titles[n]));
    }
    if (const auto& prefs = SVAppPrefs::GetInstance(); prefs && !prefs->GetShowArcway()) {
        prefs->SetShowArcway(true);
        SVNotificationCenter::GetInstance().PostNotification(SVShowHideArcwayCommand::kHidingOrShowingOutlineView);
    }
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    int status = Save(window, folder, "Arcway Strip");
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    if (!SplitWithSecondFocused(window))
        return 6;
    if (!TriggerMenuItem(window, "Plotwall")) {
        std::cerr << "no enabled menu item \"Plotwall\"\n";
        return 6;
    }
    status = std::max(status, Save(window, folder, "Plotwall Panel"));
    TriggerMenuItem(window, "Not Split");
    return status;
}

// Anchors a note on the first word of the view's script, opens its popover as a click on its flag
// does, writes its picture and closes it.
int GrabNotePopover(SCGalleyTextView& view, const std::string& folder) {
    auto* text = dynamic_cast<SVSPText*>(view.GetGalleyText());
    SVScriptNoteMgr* notes = text ? text->GetScriptNoteMgr().get() : nullptr;
    if (!notes)
        return 6;
    auto made = std::make_shared<SVScriptNote>();
    const SVScriptNote::Time now = SVScriptNote::Now();
    const int id = notes->RegisterScriptNote(made, {0, 4, false}, made->GetRefID(), "The kettle",
                                             SVColorMenuMgr::GetColorForID(SVColorMenuMgr::kDefaultID), "", SVWriter(),
                                             now, now, false, SVUUID::Nil());
    const std::shared_ptr<SVScriptNote> note = notes->GetScriptNote(id);
    if (!note || !note->GetBody())
        return 6;
    note->GetBody()->SetText("It should whistle before the line, not after.", sv::textinterface::range::DOCUMENT, false, false);
    SVScriptNoteDialogsMgr& dialogs = SVScriptNoteDialogsMgr::For(*notes);
    dialogs.ShowDialog(note, false, false);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    auto* dialog = dynamic_cast<SCScriptNoteDialogController*>(dialogs.GetCurrentDialog().get());
    if (!dialog || !dialog->IsShowing()) {
        std::cerr << "the note opened no popover\n";
        return 6;
    }
    const std::string picture = folder + "/note-popover.png";
    const bool written = dialog->GetViewController()->GetPopover()->grab().save(QString::fromStdString(picture), "PNG");
    dialog->Close(true, false);
    if (!written) {
        std::cerr << "cannot write " << picture << "\n";
        return 5;
    }
    std::cout << picture << " written\n";
    return 0;
}

// Omits the script's first scene, opens it by a double click on its marker in its window,
// writes the window's picture ("Omitted Scene.png") and closes it.
int GrabOmittedScene(QWidget& window, const std::string& folder) {
    // The first view of the window that shows the script.
    SVSPText* text = nullptr;
    SCGalleyTextView* shown = nullptr;
    for (SCGalleyTextView* view : window.findChildren<SCGalleyTextView*>())
        if (!text && (text = dynamic_cast<SVSPText*>(view->GetGalleyText())) != nullptr)
            shown = view;
    auto* script = text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr;
    if (!script) {
        std::cerr << "the view shows no script\n";
        return 6;
    }
    script->ForceBuildSceneList();
    if (script->GetSceneCount() == 0) {
        std::cerr << "the script has no scene to omit\n";
        return 6;
    }
    script->GetScene(0).Omit();
    int markerAt = 0;
    text->FindEmbeddedRef(markerAt, kEmbeddedOmittedScene);
    FocusScriptView(*shown);
    text->SetSelection(SVRangeSpec(0, 0), true);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    if (!DoubleClickObject(*shown, *text, markerAt)) {
        std::cerr << "the view draws no marker of the omitted scene\n";
        return 6;
    }
    SCOmittedSceneWindow* scene = nullptr;
    (void)Await([&] {
        for (QWidget* shown : VisibleWindows())
            if ((scene = dynamic_cast<SCOmittedSceneWindow*>(shown)) != nullptr)
                return true;
        return false;
    });
    if (!scene) {
        std::cerr << "the omitted scene opened no window\n";
        return 6;
    }
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const std::string picture = folder + "/Omitted Scene.png";
    const bool written = scene->grab().save(QString::fromStdString(picture), "PNG");
    scene->close();
    QApplication::processEvents();
    if (!written) {
        std::cerr << "cannot write " << picture << "\n";
        return 5;
    }
    std::cout << picture << " written\n";
    return 0;
}

// Writes the window once the check has marked the misspelt word of the line at the caret
// ("Misspelling.png"), then with that line selected by Shift+Home ("Selection.png").
int GrabMarkedAndSelected(QWidget& window, SCGalleyTextView& view, const std::string& folder) {
    SVGalleyText& text = *view.GetGalleyText();
    const int end = text.GetRange(sv::textinterface::range::SELECTION).start;
    const int word = end - static_cast<int>(std::string("whistels on the stove.").size());
    (void)Await([&] {
        const SVFontDesc mark = text.GetFontDesc(SVRangeSpec(word, word + 1));
        return mark.IsAdornmentStyleValid() && mark.GetAdornmentStyle() == SVSpellCheckProcessor::kMarked;
    });
    QApplication::processEvents();
    int status = 0;
    for (const char* name : {"Misspelling", "Selection"}) {
        if (std::string(name) == "Selection") {
            QTest::keyClick(&view, Qt::Key_Home, Qt::ShiftModifier);
            QApplication::processEvents();
        }
        const std::string picture = folder + "/" + name + ".png";
        if (window.grab().save(QString::fromStdString(picture), "PNG")) {
            std::cout << picture << " written\n";
        } else {
            std::cerr << "cannot write " << picture << "\n";
            status = 5;
        }
    }
    return status;
}

int GrabSprint(QWidget& window, const std::string& folder);
int GrabWritingStatistics(QWidget& window, const std::string& folder);
int Save(QWidget& widget, const std::string& folder, const char* name);

// Types the scene into the front script window and writes its picture, then the gallery's;
// answers the exit status.
int TypeAndGrab(const std::string& picture, const std::string& folder, SCAnsweringPresenter& presenter) {
    SCScrivoraDocumentWindow* window = ScriptWindow();
    auto* view = window ? window->findChild<SCGalleyTextView*>() : nullptr;
    if (!view) {
        std::cerr << "the script did not open into a window\n";
        return 4;
    }
    window->resize(1100, 820);
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    view->setFocus();
    QApplication::processEvents();
    sv::test::TypeShortScene(view);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    if (!window->grab().save(QString::fromStdString(picture), "PNG")) {
        std::cerr << "cannot write " << picture << "\n";
        return 5;
    }
    int status = 0;
    if (!folder.empty()) {
        // The status bar alone: page and scene placards, zoom, focus mode and the element hint.
        const std::string bar = folder + "/status-bar.png";
        if (!window->statusBar()->grab().save(QString::fromStdString(bar), "PNG")) {
            std::cerr << "cannot write " << bar << "\n";
            return 5;
        }
        std::cout << bar << " written\n";
        // A line with a misspelling for the Spelling panel to show, then back to the start.
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, QStringLiteral("The kettle whistels on the stove."));
        status = GrabMarkedAndSelected(*window, *view, folder);
        view->GetGalleyText()->SetSelection(SVRangeSpec(0), false);
        QApplication::processEvents();
        for (const GalleryItem& item : kGallery)
            status = std::max(status, OpenAndGrab(window, item, folder, presenter));
        status = std::max(status, GrabNotePopover(*view, folder));
        status = std::max(status, GrabOmittedScene(*window, folder));
        status = std::max(status, GrabSceneView(*window, folder));
        status = std::max(status, GrabBoards(*window, folder));
        status = std::max(status, GrabSprint(*window, folder));
        status = std::max(status, GrabWritingStatistics(*window, folder));
        status = std::max(status, GrabCollaboration([&](QWidget& widget, const char* name) { return Save(widget, folder, name); }));
    }
    return status;
}

// Writes the widget's picture into the folder as "<name>.png"; answers 0, or 5 when it cannot.
int Save(QWidget& widget, const std::string& folder, const char* name) {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const std::string picture = folder + "/" + name + ".png";
    if (!widget.grab().save(QString::fromStdString(picture), "PNG")) {
        std::cerr << "cannot write " << picture << "\n";
        return 5;
    }
    std::cout << picture << " written\n";
    return 0;
}

// Starts a stopwatch sprint from the status bar's sprint button and writes the dialog while it
// runs ("Sprint Timer.png"), then ends the sprint and closes the dialog.
int GrabSprint(QWidget& window, const std::string& folder) {
    auto* button = window.findChild<QAbstractButton*>(SCSprintTimerController::kButtonName);
    if (!button || !button->isEnabled()) {
        std::cerr << "no sprint button\n";
        return 6;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    auto controller = std::dynamic_pointer_cast<SCSprintTimerController>(SVSprintMgr::GetInstance().GetController());
    SCSprintDialogViewController* dialog = controller ? controller->GetDialog() : nullptr;
    if (!dialog) {
        std::cerr << "the sprint button opened no dialog\n";
        return 6;
    }
    QTest::mouseClick(dialog->GetTypeSwitch(), Qt::LeftButton, Qt::NoModifier, QPoint(6, dialog->GetTypeSwitch()->height() / 2));
    QTest::mouseClick(dialog->GetLeftButton(), Qt::LeftButton);
    const int status = Save(*dialog, folder, "Sprint Timer");
    QTest::mouseClick(dialog->GetRightButton(), Qt::LeftButton);
    dialog->hide();
    QApplication::processEvents();
    return status;
}

// Opens Writing Stats from the window's menu bar and writes the window ("Writing Statistics.png"),
// its first-use sheet ("Productivity Splash.png"), the goals sheet ("Productivity Goals.png") and
// the export sheet ("Export Writing Stats.png"), then closes them.
int GrabWritingStatistics(QWidget& window, const std::string& folder) {
    window.activateWindow();
    (void)QTest::qWaitForWindowActive(&window);
    auto* menuBar = window.findChild<QMenuBar*>();
    QAction* action = menuBar ? FindMenuItem(menuBar->actions(), QStringLiteral("Writing Stats")) : nullptr;
    if (!action || !action->isEnabled()) {
        std::cerr << "no enabled menu item \"Writing Stats\"\n";
        return 6;
    }
    action->trigger();
    const auto dashboard =
        std::dynamic_pointer_cast<SCProductivityDashboardController>(GetProductivityMgr().GetDashboardController());
    SCProductivityWindowController* stats = dashboard ? dashboard->GetWindowController() : nullptr;
    if (!stats || !stats->GetWindow()) {
        std::cerr << "\"Writing Stats\" opened no window\n";
        return 6;
    }
    (void)QTest::qWaitForWindowExposed(stats->GetWindow());
    if (!stats->GetSplashSheet())
        stats->ShowSplashPage();
    int status = 0;
    if (SCProductivitySplashWindowController* splash = stats->GetSplashSheet()) {
        status = std::max(status, Save(*splash, folder, "Productivity Splash"));
        QTest::mouseClick(splash->GetSetGoalsButton(), Qt::LeftButton);
    }
    if (SCProductivityGoalsWindowController* goals = stats->GetGoalsSheet()) {
        QTest::keyClicks(goals->GetPageGoalField(), "2");
        status = std::max(status, Save(*goals, folder, "Productivity Goals"));
        goals->OnOK();
    }
    QApplication::processEvents();
    status = std::max(status, Save(*stats->GetWindow(), folder, "Writing Statistics"));
    stats->OnGenerateReport();
    if (SCExportReportWindowController* report = stats->GetExportSheet()) {
        status = std::max(status, Save(*report, folder, "Export Writing Stats"));
        report->reject();
    }
    stats->GetWindow()->close();
    QApplication::processEvents();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: " << argv[0] << " <script.svx> <picture.png> [<folder>]\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string picture = argv[2];
    const std::string folder = argc == 4 ? argv[3] : "";
    std::vector<std::string> arguments{argv[0], argv[1]};
    std::vector<char*> launchArgv{arguments[0].data(), arguments[1].data(), nullptr};
    int launchArgc = 2;
    SCInteractiveLaunch launch(launchArgc, launchArgv.data());
    // No dialog waits on a person: one run modally is grabbed when the gallery opened it, else rejected.
    auto owned = std::make_unique<SCAnsweringPresenter>();
    SCAnsweringPresenter& presenter = *owned;
    SCModalPresenter::GetInstance(std::move(owned));
    int status = 4;
    // Queued after the launch's own end of launching, which opens the script.
    QTimer::singleShot(0, [&] {
        status = TypeAndGrab(picture, folder, presenter);
        // The typed scene is not kept: the documents close without saving, then the program quits.
        SCDocumentController& documents = launch.GetApp().GetDocumentController();
        while (SCNSDocument* front = documents.GetFrontDocument())
            documents.CloseWithoutSaving(*front);
        launch.RequestQuit();
    });
    launch.Exec();
    return status;
}
