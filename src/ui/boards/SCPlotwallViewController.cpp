/*
 * Routes the commands that reach the Plotwall panel and keeps the status-bar controls in step with
 * the board's zoom. Actions registered in AddActions lead to Perform and PerformCommand, which
 * pick the split view, a command object or the board as target; UpdateCommand makes the matching
 * choice for validation. The board is held weakly and locked afresh for each use, so its loss ends
 * as an exception or a plain fallback. Zoom changes from PerformCommand or the slider finish in
 * RefreshWindowPlacards, which hands this controller to the window controller.
 */
#include "ui/boards/SCBoardCommandSupport.h"
#include "ui/boards/SCPlotwallViewController.h"

#include "core/services/app/SVUsageEvents.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/commands/SVAlignToGridCommand.h"
#include "model/boards/commands/SVArrangeItemsCommand.h"
#include "model/boards/commands/SVBoardZoomTable.h"
#include "model/boards/commands/SVConnectorColorCommand.h"
#include "model/boards/commands/SVInsertBeatCommand.h"
#include "model/script/SVScript.h"
#include "platform/commands/SCControlledView.h"
#include "ui/boards/SCPlotwallView.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/split/SCSPSplitView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string_view>

namespace {

// These texts go to LockBoard, which throws them once the board has gone. Callers that pass null
// instead get an empty pointer and return false quietly.
constexpr char kNoBoardToggle[] = "Cannot toggle grid::Board does not exist!";
constexpr char kNoBoardConnect[] = "Cannot Connect grid::Board does not exist!";
constexpr char kNoBoardInsert[] = "Cannot insert newbeat::Board does not exist!";
constexpr char kNoBoardSend[] = "Cannot send to script::Board does not exist!";
constexpr char kNoBoardUpdate[] = "Cannot update command - Board does not exist";

constexpr int kCut = 12;
constexpr int kCopy = 13;
constexpr int kPaste = 14;
constexpr int kClear = 15;
constexpr int kSelectAll = 16;
constexpr int kFind = 1400;
constexpr int kSendToScript = 1702;
constexpr int kNewBeat = 2800;
constexpr int kSnapToGrid = 2855;
constexpr int kAlignSelectionToGrid = 2856;
constexpr int kAlignAllToGrid = 2857;
constexpr int kCascade = 2858;
constexpr int kColumn = 2860;
constexpr int kRow = 2862;
constexpr int kInsertImage = 5013;
constexpr int kDisconnect = 50100;
// The connect ids form an inclusive range, 50110 to 50113, tested as such in PerformCommand; the
// disconnect id lies outside it and is tested separately.
constexpr int kFirstConnect = 50110;
constexpr int kLastConnect = 50113;
constexpr int kTextColor = 50061;
constexpr int kZoomIn = 13119;
constexpr int kZoomOut = 13120;

// The commands that put another panel type or view mode in the panel's place: the split view
// runs them.
constexpr std::array kPlotwallPanelCommands{7101, 7102, 7103, 1703, 1705, 50308, 50309};

// Shared by PerformCommand and UpdateCommand, so that a panel command is validated by the same
// split view that runs it.
bool IsPlotwallPanelCommand(int id) { return std::find(kPlotwallPanelCommands.begin(), kPlotwallPanelCommands.end(), id) != kPlotwallPanelCommands.end(); }

// The script's menu actions that stop at the Plotwall panel and do nothing there.
constexpr std::array kPlotwallInertActions{
    "saveAsPDF",          "printPreviewDialogue",   "printDocument",      "changeCardsAcross",
    "toggleScriptNotes",  "changeCharacterHighlight", "performSetFont",   "changeFont",
    "changeSize",         "changeStyle",            "changed",            "changeHighlight",
    "changeAlignment",    "changeSpacing",          "changeSpacingBefore", "changeLeading",
    "addNewScriptnote",   "label",                  "pageLayout",         "headerAndFooter",
    "editWatermark",      "editCuewise",            "editMacros",         "spellcheckDialog",
    "speechControl",      "changeReports",          "sceneReport",        "locationReport",
    "characterReport",    "castReport",             "scriptReport",       "scriptnoteReport",
    "statisticsReport",   "tagsReport",             "reformatDlg",        "formatAssistant",
    "scriptCompare",      "changeCollaboration",    "editActors",         "hostCollaboration",
    "joinCollaboration",  "paragraphNumberDialogue", "editSceneNumber",   "omitScene",
    "revisionsDialogue",  "revisionMode",           "markRevised",        "clearRevision",
    "lockPages",          "unlockAPages",           "unlockAllPages",     "relockPages",
    "adjustCurrentLockedPage", "editLockedPageNumber", "addLockedPage",   "unlockPage",
    "toggleTagMode",      "tagAllCharacters",
};

bool RunBoardCommand(SVCommandImp* command)
{
    // The shared pointer takes ownership of the raw command, so callers pass a fresh object from
    // new and must not delete or reuse it.
    return SVCommand(std::shared_ptr<SVCommandImp>(command)).Execute();
}

// The controller a status-bar control is set up for (the text view controllers mark theirs
// under the same property, so that a control serves one controller at a time).
constexpr char kPlacardControllerProperty[] = "scrivoraController";

// The property holds a QPointer, so an owner that has been destroyed reads as null, the same as a
// control that was never taken.
QObject* PlotwallPlacardOwner(const QObject& placard)
{
    return placard.property(kPlacardControllerProperty).value<QPointer<QObject>>().data();
}

void ReleasePlotwallPlacard(QObject& placard)
{
    // Cuts just the connections from this control to its owner; other listeners of the control
    // stay connected. A destroyed owner needs no such step, since Qt drops its connections with
    // it.
    if (QObject* owner = PlotwallPlacardOwner(placard))
        QObject::disconnect(&placard, nullptr, owner, nullptr);
    placard.setProperty(kPlacardControllerProperty, QVariant());
}

// Returns true only when the control changes hands. Callers do their one-time setup on true, which
// keeps repeated updates from connecting the same signal again and running a command twice.
bool TakePlotwallPlacard(QObject& placard, QObject* controller)
{
    if (PlotwallPlacardOwner(placard) == controller)
        return false;
    // The old owner must be disconnected before the property is overwritten, because the property
    // is the only record of who it was.
    ReleasePlotwallPlacard(placard);
    placard.setProperty(kPlacardControllerProperty, QVariant::fromValue(QPointer<QObject>(controller)));
    return true;
}

// Whether the input the application handles now came from the keyboard (a key or a shortcut)
// rather than from the pointer: the last input event it delivered decides.
class InputKindWatch : public QObject {
public:
    explicit InputKindWatch(QObject* parent) : QObject(parent)
    {
        // Filtering on the application object sees the events of all its widgets, not just those
        // of the panel.
        if (QCoreApplication* app = QCoreApplication::instance())
            app->installEventFilter(this);
    }
    ~InputKindWatch() override
    {
        // The application object may already be gone when the controller is destroyed late, hence
        // the check.
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }
    bool FromKeyboard() const { return mKeyboard; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key press followed by a click leaves the flag false, and a shortcut after that sets it
        // true again. Other event types, such as moves and timers, leave the last answer standing.
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::Shortcut:
            mKeyboard = true;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            mKeyboard = false;
            break;
        default:
            break;
        }
        // The watch only observes: the base filter returns false, so the event goes on to its
        // receiver.
        return QObject::eventFilter(watched, event);
    }

private:
    bool mKeyboard = false;
};

} // namespace

