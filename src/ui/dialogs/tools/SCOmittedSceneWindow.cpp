/*
 * Shows a copy of an omitted scene's text in a window of its own and stores the edits in the
 * script again. Open takes over the scene object and fills mText, and the edits stay in that copy
 * until WriteBack puts them into mScene and hands it to the note manager. Close writes back and
 * then takes the window apart. When the user closes the window, closeEvent leads to the same path
 * through the host, after the event. Once set, mClosing stops activation, later close events and
 * display requests from acting on a window being taken down.
 */
#include "ui/dialogs/tools/SCOmittedSceneWindow.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/dialogs/SVOmittedSceneText.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/SVOmittedSceneHost.h"
#include "model/notes/dialogs/SVScriptNoteDialogsMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/SCDisplayMgr.h"
#include "ui/windows/SCWindowDecorators.h"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kMarkerGap = 20;

// Whether the script text still holds the object of the record (an omitted scene).
bool ScriptHolds(const SVSPText& text, const SVEmbeddedRef& scene) {
    const int size = text.GetTextSize();
    for (int offset = 0; offset < size; offset += 2) {
        const SVEmbeddedRef found = text.FindNextEmbeddedRef(offset, kEmbeddedOmittedScene);
        // Nothing found from this offset means nothing further on either, so the scan can end
        // early.
        if (!found.IsValid())
            return false;
        // Compares records and not the text, so edits made in the window do not affect the match.
        if (found.GetRecord() == scene.GetRecord())
            return true;
    }
    return false;
}

// The installed display manager when it is this platform's.
SCDisplayMgr* DisplayMgr() {
    return dynamic_cast<SCDisplayMgr*>(SVDisplayMgr::GetInstance().get());
}

} // namespace

SCOmittedSceneWindow::SCOmittedSceneWindow(SCOmittedSceneDecorator decorator)
    : QWidget(nullptr, Qt::Window), mDecorator(std::move(decorator)), mText(std::make_shared<SVGalleyText>(nullptr, 0, nullptr, true, true)),
      mView(new SCGalleyTextView(this))
{
    setObjectName("OmittedSceneDialog");
    setWindowTitle(QString::fromStdString(GetStringResourceText(kTitleString)));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mView);
}

// Takes the window apart as Close does but does not write back, so edits made since the last
// WriteBack are dropped unless Close ran first.
SCOmittedSceneWindow::~SCOmittedSceneWindow()
{
    LeaveFront();
    mClosing = true;
    mDecoration.reset();
    mView->CloseGalleyText();
}

SVTextDisplay* SCOmittedSceneWindow::GetProvidedTextDisplay() const
{
    // Null before Open has been given a scene and again once closing has begun, even though the
    // view itself still exists.
    return mScene && !mClosing ? mView->GetDisplayPane() : nullptr;
}

void SCOmittedSceneWindow::LeaveFront()
{
    if (SCDisplayMgr* display = DisplayMgr())
        display->ClearFrontTextWindow(this);
}

void SCOmittedSceneWindow::FitTextToView()
{
    constexpr int kInset = 4;
    const QRect area = mView->rect().adjusted(kInset, kInset, -kInset, -kInset);
    // The inset leaves 4 pixels on each side, so a 300 by 200 view gives a page at 4, 4 of 292 by
    // 192. The lower bound of 1 keeps the page from having a zero or negative size in a tiny view.
    const SVGenericRect<int> page(area.x(), area.y(), std::max(area.width(), 1), std::max(area.height(), 1));
    if (mText->GetPageRect() != page)
        mText->SetPageRect(page);
}

void SCOmittedSceneWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitTextToView();
}

SVGenericRect<int> SCOmittedSceneWindow::ChooseFrame(const SVGenericRect<int>& stored,
                                                     const SVGenericRect<int>& marker) const
{
    // With a marker at 100, 50 and no usable stored frame the result is 120, 50, 300 by 200. Open
    // then passes it to SetFrame, which uses just the size.
    if (stored.width <= 0 || stored.height <= 0 || IsFrameObscured(stored))
        return {marker.x + kMarkerGap, marker.y, kDefaultWidth, kDefaultHeight};
    return stored;
}

bool SCOmittedSceneWindow::IsFrameObscured(const SVGenericRect<int>& frame) const
{
    if (frame.width <= 0 || frame.height <= 0)
        return false;
    const QRect area(frame.x, frame.y, frame.width, frame.height);
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        // windowType() leaves out the extra window hints, so a tool window matches whatever other
        // flags it has.
        if (window == this || !window->isVisible() || window->windowType() != Qt::Tool)
            continue;
        // The title bar and borders count as part of the tool window. Touching is not overlapping:
        // a frame at x 100 with width 300 ends at 399 and does not meet a window that starts at
        // 400.
        if (window->frameGeometry().intersects(area))
            return true;
    }
    return false;
}

void SCOmittedSceneWindow::SetFrame(const SVGenericRect<int>& frame)
{
    resize(frame.width, frame.height);
    // On a screen area of 1920 by 1080 at the origin, the centre is 959, 539, so a 300 by 200
    // window goes to 809, 439. Without a screen only the size is applied.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - QPoint(frame.width / 2, frame.height / 2));
}

