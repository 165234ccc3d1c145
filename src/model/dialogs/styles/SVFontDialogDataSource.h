#pragma once

#include "model/dialogs/styles/SVFontDialogItem.h"
#include "model/dialogs/styles/SVFontDialogTargets.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/undo/SVGalleyUndo.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stack>

class SVDocument;
class SVElement;
class SVGalleyText;
class SVTextDisplay;

// The model of the font dialog: the rows for a document and a request (a row identifier and,
// for a request other than 1, 2 and all rows, the caller's format that the named row reads and
// writes), built once on the first read, and the apply of the rows the writer changed.
//
// Apply writes the caller's format alone for a bound request, recording nothing. Otherwise it
// records the change for undo: the selected text of a text other than the document's is one step
// of that text; every other changed row (and the selected text of the document's own text) is one
// step of the document's text, which restores every target on Undo and applies the change again on
// Redo. The steps find their targets again when they run, so a target that has gone is left alone.
class SVFontDialogDataSource {
public:
    // A request other than 1, 2 and all rows without the caller's format would bind its row to
    // nothing: std::invalid_argument. The focused display is the display manager's.
    SVFontDialogDataSource(SVDocument* document, std::uint64_t request, SVFontDesc* requested);
    // The same with a focused display of the caller's choice (null for none).
    SVFontDialogDataSource(SVDocument* document, std::uint64_t request, SVFontDesc* requested,
                           SVTextDisplay* focused);
    SVFontDialogDataSource(const SVFontDialogDataSource&) = delete;
    SVFontDialogDataSource& operator=(const SVFontDialogDataSource&) = delete;
    virtual ~SVFontDialogDataSource();

    // The list the element rows read and write: the script's own; empty for another document.
    virtual SVElementList& GetElementList();
    // The features, then the elements.
    virtual void InitializeItems();
    // How an element row reaches its element of GetElementList again.
    virtual SVFontDialogTargets::ElementRef MakeElementRef(const SVElement& element);

    std::size_t GetItemCount();
    // std::runtime_error "Invalid index." past the rows.
    SVFontDialogItem& GetItem(std::size_t index);
    // The first row with the identifier; the row count when none has it.
    std::size_t IndexForIdentifier(std::uint64_t identifier);
    SVDocument* GetDocument() const { return mTargets.GetDocument(); }
    std::uint64_t GetIdentifier() const { return mRequest; }
    SVFontDesc* GetRequestedDesc() const { return mRequested; }

    // Applies the rows (they must have been built); the rows are reordered, the selected text last.
    void Apply();

protected:
    const SVFontDialogTargets& GetTargets() const { return mTargets; }

private:
    void EnsureItems();
    void ApplyUndoable();

    SVFontDialogItems mItems;
    SVFontDialogTargets mTargets;
    SVFontDesc* mRequested;
    std::uint64_t mRequest;
    SVTextDisplay* mFocused;
    bool mBuilt = false;
    SVElementList mNoElements;
};

namespace sv::_internal {

// The rows an undo step puts back, last applied first; each copy's pending format is the value
// its target is to take.
using SVFontDialogSavedRows = std::shared_ptr<std::stack<SVFontDialogItem>>;

struct SVFontDialogUndoState {
    SVFontDialogTargets document;
    SVFontDialogTargets::TextRef text;
    SVGenericRange<int> selection;
    SVFontDialogSavedRows rows;
};

// The step of a font change on one text: the text records the selected text's change in it as
// engine data, and its handler restores the other rows. Performing it makes its inverse, a step of
// the same kind, and runs the handler into it.
class SVUndoFontDialogObject : public SVGalleyUndo {
public:
    static constexpr int kKind = 3;
    static constexpr char kName[] = "Font";

    explicit SVUndoFontDialogObject(SVGalleyText& text);
    std::unique_ptr<SVUndoObject> Perform() override;
    std::string GetName() const override { return kName; }
    // The handler runs on Perform in place of the engine undo.
    void SetAction(const Action& action) override { mHandler = action; }
    bool IsEmpty() const override { return !mHandler && SVGalleyUndo::IsEmpty(); }

private:
    Action mHandler;
};

// Restores the rows of the state (the selected text by the performed step's engine data, the
// others through their setters), then arms the inverse step to put back what was there.
SVUndoObject::Action GetUndoHandler(SVFontDialogUndoState state);
using SVFontDialogRedoPreparer = std::function<void(SVFontDialogUndoState, SVUndoObject&, SVUndoObject&)>;
const SVFontDialogRedoPreparer& GetRedoPreparer();

} // namespace sv::_internal
