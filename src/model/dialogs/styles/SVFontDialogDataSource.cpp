/*
 * Supplies the rows of a font dialog and carries their edits back to the targets. Rows are built
 * on first access by InitializeItems, which reaches the elements through virtual methods that a
 * derived source can replace. Apply either writes straight into the one description a caller asked
 * to edit, or records undo steps on the affected texts and then applies the changed rows. The undo
 * handler restores the saved rows and prepares the inverse step with the same handler, so undo and
 * redo run through the same code.
 */
#include "model/dialogs/styles/SVFontDialogDataSource.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SVTextDisplay.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

bool IsSelectedTextID(std::uint64_t id)
{
    return id == SVFontDialogItem::kSelectedTextOnlyID || id == SVFontDialogItem::kSelectedTextID;
}

// A bound request names a single row and edits the caller's description; the selected text and the
// all-rows request work on the document itself.
bool IsBoundRequest(std::uint64_t request)
{
    return !IsSelectedTextID(request) && request != SVFontDialogItem::kAllRowsRequest;
}

SVGalleyText* GalleyTextOf(SVTextDisplay* display)
{
    return display ? dynamic_cast<SVGalleyText*>(display->GetText()) : nullptr;
}

SVTextDisplay* DocumentDisplay(SVDocument* document)
{
    const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
    return displays && document ? displays->GetTextDisplayForDocument(document) : nullptr;
}

// A copy of the row whose pending format is what its target holds now.
SVFontDialogItem Saved(const SVFontDialogItem& row)
{
    // Pairs with the undo handler: once the target has changed, handing the copy's pending format
    // to its setter brings the old format back.
    SVFontDialogItem copy(row);
    copy.SetFontDesc(row.GetCurrentFontDesc());
    return copy;
}

SVGenericRange<int> SelectionOf(const SVGalleyText& text) { return text.GetRange(sv::textinterface::range::SELECTION); }

} // namespace

// The focused display is looked up once, here, and kept as a plain pointer; a later change of
// focus does not alter which text is treated as focused.
SVFontDialogDataSource::SVFontDialogDataSource(SVDocument* document, std::uint64_t request, SVFontDesc* requested)
    : SVFontDialogDataSource(document, request, requested, [] {
          const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance();
          return displays ? displays->GetFocusedTextDisplay() : nullptr;
      }())
{
}

SVFontDialogDataSource::SVFontDialogDataSource(SVDocument* document, std::uint64_t request, SVFontDesc* requested,
                                               SVTextDisplay* focused)
    : mTargets(document), mRequested(requested), mRequest(request), mFocused(focused)
{
    if (IsBoundRequest(request) && !requested)
        throw std::invalid_argument("A font dialog for one row needs the format that row edits.");
}

SVFontDialogDataSource::~SVFontDialogDataSource() = default;

SVElementList& SVFontDialogDataSource::GetElementList()
{
    SVScript* script = mTargets.GetScript();
    // Without a script an empty member list is returned, so callers get a valid reference either
    // way.
    return script ? script->GetElementList() : mNoElements;
}

void SVFontDialogDataSource::InitializeItems()
{
    sv::_internal::InitializeFeatures(mFocused, GetDocument(), mRequest, mRequested, mItems);
    sv::_internal::InitializeElements(nullptr, GetDocument(), mRequest, mRequested, mItems, *this);
}

SVFontDialogTargets::ElementRef SVFontDialogDataSource::MakeElementRef(const SVElement& element)
{
    return mTargets.MakeElementRef(element);
}

void SVFontDialogDataSource::EnsureItems()
{
    if (mBuilt)
        return;
    // Set before the rows are built, so that a call back into GetItemCount or GetItem during
    // InitializeItems does not start building again. The work is not done in the constructor
    // because a derived class's overrides would not be reached from there.
    mBuilt = true;
    InitializeItems();
}

std::size_t SVFontDialogDataSource::GetItemCount()
{
    EnsureItems();
    return mItems.size();
}

SVFontDialogItem& SVFontDialogDataSource::GetItem(std::size_t index)
{
    EnsureItems();
    if (index >= mItems.size())
        throw std::runtime_error("Invalid index.");
    return *mItems[index];
}

