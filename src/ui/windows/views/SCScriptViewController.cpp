/*
 * Adds script behaviour to the general text view controller: changing the current element, the
 * scene placard of the status bar, and the revision buttons. Element changes and the placard work
 * on this controller's own text, whereas the revision commands go to the front text display or
 * front document, whichever panel that belongs to. The placard button can pass between
 * controllers, so a property on it records the one it is wired to. Lookups that find no script,
 * text or document make the command do nothing.
 */
#include "ui/windows/views/SCScriptViewController.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/strings/SVStringLookup.h"
#include "model/app/SVScrivoraApp.h"
#include "model/commands/SVElementCommands.h"
#include "model/documents/SVSPDocument.h"
#include "model/find/SVFindCommand.h"
#include "model/find/SVFindDialog.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/SVSPHeaderDisplayObject.h"
#include "model/textpanes/SVTextDisplay.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "ui/menus/SCChangeElementMenuDelegate.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCScriptGalleyTextView.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>

namespace {

// Dynamic property on the placard button that holds the controller its click is connected to.
constexpr char kPlacardOwnerProperty[] = "scrivoraScenePlacard";
// The header field of a scene heading's number.
constexpr int kSceneNumberField = 3;

void RunRevisionFind(int commandID) {
    const auto& displays = SVDisplayMgr::GetInstance();
    SVTextDisplay* front = displays ? displays->GetFrontTextDisplay() : nullptr;
    // With no front display there is nothing to search, so the command is not even made.
    if (front)
        SVFindCommand::MakeRevisionCommand(commandID, *front).Execute();
}

SVSPDocument* FrontScriptDocument() {
    const auto& displays = SVDisplayMgr::GetInstance();
    // The cast gives null for a front document that is not a script, and the callers then do
    // nothing.
    return displays ? dynamic_cast<SVSPDocument*>(displays->GetFrontDocument()) : nullptr;
}

// The place of a menu item in its menu; -1 for any other sender.
int IndexInMenu(const SVCommandUIObject& sender) {
    // Only a sender backed by a menu item has a QAction; for a toolbar button, say, the cast fails
    // and the result is -1.
    const auto* item = dynamic_cast<const SCMenuCommandUIObject*>(sender.GetImp().get());
    QAction* action = item ? item->GetAction() : nullptr;
    if (!action)
        return -1;
    // An action can be attached to several widgets. The first menu among them decides, and the
    // index counts from 0 over all of its actions, separators included.
    for (QObject* shownIn : action->associatedObjects()) {
        if (const auto* menu = qobject_cast<const QMenu*>(shownIn))
            return static_cast<int>(menu->actions().indexOf(action));
    }
    return -1;
}

} // namespace

SCScriptViewController::SCScriptViewController(QWidget* parent)
    : SCGalleyTextViewController(new SCScriptGalleyTextView(), parent) {
    AddChangeElementAction();
}

SCScriptViewController::SCScriptViewController(SCGalleyTextView* textView, QWidget* parent)
    : SCGalleyTextViewController(textView, parent) {
    AddChangeElementAction();
}

// An item of a Change Element menu stands for the element at its place in the element list.
void SCScriptViewController::AddChangeElementAction() {
    // The menu must list the elements in the order of the element list with nothing in front of
    // them: the third item has index 2 and applies element 2. A sender outside a menu leaves the
    // action unhandled.
    AddAction(SCChangeElementMenuDelegate::kChangeElementAction, [this](SVCommandUIObject& sender) {
        const int index = IndexInMenu(sender);
        if (index < 0)
            return false;
        PerformChangeElement(index);
        return true;
    });
}

SVSPText* SCScriptViewController::GetScriptText() const { return dynamic_cast<SVSPText*>(GetGalleyText()); }

SVScript* SCScriptViewController::GetScript() const {
    SVSPText* text = GetScriptText();
    // Null both without a script text and when the text's script is of another class.
    return text ? dynamic_cast<SVScript*>(text->GetScript()) : nullptr;
}

// ---- the status bar ----