SCPlotwallViewController::SCPlotwallViewController(SVScript* script) : mScript(script)
{
    // The panel widget is made without a parent; whoever places it in a panel owns it from then
    // on. The controller keeps QPointers to it and to the board view, which turn null when the
    // widgets are deleted.
    auto* docView = new SCControlledView();
    docView->setObjectName(QStringLiteral("plotwallDocView"));
    auto* layout = new QVBoxLayout(docView);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without a script, or when the script returns no board, the weak pointer stays empty and the
    // view is still built, so GetView has a widget to return.
    if (script)
        mBoard = script->GetBoard(kPlotwallBoardKind, 0);
    auto* view = new SCPlotwallView(mBoard, docView);
    view->setObjectName(QStringLiteral("plotwallView"));
    layout->addWidget(view);
    // Focus given to the outer widget lands on the board view, which is the one that handles keys.
    docView->setFocusProxy(view);
    docView->SetViewController(this);
    mDocView = docView;
    mPlotwallView = view;
    // The watch is a child of the controller, so the plain pointer captured below lives as long as
    // the controller's own use of it.
    auto* watch = new InputKindWatch(this);
    mFromKeyboard = [watch] { return watch->FromKeyboard(); };
    AddActions();
}

SCPlotwallViewController::~SCPlotwallViewController()
{
    // The widget can outlive the controller, so its back pointer is cleared here to keep it from
    // reaching a deleted object.
    if (mDocView)
        mDocView->SetViewController(nullptr);
}

