/*
 * Shows one script note in Qt widgets and turns the writer's edits into the save, insert and
 * delete calls of the pane model it derives from. The setters fill the widgets, and the widgets'
 * signals lead back to the Save methods. Filling must not look like editing, so the setters block
 * signals or the connections use signals that a change in code does not raise. The body is edited
 * in a separate copy with its own undo manager.
 */
#include "ui/navigator/panes/SCNavScriptNoteController.h"

#include "core/services/display/SVColorPicker.h"
#include "core/services/display/SVColorPickerFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/text/colors/SVColorMenuMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "platform/display/SCColorMenuMgr.h"
#include "ui/fields/SCNoteBodyEditor.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Saves the body when its editor loses the focus.
class BodyFocusWatch : public QObject {
public:
    BodyFocusWatch(QObject* parent, SVNavScriptNoteController& pane) : QObject(parent), mPane(pane) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut)
            mPane.SaveBody();
        return QObject::eventFilter(watched, event);
    }

private:
    SVNavScriptNoteController& mPane;
};

QToolButton* NoteButton(QWidget* parent, const char* text, const char* name)
{
    auto* button = new QToolButton(parent);
    button->setText(QString::fromUtf8(text));
    button->setObjectName(QString::fromUtf8(name));
    return button;
}

} // namespace

// Build comes before RefreshData and UpdateButtons because the setters and Enable methods
// dereference widgets that are null until it has run.
SCNavScriptNoteController::SCNavScriptNoteController()
    : mScriptNoteView(new QWidget), mBodyUndo(std::make_unique<SVUndoMgr>())
{
    AdoptTopLevel(mScriptNoteView);
    Build();
    RefreshData();
    UpdateButtons();
}

SCNavScriptNoteController::~SCNavScriptNoteController()
{
    // The controls go first: a field that loses the focus as it goes saves into this pane.
    delete mScriptNoteView;
    StopObserving();
    // GetBody shares the body copy, so it may outlive this pane, while the undo manager ends with
    // the pane; the copy has to let go of it here.
    if (mBodyCopy)
        mBodyCopy->SetOwnerUndoMgr(nullptr);
}

void SCNavScriptNoteController::Build()
{
    mScriptNoteView->setObjectName(QStringLiteral("ScriptNoteViewer"));
    mScriptNoteView->setAutoFillBackground(true);
    mNameField = new QLineEdit(mScriptNoteView);
    mNameField->setObjectName(QStringLiteral("nameTextField"));
    mNameField->setPlaceholderText(QStringLiteral("Title"));
    mColorPopup = new QComboBox(mScriptNoteView);
    mColorPopup->setObjectName(QStringLiteral("colorPopup"));
    SCColorMenuMgr::FillColorPopUp(mColorPopup);
    mTypePopup = new QComboBox(mScriptNoteView);
    mTypePopup->setObjectName(QStringLiteral("typePopup"));
    mBody = new SCNoteBodyEditor(mScriptNoteView);
    mBody->setObjectName(QStringLiteral("scriptNoteBody"));
    mBody->setMinimumHeight(60);
    // The watch is a child of the editor and is destroyed with it.
    mBody->installEventFilter(new BodyFocusWatch(mBody, *this));
    mInsertButton = NoteButton(mScriptNoteView, "Insert Note", "btn_insertScriptNote");
    mGeneralButton = NoteButton(mScriptNoteView, "General Note", "btn_generalScriptNote");
    mDeleteButton = NoteButton(mScriptNoteView, "Delete", "btn_deleteScriptNote");

    auto* header = new QHBoxLayout;
    header->addWidget(mNameField, 1);
    header->addWidget(mColorPopup);
    header->addWidget(mTypePopup);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(mInsertButton);
    buttons->addWidget(mGeneralButton);
    buttons->addStretch(1);
    buttons->addWidget(mDeleteButton);
    auto* column = new QVBoxLayout(mScriptNoteView);
    column->addLayout(header);
    column->addWidget(mBody, 1);
    column->addLayout(buttons);

    SVNotificationCenter* centre = &SVNotificationCenter::GetInstance();
    // textEdited comes with each change the writer types and not from setText, so SetName
    // announces no editing. The begin notification can be posted many times before one finish.
    QObject::connect(mNameField, &QLineEdit::textEdited, mScriptNoteView,
                     [centre] { centre->PostNotification(kTextBeginEditing); });
    QObject::connect(mNameField, &QLineEdit::editingFinished, mScriptNoteView, [this, centre] {
        centre->PostNotification(kTextFinishedEditing);
        SaveName();
    });
    // activated fires even when the writer picks the entry already shown, so choosing the custom
    // entry again asks for a colour again. Setting the index in code does not fire it.
    QObject::connect(mColorPopup, &QComboBox::activated, mScriptNoteView, [this](int index) { ChangeColor(index); });
    QObject::connect(mTypePopup, &QComboBox::activated, mScriptNoteView, [this] { ChangeType(); });
    QObject::connect(mInsertButton, &QToolButton::clicked, mScriptNoteView, [this] { InsertInScript(); });
    QObject::connect(mGeneralButton, &QToolButton::clicked, mScriptNoteView, [this] { InsertGeneral(); });
    QObject::connect(mDeleteButton, &QToolButton::clicked, mScriptNoteView, [this] { Delete(); });
}

void SCNavScriptNoteController::FocusFirstControl(QWidget*) { FocusBody(); }

void SCNavScriptNoteController::SetName(const std::string& name)
{
    mNameField->setText(QString::fromStdString(name));
}

