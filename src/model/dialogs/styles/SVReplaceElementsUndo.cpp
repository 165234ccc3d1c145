#include "model/dialogs/styles/SVReplaceElementsUndo.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/documents/SVSPDocument.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <utility>

namespace {

// Puts a list back on the script, its styles into the text (space before in points, as the
// text keeps it).
void Restore(SVScript& script, const SVElementList& elements)
{
    script.GetElementList() = elements;
    script.GetElementList().RebuildStyleIndex();
    if (SVSPText* text = script.GetText())
        text->ApplyElements(script.GetElementList());
}

// The step that a performed replacement step gives: the text's inverse step and the list to put
// back after it; performed, it gives the same pair the other way round.
class SVElementsStateUndo : public SVUndoObject {
public:
    SVElementsStateUndo(std::unique_ptr<SVUndoObject> textStep, SVElementList elements, SVScript& script)
        : SVUndoObject(SVReplaceElementsUndo::kName), mTextStep(std::move(textStep)), mElements(std::move(elements)),
          mScript(script)
    {
    }

    std::unique_ptr<SVUndoObject> Perform() override
    {
        SVElementList now = mScript.GetElementList();
        std::unique_ptr<SVUndoObject> textInverse = mTextStep ? mTextStep->Perform() : nullptr;
        Restore(mScript, mElements);
        return std::make_unique<SVElementsStateUndo>(std::move(textInverse), std::move(now), mScript);
    }

    bool IsEmpty() const override { return false; }

private:
    std::unique_ptr<SVUndoObject> mTextStep;
    SVElementList mElements;
    SVScript& mScript;
};

} // namespace

SVReplaceElementsUndo::SVReplaceElementsUndo(SVSPText& text, SVScript& script)
    : SVScrivoraGalleyUndo(kKind, text), mScript(script), mBefore(script.GetElementList())
{
}

std::unique_ptr<SVUndoObject> SVReplaceElementsUndo::Perform()
{
    SVElementList now = mScript.GetElementList();
    std::unique_ptr<SVUndoObject> textInverse = SVScrivoraGalleyUndo::Perform();
    Restore(mScript, mBefore);
    return std::make_unique<SVElementsStateUndo>(std::move(textInverse), std::move(now), mScript);
}

bool SVReplaceElementsUndo::ReplaceElements(SVSPDocument& document, const SVElementList& elements)
{
    SVScript* script = document.GetScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return false;
    {
        const SVTextUpdateGuard batch(text, 0);
        std::unique_ptr<SVUndoObject> step = std::make_unique<SVReplaceElementsUndo>(*text, *script);
        const SVUndoRecordingScope scope(text, step);
        document.ReplaceElements(elements);
    }
    text->Refresh();
    document.SetModified(true);
    return true;
}
