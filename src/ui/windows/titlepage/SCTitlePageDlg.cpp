/*
 * Shows a document's title page text in a window of its own. The constructor builds the view,
 * starts observing and shows the window; from then on the text uses this window's undo manager and
 * reports its changes to it. Changes are passed on as the document's modified state, and undo or
 * selection changes refresh the undo actions. The text is shared and can outlive the window, so
 * the destructor takes these ties back before the view and the controller go.
 */
#include "ui/windows/titlepage/SCTitlePageDlg.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/interface/SVTextEvent.h"
#include "model/documents/SVGalleyDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/textpanes/SVTextDisplay.h"
#include "platform/documents/SCDocument.h"
#include "platform/undo/SCUndoManager.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRulerView.h"
#include "ui/windows/titlepage/SCTitlePageWindow.h"
#include "ui/windows/titlepage/SCTitlePageWindowController.h"
#include "ui/windows/views/SCRTView.h"

#include <QLayout>

#include <array>

namespace {

// One list for adding and removing, so that the destructor takes off exactly what the constructor
// put on.
constexpr std::array<const char*, 3> kObservedNames{SVGalleyTextNotifications::kTextChanged,
                                                    SVTextDisplay::kSelectionChanged, kUndoRedoChanged};

} // namespace

// The base is initialised before the members, so it gets its reference while the parameter still
// owns the controller. Moving the pointer into mController afterwards leaves the controller at the
// same address.
SCTitlePageDlg::SCTitlePageDlg(std::unique_ptr<SCTitlePageWindowController> controller, SCDocument& document,
                               std::shared_ptr<SVRTText> titlePage)
    : SCSinglePanelWindow(*controller, document), mTitlePage(std::move(titlePage)),
      mController(std::move(controller)) {
    mController->SetMacTitlePage(this);
    MakeView();
    if (SCScrivoraDocumentWindow* window = GetMainWindow())
        window->setWindowTitle(QString::fromUtf8(kTitlePrefix) + QString::fromStdString(document.GetDisplayName()));
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    for (const char* name : kObservedNames)
        center.AddObserver(this, name, mTitlePage.get());
    // Comes last, as it focuses the view that MakeView has set up.
    Show();
}

SCTitlePageDlg::~SCTitlePageDlg() {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    for (const char* name : kObservedNames)
        center.RemoveObserver(this, name);
    // Another owner may have set its own undo manager or listener on the text since, so each is
    // cleared only if it is still this window's. mUndoMgr is a member and must not stay in the
    // text after the window is gone.
    if (mTitlePage->GetUndoMgr() == &mUndoMgr)
        mTitlePage->SetOwnerUndoMgr(nullptr);
    if (mTitlePage->GetTextListener() == this)
        mTitlePage->SetTextListener(nullptr);
    Retire();
    UndoDecorations();
    // The view goes before the controller, because its view controller was given mController as a
    // plain pointer for the placards.
    SetView(nullptr);
    mController->SetMacTitlePage(nullptr);
    mController.reset();
}

void SCTitlePageDlg::MakeView() {
    auto viewController = std::make_unique<SCGalleyTextViewController>();
    viewController->SetRulerView(new SCRulerView());
    viewController->InitWithText(mTitlePage);
    if (QWidget* place = mController->GetTextView())
        place->layout()->addWidget(viewController->GetView());
    viewController->SetPlacardsHost(mController.get());
    // Taken before the unique_ptr is moved into the SCRTView; the object itself stays where it is,
    // so the reference holds for the last line.
    SCGalleyTextViewController& shown = *viewController;
    SetView(std::make_unique<SCRTView>(std::move(viewController)));
    mController->SetToDefaultFrame();
    shown.AdjustScrollers();
}

// The undo manager and the listener are set before the window appears, so that the first edit
// already finds them.
void SCTitlePageDlg::Show() {
    mTitlePage->SetOwnerUndoMgr(&mUndoMgr);
    mTitlePage->SetTextListener(this);
    Decorate();
    SCSinglePanelWindow::Show();
    if (SCGalleyTextView* view = GetGalleyTextView())
        view->setFocus(Qt::OtherFocusReason);
    SVNotificationCenter::GetInstance().PostNotification(kDocumentWindowActivated, this);
}

// Raises and focuses a window already set up by Show, without setting the text's ties or posting
// the activation again.
void SCTitlePageDlg::BringForward() {
    SCSinglePanelWindow::Show();
    if (SCGalleyTextView* view = GetGalleyTextView())
        view->setFocus(Qt::OtherFocusReason);
}

SVMultiPageText* SCTitlePageDlg::GetText() const { return mTitlePage.get(); }

std::shared_ptr<SVMultiPageText> SCTitlePageDlg::GetSharedText() const { return mTitlePage; }

SVTextInterface* SCTitlePageDlg::GetTextInterface() { return mTitlePage.get(); }

std::shared_ptr<SVTextInterface> SCTitlePageDlg::GetSharedTextInterface() { return mTitlePage; }

void SCTitlePageDlg::TextChanged(const SVTextEvent& event) {
    // The code is a set of bits: an event counts as an edit when the content bit is among them,
    // whatever else it carries.
    if ((event.GetCode() & SVTextEvent::kContentChanged) == 0)
        return;
    GetPlatformDocument().SetModified(true);
    SetDocumentEdited();
}

void SCTitlePageDlg::Notify(const SVNotification& notification) {
    if (notification.GetName() == SVGalleyTextNotifications::kTextChanged) {
        if (SVGalleyDocument* document = GetDocument())
            document->SetModified(true);
        return;
    }
    // Reached for the selection and undo notifications, which leave the document's modified state
    // alone.
    if (SCUndoManager* undo = mController->WindowWillReturnUndoManager())
        undo->UpdateActions();
}
