/*
 * Puts the Arcway board of a window's script into the window's strip and keeps the strip's height,
 * lane panel and commands in step with it. InitializeBoards looks the board up through window,
 * document and script and binds the base view to it. The observer reacts to notifications: a size
 * change passes the board's height to the window, and a finished opening rebinds the view when the
 * window's script is no longer the bound one. In the other direction, the window calls the hooks
 * and actions installed here, which reach the view through a weak pointer.
 */
#include "ui/boards/SCBoardCommandSupport.h"
#include "ui/boards/SCArcwayStripView.h"
#include "ui/boards/SCItemBoxPopovers.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/textcommands/SVDisplayBoardCmdHandler.h"
#include "model/textcommands/SVScriptCmdHandler.h"
#include "platform/documents/SCDocument.h"
#include "model/textpanes/SVView.h"
#include "ui/boards/SCPlotwallModel.h"
#include "ui/boards/arcway/SCArcwayPanel.h"
#include "ui/windows/split/SCPanelViews.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

// Observed without naming a subject, which is why Notify compares the window's script with the
// bound one before it resets anything.
constexpr char kStripDocumentOpened[] = "document has finished opening";

// Any gap on the way gives null: no window, no document, a document that is not an SVSPDocument,
// or one without a script.
SVScript* WindowScriptOf(const SCScriptWindowController* window)
{
    const SCDocument* document = window ? window->GetMacPagieDocument() : nullptr;
    auto* script = document ? dynamic_cast<SVSPDocument*>(document->GetDocument()) : nullptr;
    return script ? script->GetScript() : nullptr;
}

std::weak_ptr<SVDisplayBoard> StripArcwayOf(SVScript* script)
{
    if (!script)
        return {};
    return script->GetBoard(SCArcwayStripView::kArcwayBoardKind, 0);
}

} // namespace

class SCArcwayStripView::Observer : public SVObserver {
public:
    explicit Observer(SCArcwayStripView& view) : mView(view)
    {
        SVNotificationCenter::GetInstance().AddObserver(this, kStripDocumentOpened);
    }
    ~Observer() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    Observer(const Observer&) = delete;
    Observer& operator=(const Observer&) = delete;

    // Hears the script's size changes from now on (nothing without a script).
    void Follow(SVScript* script)
    {
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        // The former registration goes first, so that after a change of script the strip no longer
        // resizes for the old one.
        centre.RemoveObserver(this, kOutlineViewSizeChanged);
        if (script)
            centre.AddObserver(this, kOutlineViewSizeChanged, script->GetScriptSubject());
    }

    void Notify(const SVNotification& notification) override
    {
        const std::string name = notification.GetName();
        sv::boards::GuardedAction("SCArcwayStripView::Notify", [&] {
            if (name == kOutlineViewSizeChanged)
                mView.FollowStoredHeight();
            else if (name == kStripDocumentOpened && mView.GetWindowScript() != mView.GetBoundScript())
                mView.ResetBoardViews();
            return true;
        });
    }

private:
    SCArcwayStripView& mView;
};

// The base class is built before mWindow is set, so the board is looked up from the argument here.
// The lane panel and the observer must both exist before InitializeBoards, which uses them.
SCArcwayStripView::SCArcwayStripView(SCScriptWindowController& window)
    : SCBoardView(StripArcwayOf(WindowScriptOf(&window))), mWindow(&window),
      mLanePanel(new SCArcwayPanel(&window, this)), mObserver(std::make_unique<Observer>(*this))
{
    setObjectName(QStringLiteral("arcwayView"));
    connect(mLanePanel.data(), &SCArcwayPanel::layoutChanged, this, [this] { PlaceLanePanel(); });
    InitializeBoards();
    InstallWindowCommands();
}

// The observer holds a plain reference to the view, so it stops listening while the view is still
// whole.
SCArcwayStripView::~SCArcwayStripView()
{
    // The window's hooks hold the view weakly: they answer nothing from now on.
    mObserver.reset();
}

SCScriptWindowController* SCArcwayStripView::Window() const
{
    // Null once the window is gone, and also while it is being destroyed and its controller part
    // has already ended; callers test for it.
    return qobject_cast<SCScriptWindowController*>(mWindow.data());
}

SVScript* SCArcwayStripView::GetWindowScript() const { return WindowScriptOf(Window()); }

void SCArcwayStripView::InitializeBoards()
{
    mScript = GetWindowScript();
    const std::weak_ptr<SVDisplayBoard> arcway = StripArcwayOf(mScript);
    // setBoard drops the listener, the delegate and the editors, so a view already on this board
    // is left alone. This is the case when the constructor calls.
    if (board() != arcway.lock())
        setBoard(arcway);
    // Must come after setBoard: binding a board allows the first responder again.
    setAllowsFirstResponder(false);
    setFocusPolicy(Qt::NoFocus);
    viewport()->setFocusPolicy(Qt::NoFocus);
    mObserver->Follow(mScript);
    if (mLanePanel)
        mLanePanel->initWithBoard(board());
    PlaceLanePanel();
    updateGeometry();
}

SCArcwayPanel* SCArcwayStripView::GetLanePanel() const { return mLanePanel.data(); }

// The panel starts above the viewport by the scrolled distance. With the viewport at y 0, 120 high
// and scrolled down by 30, it is placed at y -30 with height 150: its rows stay level with the
// board and its bottom still meets the viewport's at 120.
void SCArcwayStripView::PlaceLanePanel()
{
    if (!mLanePanel)
        return;
    const int width = board() ? mLanePanel->panelWidth() : 0;
    // The margins move the viewport, so they are set before its geometry is read.
    setViewportMargins(width, 0, 0, 0);
    const QRect shown = viewport()->geometry();
    const int top = static_cast<int>(std::lround(shownOrigin().y()));
    mLanePanel->setGeometry(0, shown.top() - top, width, shown.height() + top);
    mLanePanel->setVisible(width > 0);
    mLanePanel->raise();
    mLanePanel->syncRows();
}