QString SCScriptViewController::ScenePlacardTitle() const {
    std::string scene;
    if (SVSPText* text = GetScriptText()) {
        // The header display object is created only for this lookup and freed at the end of the
        // block; the scene text is copied out before that.
        const std::unique_ptr<SVHeaderDisplayObject> header = text->CreateHeaderDisplay(kSceneNumberField);
        if (const auto* sceneHeader = dynamic_cast<const SVSPHeaderDisplayObject*>(header.get()))
            scene = sceneHeader->GetSceneText(text->GetVisibleFocusPosition());
    }
    // An empty scene covers three cases alike: no script text, no scene header, and a position
    // without a scene number. A scene "12" gives the prefix string followed by 12.
    if (scene.empty())
        return QString::fromStdString(GetStringResourceText(kNoScenePlacardString));
    return QString::fromStdString(GetStringResourceText(kScenePlacardPrefixString) + scene);
}

void SCScriptViewController::UpdateScenePlacard(QWidget& placard) {
    auto* button = qobject_cast<QAbstractButton*>(&placard);
    // The general controller handles a placard that is not a button, or a text that is not a
    // script.
    if (!button || !GetScriptText()) {
        SCGalleyTextViewController::UpdateScenePlacard(placard);
        return;
    }
    // The button is wired only when its recorded owner is another controller or none. Updates
    // repeated by the same controller just set the title, so clicked is not connected twice and
    // one click opens one dialog.
    if (button->property(kPlacardOwnerProperty).value<QObject*>() != this)
        InitializeScenePlacard(*button);
    button->setText(ScenePlacardTitle());
}

void SCScriptViewController::InitializeScenePlacard(QAbstractButton& button) {
    // If controller A owned the button and B now takes it, A's connections go first; otherwise a
    // click would run the command in both panels. A button without the property yields null, and
    // nothing is disconnected.
    if (QObject* previous = button.property(kPlacardOwnerProperty).value<QObject*>())
        disconnect(&button, nullptr, previous, nullptr);
    button.setProperty(kPlacardOwnerProperty, QVariant::fromValue<QObject*>(this));
    button.setVisible(true);
    button.setEnabled(true);
    connect(&button, &QAbstractButton::clicked, this, &SCScriptViewController::PerformGotoSceneCommand);
}

void SCScriptViewController::UpdateStatusText(QLabel& text) { text.setVisible(true); }

// ---- commands ----

void SCScriptViewController::PerformChangeElement(int elementIndex) {
    SVScript* script = GetScript();
    SCGalleyTextView* textView = GetTextView();
    // Both are needed: the script to change and the view that takes the focus. Everything is
    // checked before the focus or the display is touched.
    if (!script || !textView)
        return;
    SVChangeCurrentElementCommand command(script, elementIndex);
    // The focus returns to the text and the display is locked before the command runs, so the
    // change is made with this panel focused.
    textView->setFocus(Qt::OtherFocusReason);
    textView->LockDisplay();
    command.Execute();
}

// Focuses this panel before the dialog appears, so a click on the placard of an unfocused panel
// moves the focus there first. Without an application object or find dialog, only the focus
// changes.
void SCScriptViewController::PerformGotoSceneCommand() {
    if (SCGalleyTextView* textView = GetTextView())
        textView->setFocus(Qt::OtherFocusReason);
    const SVScrivoraApp* app = SVScrivoraApp::Get();
    if (SVFindDialog* dialog = app ? app->GetFindDialog() : nullptr)
        dialog->Show(SVFindDialog::kGotoScene);
}

void SCScriptViewController::NextRevision() { RunRevisionFind(SVFindCommand::kNextRevisionCommand); }

void SCScriptViewController::PreviousRevision() { RunRevisionFind(SVFindCommand::kPreviousRevisionCommand); }

// Marking and clearing act on the front script document, the other two search in the front text
// display. An unknown tag is ignored.
void SCScriptViewController::ToolbarRevisionButton(int tag) {
    switch (tag) {
    case kMarkRevisedButton:
        if (SVSPDocument* document = FrontScriptDocument())
            document->ProcessMarkRevised();
        break;
    case kClearRevisionButton:
        if (SVSPDocument* document = FrontScriptDocument())
            document->ProcessClearRevision();
        break;
    case kNextRevisionButton:
        NextRevision();
        break;
    case kPreviousRevisionButton:
        PreviousRevision();
        break;
    default:
        break;
    }
}

void SCScriptViewController::UpdateCommand(SVCommandUIObject& item) {
    // Only the Change Element item is decided here, and the base class validates the rest.
    if (item.GetCommandID() != kChangeElementCommand) {
        SCGalleyTextViewController::UpdateCommand(item);
        return;
    }
    const SVSPText* text = GetScriptText();
    // Enabled only for a script text that can be edited; a missing or read-only text disables the
    // item.
    item.SetEnabled(text && !text->IsReadOnly());
}
