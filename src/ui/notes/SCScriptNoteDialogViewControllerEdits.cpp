#include "ui/notes/SCScriptNoteDialogViewController.h"

#include "core/text/colors/SVColorMenuMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/spelling/SVSpellCheckProcessor.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/commands/SCCommandValidation.h"
#include "platform/commands/SCMenuCommandUIObject.h"
#include "platform/commands/SCResponder.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/notes/SCScriptNoteDialogController.h"
#include "ui/notes/SCScriptNoteDialogViewControllerInternal.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWidget>

#include <memory>

using sv::ui::notepopover::AttributedTextOf;

namespace {

// Edit → Undo and Edit → Redo.
constexpr int kUndoCommand = 11;
constexpr int kRedoCommand = 28;

bool IsSpellingMark(const SVGalleyText& text, int at)
{
    const SVFontDesc desc = text.GetFontDesc(SVRangeSpec(at, at + 1));
    return desc.IsAdornmentStyleValid() && desc.GetAdornmentStyle() == SVSpellCheckProcessor::kMarked;
}

// The body without the marks the editor's as-you-type checker put on it (they are the editor's
// alone: the note neither stores nor compares them); null when it has none.
std::unique_ptr<SVGalleyText> WithoutSpellingMarks(const SVGalleyText& body)
{
    std::unique_ptr<SVGalleyText> clean;
    const int size = body.GetTextSize();
    for (int at = 0; at < size;) {
        if (!IsSpellingMark(body, at)) {
            ++at;
            continue;
        }
        int end = at + 1;
        while (end < size && IsSpellingMark(body, end))
            ++end;
        if (!clean)
            clean = std::make_unique<SVGalleyText>(body);
        clean->ApplyFontDescDirect(SVFontDesc::OnlyAdornmentStyle(SVSpellCheckProcessor::kClean), SVRangeSpec(at, end), false);
        at = end;
    }
    return clean;
}

} // namespace

// ---- the writer's edits ----

bool SCScriptNoteDialogViewController::FieldCanUndo(const QObject* field, bool redo) const
{
    if (field == mTitleField)
        return !mTitleField->isReadOnly() && (redo ? mTitleField->isRedoAvailable() : mTitleField->isUndoAvailable());
    if (field == mBodyView)
        return redo ? mBodyUndo.CanRedo() : mBodyUndo.CanUndo();
    return false;
}

void SCScriptNoteDialogViewController::RunScriptUndo(bool redo)
{
    SCGalleyTextView* view = mScriptView.data();
    QWidget* window = view ? view->window() : nullptr;
    SCCommandRoad* road =
        window ? sv::ui::menus::GetMenuBarRoad(window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
               : nullptr;
    QAction* item = road ? road->GetRegistry().Find(redo ? kRedoCommand : kUndoCommand) : nullptr;
    if (!item)
        return;
    // The fields' typing was handed over as they lost the focus: what they show now is the note.
    const std::string action = SCCommandRegistry::ActionName(item);
    SCResponder* target = road->GetTarget(action, view);
    SVCommandUIObject sender(std::make_shared<SCMenuCommandUIObject>(item));
    if (target && sv::platform::ValidateUserInterfaceItem(sender, *target))
        target->PerformAction(action, sender);
}

void SCScriptNoteDialogViewController::SaveTitle()
{
    const auto controller = Controller();
    // Only what the writer typed: a field that shows the note as the program set it (after an
    // undo, a redo, another writer's change) never writes it back.
    if (!controller || !mTitleField || mTitleField->isReadOnly() || !mTitleField->isModified())
        return;
    const std::string title = mTitleField->text().toStdString();
    if (!controller->GetNote() || title == controller->GetTitle())
        return;
    controller->SaveTitle(title);
    // Handed over, the typing is the script's undo step: the field keeps no history of its own
    // (setting its text clears it) and is no longer a title being typed.
    if (title == controller->GetTitle()) {
        const QSignalBlocker quiet(mTitleField);
        mTitleField->setText(QString::fromStdString(title));
    }
}

void SCScriptNoteDialogViewController::SaveBody()
{
    const auto controller = Controller();
    // Likewise only a body the writer edited here (the editor's own history holds the edits).
    if (!controller || !mBodyCopy || !mBodyView || !mBodyView->isEnabled() ||
        !(mBodyUndo.CanUndo() || mBodyUndo.CanRedo()))
        return;
    const std::unique_ptr<SVGalleyText> clean = WithoutSpellingMarks(*mBodyCopy);
    controller->SaveBody(clean ? *clean : *mBodyCopy);
    // The note's body is what was typed now (unless the note refused it). Handed over, the
    // typing is the script's undo step: the editor keeps no history of its own.
    if (const auto note = controller->GetNote(); note && note->GetBody()) {
        SVAttributedString saved = AttributedTextOf(*note->GetBody());
        if (!(saved == *mBodyShown))
            mBodyUndo.ClearUndoStacks();
        *mBodyShown = std::move(saved);
    }
}

template <class Step>
void SCScriptNoteDialogViewController::WhileChoosing(Step&& step)
{
    mChoosing = true;
    step();
    mChoosing = false;
    // A further dialog may have taken the popup down with it: it comes back while the note lives.
    const auto controller = Controller();
    if (mPopover && !mClosed && !mPopover->isVisible() && controller && controller->GetNote()) {
        Place();
        mPopover->show();
    }
}

void SCScriptNoteDialogViewController::ChangeType(int index)
{
    const auto controller = Controller();
    if (!controller || !mTypePopup)
        return;
    const std::string name = mTypePopup->itemText(index).toStdString();
    SaveBody();
    SaveTitle();
    WhileChoosing([&] { controller->ChangeType(name); });
}

void SCScriptNoteDialogViewController::ChangeColor(int index)
{
    const auto controller = Controller();
    const auto note = controller ? controller->GetNote() : nullptr;
    if (!note)
        return;
    const SVColor current = note->GetColor();
    const SVColor chosen = SVColorMenuMgr::GetPaletteColor(index);
    SaveBody();
    SaveTitle();
    if (chosen == current)
        return;
    if (chosen.IsValid()) {
        controller->ChangeColor(chosen);
    } else {
        // The custom entry: the colour dialog, from the note's colour.
        WhileChoosing([&] {
            const SVColorMenuMgrFactory::Holder& factory = SVColorMenuMgrFactory::GetInstance();
            const std::unique_ptr<SVColorMenuMgr> colors = factory ? factory->CreateColorMenuMgr() : nullptr;
            SVColor picked;
            if (colors && colors->GetCustomColorFromDialog(current, picked) && picked.IsValid())
                controller->ChangeColor(picked);
        });
        controller->SelectColor(note->GetColor());
    }
    RefreshDialogColors();
}

void SCScriptNoteDialogViewController::Delete()
{
    if (const auto controller = Controller())
        controller->HandleDelete(false);
}

void SCScriptNoteDialogViewController::Navigate(bool previous)
{
    const auto controller = Controller();
    if (!controller)
        return;
    QToolButton* pressed = previous ? mPrevButton : mNextButton;
    pressed->setEnabled(false);
    if (previous)
        controller->ShowPrevious();
    else
        controller->ShowNext();
    // The controller held here keeps this view controller: with no other note to go to, the
    // button comes back.
    pressed->setEnabled(true);
}