void SCArcwayStripView::resizeEvent(QResizeEvent* event)
{
    SCBoardView::resizeEvent(event);
    PlaceLanePanel();
}

void SCArcwayStripView::scrollContentsBy(int dx, int dy)
{
    // The base class settles the shown origin first, because PlaceLanePanel reads it. A purely
    // horizontal scroll leaves the lanes where they are.
    SCBoardView::scrollContentsBy(dx, dy);
    if (dy != 0)
        PlaceLanePanel();
}

void SCArcwayStripView::ResetBoardViews()
{
    revertView();
    InitializeBoards();
    // Comes after the binding, since the stored height is read from the board bound now.
    if (SCScriptWindowController* window = Window())
        window->SetArcwayStripHeight(GetStoredHeight());
}

int SCArcwayStripView::GetMinimumStripHeight() const
{
    const auto arcway = std::dynamic_pointer_cast<SVArcwayDisplayBoard>(board());
    // An Arcway that gives 0 or less still yields 1; a board of another type counts as no board.
    return arcway ? std::max(1, arcway->GetMinimumHeight()) : kMinimumHeight;
}

int SCArcwayStripView::GetStoredHeight() const
{
    const std::shared_ptr<SVDisplayBoard> arcway = board();
    const int stored = arcway ? arcway->GetDisplayArea().height : 0;
    // A stored height of 70 with a minimum of 90 gives 90; without a board the stored part is 0
    // and the minimum decides.
    return std::max(stored, GetMinimumStripHeight());
}

// Without a board the strip keeps the height it has, instead of falling to the minimum.
void SCArcwayStripView::FollowStoredHeight()
{
    SCScriptWindowController* window = Window();
    if (window && board())
        window->SetArcwayStripHeight(GetStoredHeight());
}

QSize SCArcwayStripView::sizeHint() const { return {SCBoardView::sizeHint().width(), GetStoredHeight()}; }

QSize SCArcwayStripView::minimumSizeHint() const
{
    return {SCBoardView::minimumSizeHint().width(), GetMinimumStripHeight()};
}

bool SCArcwayStripView::UpdateWindowCommand(SVCommandUIObject& item) const
{
    const int id = item.GetCommandID();
    if (!item.GetImp())
        return false;
    SVHeldCommandItem held(item);
    SVCommandUIObjectImp* ui = &held;
    if (id >= kFirstZoomCommand && id <= kLastZoomCommand) {
        SVDisplayBoardCmdHandler(board()).UpdateArcwayZoomCommand(ui);
        return true;
    }
    if (id == kTargetScriptLengthCommand) {
        SVScriptCmdHandler(GetWindowScript()).UpdateTargetScriptLengthCommand(ui);
        return true;
    }
    if (id == kSendArcwayToScriptCommand || id == kRefreshOutlineCommand) {
        item.SetEnabled(true);
        return true;
    }
    return false;
}

void SCArcwayStripView::InstallWindowCommands()
{
    SCScriptWindowController* window = Window();
    if (!window)
        return;
    // The window may keep these functions longer than the view lives. Each holds its own QPointer,
    // so after the view's end the height is 0 and every command answers false.
    const QPointer<SCArcwayStripView> self(this);
    window->SetArcwayStripHooks({[self] { return self ? self->GetMinimumStripHeight() : 0; },
                                  [self](SVCommandUIObject& item) {
                                      return self && sv::boards::GuardedAction("SCArcwayStripView::UpdateCommand",
                                                             [&] { return self->UpdateWindowCommand(item); });
                                  }});
    const auto send = [self] {
        return self && sv::boards::GuardedAction("sendArcwayToScript", [&] {
                   SVDisplayBoardCmdHandler(self->board()).SendArcwayToScript();
                   return true;
               });
    };
    window->AddAction("changeZoomArcwayLevel", [self](SVCommandUIObject& sender) {
        return self && sv::boards::GuardedAction("changeZoomArcwayLevel", [&] {
                   SVDisplayBoardCmdHandler(self->board()).ChangeArcwayZoom(sender.GetCommandID());
                   return true;
               });
    });
    window->AddAction("targetScriptLength", [self](SVCommandUIObject&) {
        return self && sv::boards::GuardedAction("targetScriptLength", [&] {
                   SVScriptCmdHandler(self->GetWindowScript()).TargetScriptLength();
                   return true;
               });
    });
    window->AddAction("sendArcwayToScript", [send](SVCommandUIObject&) { return send(); });
    window->AddAction("performSendRefreshOutline", [send](SVCommandUIObject& sender) {
        // Both command ids share this action, but only 52001 sends; 52002 answers false without
        // touching the board.
        return sender.GetCommandID() == kSendArcwayToScriptCommand && send();
    });
}

namespace sv::ui {

void InstallBoardViews()
{
    SCScriptWindowController::SetArcwayStripMaker(
        [](SCScriptWindowController& window) -> QWidget* { return new SCArcwayStripView(window); });
    InstallPlotwallPanel();
    InstallItemBoxPopovers();
}

// Takes back what InstallBoardViews registered. When no SCPanelViews exists, the Plotwall maker is
// not touched.
void ReleaseBoardViews()
{
    SCScriptWindowController::SetArcwayStripMaker(nullptr);
    ReleaseItemBoxPopovers();
    if (SCPanelViews* views = SCPanelViews::GetExisting())
        views->SetMaker(SVView::kPlotwallPanel, nullptr);
}

} // namespace sv::ui