QWidget* SCPlotwallViewController::GetView() const { return mDocView.data(); }

// The returned pointer keeps the board alive while the caller holds it. A message means a missing
// board throws; null means the caller must check the result itself.
std::shared_ptr<SVDisplayBoard> SCPlotwallViewController::LockBoard(const char* message) const
{
    std::shared_ptr<SVDisplayBoard> board = mBoard.lock();
    if (!board && message)
        throw std::runtime_error(message);
    return board;
}

// Does nothing when the view has been deleted or declines the focus, so callers need no check of
// their own.
void SCPlotwallViewController::FocusBoardView() const
{
    if (mPlotwallView && mPlotwallView->allowsFirstResponder())
        mPlotwallView->makeSelfFirstResponder();
}

void SCPlotwallViewController::AddActions()
{
    // The handlers capture this, so they must not be called after the controller is destroyed.
    AddAction("performCommand", [this](SVCommandUIObject& sender) { return Perform(sender); });
    AddAction("changeZoomLevel", [this](SVCommandUIObject& sender) {
        return sv::boards::GuardedAction("changeZoomLevel", [&] {
            const std::shared_ptr<SVDisplayBoard> board = LockBoard(nullptr);
            return board && board->ExecuteCommand(sender.GetCommandID());
        });
    });
    // Returning true reports the action as handled, which is what stops it at this panel.
    for (const char* action : kPlotwallInertActions)
        AddAction(action, [](SVCommandUIObject&) { return true; });
}

bool SCPlotwallViewController::Perform(SVCommandUIObject& sender)
{
    // The id alone does not say which colour was picked; the item's title carries the palette
    // name, so this command is split off before only the id is passed on.
    if (sender.GetCommandID() == kTextColor)
        return SetConnectionColorNamed(sender.GetTitle());
    return PerformCommand(sender.GetCommandID());
}

SVColor SCPlotwallViewController::ConnectionColorNamed(const std::string& name)
{
    const SVColor colour = SVColorMenuMgr::GetColorForName(name);
    // The palette's "no colour" would leave a link without a colour to draw in, so black stands in
    // for it.
    return colour == SVColor::NoColor() ? SVColor::Black() : colour;
}

bool SCPlotwallViewController::SetConnectionColorNamed(const std::string& name)
{
    return sv::boards::GuardedAction("setColor", [&] {
        const std::shared_ptr<SVDisplayBoard> board = LockBoard(nullptr);
        return RunBoardCommand(new SVConnectorColorCommand(board.get(), ConnectionColorNamed(name)));
    });
}

