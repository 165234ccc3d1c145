/*
 * Collects the tag manager's reports as atoms and plays them back to take the changes back. Notify
 * fills the list while the step records. Perform drains it and hands back a second step filled
 * with the atoms' answers, so undo and redo run through the same code. Install registers the maker
 * that gives the script such a step for each tag action code.
 */
#include "model/tags/undo/SVTagsUndo.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagDisplayRefresher.h"

#include <array>

namespace {

constexpr std::array<const char*, 11> kStepNames = {
    "Add Tag Category", "Edit Tag Category", "Reorder Tag Category", "Delete Tag Category",
    "Import Categories From File", "Edit Tag", "Delete Tag", "Merge Tags", "Add Tag", "Tag All", "Tag Characters"};

} // namespace

SVTagsUndo::~SVTagsUndo() = default;

std::string SVTagsUndo::GetName() const
{
    // 1077 gives index 0 and 1087 gives 10; 1088, the nested step, gives 11, past the table, and
    // so has an empty name.
    const int index = GetActionID() - kFirstAction;
    if (index < 0 || index >= static_cast<int>(kStepNames.size()))
        return {};
    return kStepNames[static_cast<std::size_t>(index)];
}

void SVTagsUndo::Notify(int code, void* data)
{
    std::unique_ptr<SVTagUndoAtom> atom = SVTagUndoAtom::Make(GetScript(), code);
    if (!atom || !data)
        return;
    atom->Record(data);
    mAtoms.push_back(std::move(atom));
}

std::unique_ptr<SVUndoObject> SVTagsUndo::Perform()
{
    auto reverse = std::make_unique<SVTagsUndo>(GetActionID(), GetScript());
    // Reports A, B, C are undone as C, B, A and their answers are appended in that order, so
    // performing the reverse runs A, B, C again.
    while (!mAtoms.empty()) {
        std::unique_ptr<SVTagUndoAtom> atom = std::move(mAtoms.back());
        mAtoms.pop_back();
        if (std::unique_ptr<SVTagUndoAtom> undone = atom->Perform())
            reverse->mAtoms.push_back(std::move(undone));
    }
    if (SVSPText* text = GetScript().GetText())
        text->InvalidateView();
    SVTagDisplayRefresher::RefreshInstalled();
    return reverse;
}

void SVTagsUndo::Install(SVScript& script)
{
    for (int code = kFirstAction; code <= kNestedInTextAction; ++code)
        script.SetUndoMaker(code, [](SVScript& owner, int kind) -> std::unique_ptr<SVUndoObject> {
            return std::make_unique<SVTagsUndo>(kind, owner);
        });
}