std::string SCNavScriptNoteController::GetName() const { return mNameField->text().toStdString(); }

// An index outside the menu leaves the shown colour as it was: with 5 entries, 0 to 4 are taken
// and -1 or 5 is ignored.
void SCNavScriptNoteController::SetColorIndex(int index)
{
    const QSignalBlocker quiet(mColorPopup);
    if (index >= 0 && index < mColorPopup->count())
        mColorPopup->setCurrentIndex(index);
}

int SCNavScriptNoteController::GetColorIndex() const { return mColorPopup->currentIndex(); }

// The old copy leaves the undo manager and the stacks are cleared first, since their steps belong
// to the previous text and must not be applied to the new one. A null body gives an empty text, so
// mBodyCopy is not null after this call.
void SCNavScriptNoteController::SetBody(const SVGalleyText* body)
{
    if (mBodyCopy)
        mBodyCopy->SetOwnerUndoMgr(nullptr);
    mBodyUndo->ClearUndoStacks();
    mBodyCopy = body ? std::make_shared<SVGalleyText>(*body) : std::make_shared<SVGalleyText>();
    // Typing in the copy is undone within the editor; the note's own change is one step.
    mBodyCopy->SetOwnerUndoMgr(mBodyUndo.get());
    mBody->SetGalleyText(mBodyCopy);
}

void SCNavScriptNoteController::SetType(const std::string& type)
{
    const QSignalBlocker quiet(mTypePopup);
    // An unknown name makes findText return -1, which clears the selection; GetType then gives an
    // empty string.
    mTypePopup->setCurrentIndex(mTypePopup->findText(QString::fromStdString(type), Qt::MatchExactly));
}

std::string SCNavScriptNoteController::GetType() const
{
    return mTypePopup->currentIndex() >= 0 ? mTypePopup->currentText().toStdString() : std::string();
}

void SCNavScriptNoteController::EnableName(bool enabled) { mNameField->setEnabled(enabled); }
void SCNavScriptNoteController::EnableColor(bool enabled) { mColorPopup->setEnabled(enabled); }
void SCNavScriptNoteController::EnableType(bool enabled) { mTypePopup->setEnabled(enabled); }
void SCNavScriptNoteController::EnableInsert(bool enabled) { mInsertButton->setEnabled(enabled); }
void SCNavScriptNoteController::EnableGeneral(bool enabled) { mGeneralButton->setEnabled(enabled); }
void SCNavScriptNoteController::EnableDelete(bool enabled) { mDeleteButton->setEnabled(enabled); }

void SCNavScriptNoteController::EnableBody(bool enabled)
{
    if (enabled)
        mBody->EnableInteraction();
    else
        mBody->DisableInteraction();
    mBody->setEnabled(enabled);
}

void SCNavScriptNoteController::FocusBody()
{
    if (!mBody->isEnabled())
        return;
    if (QWidget* window = mScriptNoteView->window())
        window->activateWindow();
    mBody->setFocus(Qt::OtherFocusReason);
}

// Clearing loses the selected type, and the first entry added to the empty menu becomes the
// selected one, so the type has to be set again afterwards, as ChangeType does. The new-type entry
// comes last and is there even without a note manager.
void SCNavScriptNoteController::ReloadTypes()
{
    const QSignalBlocker quiet(mTypePopup);
    mTypePopup->clear();
    if (const ManagerPtr& manager = GetNoteMgr())
        for (const std::string& name : manager->GetTypeNameSet())
            mTypePopup->addItem(QString::fromStdString(name));
    mTypePopup->addItem(QString::fromUtf8(kNewType));
}

void SCNavScriptNoteController::ChangeColor(int index)
{
    if (SVColorMenuMgr::GetPaletteColor(index).IsValid()) {
        SaveColor();
        return;
    }
    // The custom entry: the writer picks any colour; cancelling leaves the note's colour.
    const NotePtr& note = GetCurrentNote();
    const SVColor current = note ? note->GetColor() : SVColor::NoColor();
    const auto& factory = SVColorPickerFactory::GetInstance();
    std::unique_ptr<SVColorPicker> picker = factory ? factory->NewColorPicker() : nullptr;
    // A missing factory or picker gives an invalid colour too and shares the path of a cancelled
    // choice, which moves the menu from the custom entry back to the note's colour.
    const SVColor picked = picker ? picker->PickColor(&current) : SVColor::InvalidColor();
    if (!picked.IsValid()) {
        SetColor(current);
        return;
    }
    SetColor(picked);
    SaveColor();
}

// SaveType has to run before ReloadTypes, which empties the menu holding the choice. The last step
// selects the type from the note itself and not from the entry that was clicked.
void SCNavScriptNoteController::ChangeType()
{
    SaveType();
    ReloadTypes();
    if (const NotePtr& note = GetCurrentNote())
        SetType(SVScriptNoteMgr::GetTypeNameOrDefault(note->GetType()));
}

// FocusBody ignores a disabled editor, so it comes last, once the refresh has brought the controls
// up to date. InsertGeneral leaves the focus where it is.
void SCNavScriptNoteController::InsertInScript()
{
    InsertNote(true);
    RefreshData();
    UpdateButtons();
    FocusBody();
}

void SCNavScriptNoteController::InsertGeneral()
{
    InsertNote(false);
    RefreshData();
    UpdateButtons();
}

void SCNavScriptNoteController::Delete()
{
    DeleteNote(0);
    UpdateButtons();
}