bool SCPlotwallViewController::PerformCommand(int id)
{
    // The whole dispatch runs inside the guard, because LockBoard throws for a missing board in
    // several of the cases below.
    return sv::boards::GuardedAction("SCPlotwallViewController", [&]() -> bool {
        // Tested before any board is locked, so panel commands work even when the board has gone.
        if (IsPlotwallPanelCommand(id)) {
            // Walks up from the panel's parent and stops at the nearest split view, so with nested
            // splits the innermost one takes the command. Without one, or without a widget, the
            // result is false.
            for (QWidget* widget = mDocView ? mDocView->parentWidget() : nullptr; widget; widget = widget->parentWidget())
                if (auto* split = dynamic_cast<SCSPSplitView*>(widget)) {
                    split->ProcessSplitViewCommand(id);
                    return true;
                }
            return false;
        }
        // The board commands: the board must exist, and the board view takes the keys.
        const auto boardCommand = [&](const char* message, auto make) {
            // The local shared pointer must stay in scope through Execute, since the commands
            // receive only a raw board pointer.
            const std::shared_ptr<SVDisplayBoard> board = LockBoard(message);
            // Focus moves only after the lock has succeeded, so a missing board throws without
            // disturbing the focus.
            FocusBoardView();
            return RunBoardCommand(make(board.get()));
        };
        switch (id) {
        case kSnapToGrid:
            return boardCommand(kNoBoardToggle, [](SVDisplayBoard* b) { return new SVSnapToGridCommand(b); });
        // Both alignment ids make the same command, which is given the board but not the id.
        case kAlignSelectionToGrid:
        case kAlignAllToGrid:
            return boardCommand(kNoBoardToggle, [](SVDisplayBoard* b) { return new SVAlignToGridCommand(b); });
        case kCascade:
            return boardCommand(kNoBoardToggle, [](SVDisplayBoard* b) { return new SVCascadeItemsCommand(b, kCascade); });
        case kColumn:
            return boardCommand(kNoBoardToggle, [](SVDisplayBoard* b) { return new SVAlignAsColumnCommand(b, kColumn); });
        case kRow:
            return boardCommand(kNoBoardToggle, [](SVDisplayBoard* b) { return new SVAlignAsRowCommand(b, kRow); });
        case kNewBeat:
        case kInsertImage: {
            const bool done = boardCommand(kNoBoardInsert, [id](SVDisplayBoard* b) -> SVCommandImp* {
                if (id == kNewBeat)
                    return new SVInsertBeatCommand(b);
                return new SVInsertImageBeatCommand(b);
            });
            // Reached only if the board existed, since the lock above throws otherwise. Without a
            // watch function the event falls back to the menu one.
            TrackUsageEvent(mFromKeyboard && mFromKeyboard() ? kShortcutAddBeat : kInsertBeat);
            return done;
        }
        case kCut:
        case kCopy:
        case kClear:
        case kFind: {
            const std::shared_ptr<SVDisplayBoard> board = LockBoard(nullptr);
            // These go to the board without moving the focus, unlike paste and select all below.
            return board && board->ExecuteCommand(id);
        }
        case kPaste:
        case kSelectAll: {
            const std::shared_ptr<SVDisplayBoard> board = LockBoard(nullptr);
            if (!board)
                return false;
            const bool done = board->ExecuteCommand(id);
            // The focus moves after the command here, and does so even when the board refused it.
            FocusBoardView();
            return done;
        }
        case kSendToScript:
            // The lock can be used directly: with a message it either returns a board or throws.
            return LockBoard(kNoBoardSend)->ExecuteCommand(id);
        case kZoomIn:
        case kZoomOut: {
            const std::shared_ptr<SVDisplayBoard> board = LockBoard(nullptr);
            if (!board)
                return false;
            // The board is changed first, because the refresh reads the new level back from it.
            if (id == kZoomIn)
                board->ZoomIn();
            else
                board->ZoomOut();
            RefreshWindowPlacards();
            return true;
        }
        default:
            break;
        }
        // For example 50112 makes a connector command, while 50105 lies between the two tests and
        // goes on to the board below.
        if (id == kDisconnect || (id >= kFirstConnect && id <= kLastConnect))
            return boardCommand(kNoBoardConnect,
                                [id](SVDisplayBoard* b) { return new SVInsertConnectorCommand(b, id, nullptr); });
        // The zoom levels of the menus and the pop-up, and every other id the board knows.
        const std::shared_ptr<SVDisplayBoard> board = LockBoard(nullptr);
        if (!board || !board->ExecuteCommand(id))
            return false;
        // Only an accepted zoom id touches the status bar; other accepted ids return true straight
        // away.
        if (sv::boardzoom::IsZoomCommand(id))
            RefreshWindowPlacards();
        return true;
    });
}

void SCPlotwallViewController::UpdateCommand(SVCommandUIObject& item)
{
    sv::boards::GuardedAction("SCPlotwallViewController::UpdateCommand", [&] {
        // Same order as in PerformCommand: the split view is asked before the board, so a missing
        // board does not disable the panel items.
        if (IsPlotwallPanelCommand(item.GetCommandID())) {
            for (QWidget* widget = mDocView ? mDocView->parentWidget() : nullptr; widget; widget = widget->parentWidget())
                if (auto* split = dynamic_cast<SCSPSplitView*>(widget)) {
                    split->UpdateCommand(item);
                    return true;
                }
            return false;
        }
        // A missing board throws here, which ends the validation without touching the item.
        const std::shared_ptr<SVDisplayBoard> board = LockBoard(kNoBoardUpdate);
        if (!item.GetImp())
            return false;
        // The text colour items colour the links of the selection.
        if (item.GetCommandID() == kTextColor)
            return SVConnectorColorCommand(board.get(), ConnectionColorNamed(item.GetTitle())).Update(item);
        SVHeldCommandItem held(item);
        return board->UpdateCommand(&held);
    });
}

void SCPlotwallViewController::ChangeZoomFromSlider(int level)
{
    sv::boards::GuardedAction("changeZoomLevel", [&] {
        const std::shared_ptr<SVDisplayBoard> board = LockBoard(nullptr);
        if (!board)
            return false;
        // Clamped in the slider's own range: 2 becomes 5 and 412 becomes 300.
        board->SetZoomLevel(std::clamp(level, kMinimumZoom, kMaximumZoom));
        // The refresh can set the slider again from the board; UpdateZoomSlider blocks its signals
        // meanwhile, so this does not call itself in a loop.
        RefreshWindowPlacards();
        return true;
    });
}