std::size_t SVFontDialogDataSource::IndexForIdentifier(std::uint64_t identifier)
{
    EnsureItems();
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i]->GetIdentifier() == identifier)
            return i;
    }
    // The row count stands for "not found"; GetItem throws when given it.
    return mItems.size();
}

void SVFontDialogDataSource::Apply()
{
    // Such rows end up in the caller's description, so no undo step is recorded; whoever asked for
    // the edit decides what to do with the result.
    if (IsBoundRequest(mRequest) && mRequested) {
        for (const std::unique_ptr<SVFontDialogItem>& row : mItems)
            row->Apply();
        return;
    }
    ApplyUndoable();
}

void SVFontDialogDataSource::ApplyUndoable()
{
    using namespace sv::_internal;
    // The selected text goes last, after every other target.
    const auto selected = std::find_if(mItems.begin(), mItems.end(),
                                       [](const auto& row) { return IsSelectedTextID(row->GetIdentifier()); });
    SVFontDialogItem* selectedRow = nullptr;
    if (selected != mItems.end()) {
        // Moves the found row to the end and keeps the order of the rest: A, S, B, C becomes A, B,
        // C, S. Indexes taken before Apply may therefore name other rows afterwards, while
        // selectedRow stays good because only the owning pointers move.
        std::rotate(selected, selected + 1, mItems.end());
        selectedRow = mItems.back().get();
    }
    SVDocument* document = GetDocument();
    if (!document)
        throw std::runtime_error("The document of the font dialog is gone.");

    SVTextDisplay* documentDisplay = DocumentDisplay(document);
    SVGalleyText* documentText = GalleyTextOf(documentDisplay);
    if (!documentText) {
        // Without a window the script's own text is the document's text.
        SVScript* script = mTargets.GetScript();
        documentText = script ? script->GetText() : nullptr;
    }
    SVGalleyText* focusedText = GalleyTextOf(mFocused);
    // True when the focused text is the document's text, or when there is neither. A document text
    // without a focused galley text gives false, and then only a row with kSelectedTextOnlyID
    // still counts as selected text below.
    bool sameText = focusedText ? focusedText == documentText : documentText == nullptr;
    bool selectedApplied = false;

    // The focus is in another text than the document's, so the selected-text row gets a step of
    // its own on that text, apart from the step for the remaining rows.
    if (focusedText && focusedText != documentText && selectedRow) {
        const SVDrawPrepGuard drawing(mFocused, true);
        std::unique_ptr<SVUndoObject> step = std::make_unique<SVUndoFontDialogObject>(*focusedText);
        const SVUndoRecordingScope scope(focusedText, step);
        auto rows = std::make_shared<std::stack<SVFontDialogItem>>();
        rows->push(Saved(*selectedRow));
        // The handler is set before Apply because it stores the selection and the saved format as
        // they are now; afterwards the old format could no longer be read from the target.
        focusedText->SetUndoAction(GetUndoHandler(
            {mTargets, SVFontDialogTargets::TextRef::To(*focusedText), SelectionOf(*focusedText), rows}));
        selectedRow->Apply();
        focusedText->InvalidateRange(sv::textinterface::range::SELECTION);
        selectedApplied = true;
        sameText = false;
    }

    if (!documentText)
        return;
    // A row counts when it is editable, changed, and (for the selected text) of this text and not
    // applied already by the focused text's step.
    const auto counts = [&](const SVFontDialogItem& row) {
        if (row.GetType() < SVFontDialogItemType::Editable || !row.IsModified())
            return false;
        if (IsSelectedTextID(row.GetIdentifier()))
            return !selectedApplied && (sameText || row.GetIdentifier() == SVFontDialogItem::kSelectedTextOnlyID);
        return true;
    };
    // The rows come off this stack in reverse, so changes applied as A, B, S are undone as S, B,
    // A. The redo stack is filled in that undo order and so gives A, B, S again.
    auto rows = std::make_shared<std::stack<SVFontDialogItem>>();
    for (const std::unique_ptr<SVFontDialogItem>& row : mItems) {
        if (row && counts(*row))
            rows->push(Saved(*row));
    }
    // Nothing to change: no step.
    if (rows->empty())
        return;
    const SVDrawPrepGuard drawing(documentDisplay, documentDisplay != nullptr);
    std::unique_ptr<SVUndoObject> step;
    // With the selected text in this same text the step is a SVUndoFontDialogObject, which the
    // handler can use for a text undo; otherwise a step with just the name is recorded.
    if (sameText)
        step = std::make_unique<SVUndoFontDialogObject>(*documentText);
    const std::optional<SVUndoRecordingScope> scope =
        sameText ? std::optional<SVUndoRecordingScope>(std::in_place, documentText, step)
                 : std::optional<SVUndoRecordingScope>(std::in_place, documentText,
                                                       std::string(SVUndoFontDialogObject::kName));
    // As above, the selection and the saved rows have to be taken before the loop below changes
    // the targets.
    documentText->SetUndoAction(GetUndoHandler(
        {mTargets, SVFontDialogTargets::TextRef::To(*documentText), SelectionOf(*documentText), rows}));
    for (const std::unique_ptr<SVFontDialogItem>& row : mItems) {
        if (row && counts(*row))
            row->Apply();
    }
}