SVGenericRect<int> SCOmittedSceneWindow::GetFrame() const
{
    // geometry() leaves out the title bar and borders, as resize() does, so a size stored by
    // WriteBack comes back unchanged at the next opening.
    const QRect frame = geometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void SCOmittedSceneWindow::Open(std::weak_ptr<SVScriptNoteMgr> manager, std::unique_ptr<SVEmbeddedOmittedScene> scene,
                                const SVGenericRect<int>& at)
{
    mManager = std::move(manager);
    mScene = std::move(scene);
    // Without a scene nothing is shown, and WriteBack and GetProvidedTextDisplay see the null
    // mScene and do nothing.
    if (!mScene)
        return;
    SetFrame(ChooseFrame(mScene->GetWindowRect(), at));
    mText->CopyFrom(mScene->GetText());
    const std::shared_ptr<SVScriptNoteMgr> notes = mManager.lock();
    SVSPText* script = notes ? notes->GetScriptText() : nullptr;
    // Images count as shown when the manager or its script text is gone.
    sv::dialogs::PrepareOmittedSceneText(*mText, !script || script->AreImagesShown());
    mView->SetGalleyText(mText);
    FitTextToView();
    // Comes after SetGalleyText because the decoration is built over the view's pane and the
    // filled text.
    if (mDecorator && script && mView->GetDisplayPane())
        mDecoration = mDecorator(*mView->GetDisplayPane(), mText, *script);
    // The window is owned through a unique_ptr from the factory, so Qt must not delete it on close
    // as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    show();
    raise();
    activateWindow();
    mView->setFocus();
}

void SCOmittedSceneWindow::WriteBack()
{
    const std::shared_ptr<SVScriptNoteMgr> manager = mManager.lock();
    SVSPText* script = manager ? manager->GetScriptText() : nullptr;
    if (!mScene || !script)
        return;
    // Checked before anything is changed, so a scene that has left the script leaves both mScene
    // and the script as they were.
    if (!ScriptHolds(*script, *mScene)) {
        ShowAlert(tr("The omitted scene is no longer in the script: its edits cannot be kept.").toStdString(),
                  std::string(), 0);
        return;
    }
    // Text and frame go into the scene object first, because StoreOmittedScene is given that
    // object.
    mScene->SetText(*mText);
    mScene->SetWindowRect(GetFrame());
    manager->StoreOmittedScene(*mScene);
    SVNotificationCenter::GetInstance().PostNotification("Doc Modified", script);
}

bool SCOmittedSceneWindow::Close()
{
    // Has to come first, while the text is still attached to the view and the frame is that of the
    // shown window.
    WriteBack();
    LeaveFront();
    // Set before hide(), so that an activation change during the teardown cannot put this window
    // in front again.
    mClosing = true;
    mDecoration.reset();
    mView->CloseGalleyText();
    hide();
    return false;
}

void SCOmittedSceneWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // Close has already written back and detached the text, so there is nothing left to hand to
    // the host.
    if (mClosing)
        return;
    LeaveFront();
    // The host writes the scene back and deletes this window once the event has ended.
    const SCOmittedSceneWindow* self = this;
    // Runs from the event loop because the host deletes the window, which must not happen inside
    // its own event handler. The manager is held weakly, so a document closed meanwhile ends the
    // matter. The window pointer is only compared and never dereferenced, since the window may be
    // gone by then.
    QTimer::singleShot(0, qApp, [manager = mManager, self] {
        const std::shared_ptr<SVScriptNoteMgr> notes = manager.lock();
        if (!notes)
            return;
        SVOmittedSceneHost& host = SVScriptNoteDialogsMgr::For(*notes).GetOmittedScenes();
        if (host.GetOmittedSceneWindow() == self)
            host.CloseOmittedSceneWindow();
    });
}

void SCOmittedSceneWindow::changeEvent(QEvent* event)
{
    // The caret is at the start of the scene each time the window becomes active, and the
    // window comes in front of the script's.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mText && !mClosing) {
        mText->SetSelection(SVRangeSpec(0, 0), true);
        if (SCDisplayMgr* display = DisplayMgr())
            display->SetFrontTextWindow(this);
    }
    QWidget::changeEvent(event);
}

std::unique_ptr<SVOmittedSceneWindow> SCOmittedSceneWindowFactory::CreateOmittedSceneWindow()
{
    return std::make_unique<SCOmittedSceneWindow>(mDecorator);
}

void sv::ui::InstallOmittedSceneWindowFactory(SCOmittedSceneDecorator decorator)
{
    // The creator keeps its own copy of the decorator to build later factories, while the next
    // call installs one at once.
    SVOmittedSceneWindowFactory::SetCreator(
        [decorator] { return std::make_unique<SCOmittedSceneWindowFactory>(decorator); });
    SVOmittedSceneWindowFactory::GetInstance(std::make_unique<SCOmittedSceneWindowFactory>(decorator));
}