void SCPlotwallViewController::RefreshWindowPlacards()
{
    // Each step can fail harmlessly: no widget, a window of another type or a next responder of
    // another type leaves the placards as they are.
    auto* window = mDocView ? dynamic_cast<SCScrivoraDocumentWindow*>(mDocView->window()) : nullptr;
    if (auto* controller = window ? dynamic_cast<SCScriptWindowController*>(window->GetNextResponder()) : nullptr)
        controller->UpdatePlacardsFrom(this);
}

// ---- status bar ----

void SCPlotwallViewController::UpdateZoomPlacard(QComboBox& popUp)
{
    const std::vector<SVZoomLevel>& levels = sv::boardzoom::GetZoomLevels();
    // The fixed entries and the connection are made only when the pop-up changes hands; later
    // calls just correct the shown level.
    if (TakePlotwallPlacard(popUp, this)) {
        popUp.setVisible(true);
        popUp.setEnabled(true);
        const QSignalBlocker blocker(popUp);
        popUp.clear();
        for (const SVZoomLevel& level : levels)
            popUp.addItem(QString::fromStdString(level.title), level.commandID);
        // The activated signal comes from the user's choice alone, not from setCurrentIndex. The
        // pop-up is captured as a QPointer because it belongs to the window.
        connect(&popUp, qOverload<int>(&QComboBox::activated), this, [this, pop = QPointer<QComboBox>(&popUp)](int index) {
            const int id = pop ? pop->itemData(index).toInt() : 0;
            // The temporary entry carries 0 as its data, so choosing it runs no command.
            if (id)
                PerformCommand(id);
        });
    }
    const QSignalBlocker blocker(popUp);
    // The temporary entry of an earlier level between the listed ones goes first.
    while (popUp.count() > static_cast<int>(levels.size()))
        popUp.removeItem(popUp.count() - 1);
    const std::shared_ptr<SVDisplayBoard> board = mBoard.lock();
    // The fraction is cut off for display, so 66.7 shows as "66%". Without a board the pop-up
    // shows 100%.
    const int level = board ? static_cast<int>(board->GetZoomLevel()) : 100;
    const QString title = QStringLiteral("%1%").arg(level);
    // The match is by title text. If no entry reads "73%", one is appended at the end, where the
    // trimming loop of the next update removes it.
    int index = popUp.findText(title);
    if (index < 0) {
        popUp.addItem(title, 0);
        index = popUp.count() - 1;
    }
    popUp.setCurrentIndex(index);
}

void SCPlotwallViewController::UpdateZoomSlider(QSlider& slider)
{
    if (TakePlotwallPlacard(slider, this)) {
        slider.setVisible(true);
        slider.setEnabled(true);
        // The range is set with signals blocked and before connecting, since narrowing it can move
        // the value, which would otherwise count as a zoom by the user.
        const QSignalBlocker blocker(slider);
        slider.setRange(kMinimumZoom, kMaximumZoom);
        connect(&slider, &QSlider::valueChanged, this, &SCPlotwallViewController::ChangeZoomFromSlider);
    }
    const std::shared_ptr<SVDisplayBoard> board = mBoard.lock();
    // Keeps setValue from reporting the board's own level back as a slider move.
    const QSignalBlocker blocker(slider);
    slider.setValue(board ? static_cast<int>(board->GetZoomLevel()) : 100);
}

void SCPlotwallViewController::UpdatePagePlacard(QPushButton& placard)
{
    // The Plotwall has no pages: the placard shows nothing and does nothing (whether it shows at
    // all is the writer's status-bar choice).
    ReleasePlotwallPlacard(placard);
    placard.setText(QString());
    placard.setEnabled(false);
    placard.setVisible(false);
}

void SCPlotwallViewController::UpdateDistractionFreeButton(QAbstractButton& button)
{
    const auto& modes = SVDisplayModeMgr::GetInstance();
    // Without a display mode manager the button shows as unchecked.
    button.setChecked(modes && modes->IsModeActive(SVDisplayMode::kDistractionFree));
}

// Night mode is left to others: the button keeps the state it already has.
void SCPlotwallViewController::UpdateNightModeButton(QAbstractButton&) {}

void SCPlotwallViewController::UpdateScenePlacard(QWidget& placard)
{
    placard.setVisible(false);
    // Drops the previous controller's connections, which hiding alone would leave in place.
    ReleasePlotwallPlacard(placard);
}

void SCPlotwallViewController::UpdateStatusText(QLabel& text) { text.setVisible(false); }