namespace sv::_internal {

SVUndoFontDialogObject::SVUndoFontDialogObject(SVGalleyText& text) : SVGalleyUndo(kKind, text) {}

// Builds the inverse step first, then lets the handler fill it while undoing; without a handler
// the plain text undo does both. The returned object is what a redo performs.
std::unique_ptr<SVUndoObject> SVUndoFontDialogObject::Perform()
{
    SVGalleyText& text = RequireText();
    auto inverse = std::make_unique<SVUndoFontDialogObject>(text);
    if (mHandler)
        mHandler(*this, *inverse);
    else
        PerformTextUndo(*inverse);
    DidPerform(text);
    return inverse;
}

SVUndoObject::Action GetUndoHandler(SVFontDialogUndoState state)
{
    return [state = std::move(state)](SVUndoObject& performed, SVUndoObject& inverse) {
        // If the document or the text can no longer be found, nothing is restored and the inverse
        // gets no action.
        if (!state.document.GetDocument())
            return;
        SVGalleyText* text = state.text.Find();
        if (!text)
            return;
        // The selection from the time of the change comes back first, before the rows are restored
        // and before the selection for the redo is read further down.
        text->SetSelection(SVRangeSpec(state.selection.start, state.selection.end), false);
        auto again = std::make_shared<std::stack<SVFontDialogItem>>();
        // The saved rows are shared with every copy of the handler: restore from a copy of them, so
        // that the step can be performed again should the manager keep it.
        std::stack<SVFontDialogItem> saved = *state.rows;
        while (!saved.empty()) {
            const SVFontDialogItem& row = saved.top();
            // Has to come before the restore, since it records the format the target holds now,
            // which is what a redo must bring back.
            again->push(Saved(row));
            if (IsSelectedTextID(row.GetIdentifier())) {
                auto* from = dynamic_cast<SVGalleyUndo*>(&performed);
                auto* into = dynamic_cast<SVGalleyUndo*>(&inverse);
                // The selected text is restored by the step's own text undo, which also fills the
                // inverse; this needs both steps to be galley undos.
                if (from && into)
                    from->PerformTextUndo(*into);
            } else if (row.IsModified()) {
                row.CallSetter(row.GetPendingFontDesc());
            }
            saved.pop();
        }
        GetRedoPreparer()({state.document, state.text, SelectionOf(*text), again}, performed, inverse);
        if (SVTextDisplay* display = DocumentDisplay(state.document.GetDocument()))
            display->Refresh();
        else
            text->Refresh();
    };
}

// Gives the inverse step the same kind of handler with the new state, which closes the circle:
// performing that step prepares the next one in turn. The callable is created once, on first use.
const SVFontDialogRedoPreparer& GetRedoPreparer()
{
    static const SVFontDialogRedoPreparer preparer = [](SVFontDialogUndoState state, SVUndoObject&,
                                                        SVUndoObject& inverse) {
        inverse.SetAction(GetUndoHandler(std::move(state)));
    };
    return preparer;
}

} // namespace sv::_internal
