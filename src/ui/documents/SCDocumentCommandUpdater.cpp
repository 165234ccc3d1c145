#include "ui/documents/SCDocumentCommandUpdater.h"

#include "core/services/commands/SVCommand.h"
#include "core/services/display/SVDisplayMgr.h"
#include "model/app/SVRevertCommand.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPCommandHndlr.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/dialogs/SVPageLayoutCommand.h"
#include "model/revisions/commands/SVTrackChangesCommands.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/commands/SVTagAllCharactersCommand.h"
#include "model/windows/SVSplitView.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/boards/SCPlotwallPdf.h"

#include <algorithm>
#include <array>

namespace {

enum class Rule {
    kNotHandled,
    kEnabled,
    kDisabled,
    kReadOnlyTest,     // enabled while the document may be changed
    kTextTest,         // enabled while the script text holds a character
    kRevert,           // the revert command's answer
    kUndoManager,      // the core undo manager's Undo or Redo
    kTagAllCharacters, // the tag-all-characters command's answer
    kLockedPages,      // enabled while the script has a locked page
    kNotSplit,         // enabled while the front split view is not split
    kPageLayout,       // the document's page layout command's answer
    kTrackChanges,     // the track-changes command's answer
    kPlotwall,         // enabled while the script has a Plotwall
};

struct Row {
    int first;
    int last;
    Rule script;
    Rule richText;
    // The row answers before the script document's command handler.
    bool beforeHandler = false;
};

using enum Rule;

// Sorted by id; ids of no row are left to the platform's rule.
constexpr std::array kRows{
    Row{7, 7, kRevert, kRevert},
    Row{9, 9, kNotHandled, kEnabled},
    Row{11, 11, kUndoManager, kUndoManager},
    Row{18, 18, kEnabled, kNotHandled},
    Row{28, 28, kUndoManager, kUndoManager},
    Row{416, 416, kEnabled, kDisabled},
    Row{1005, 1005, kEnabled, kEnabled},
    Row{1006, 1006, kNotHandled, kEnabled},
    Row{1007, 1007, kPlotwall, kDisabled},
    Row{1103, 1103, kEnabled, kDisabled},
    // Tracking on and off, next and previous are a script's; accept and reject ask their commands.
    Row{1104, 1104, kTrackChanges, kDisabled},
    Row{1105, 1108, kTrackChanges, kTrackChanges},
    Row{1109, 1111, kTrackChanges, kDisabled},
    Row{1201, 1201, kNotHandled, kDisabled},
    Row{1203, 1204, kNotHandled, kDisabled},
    Row{1205, 1205, kPageLayout, kPageLayout},
    Row{1301, 1301, kNotHandled, kReadOnlyTest},
    Row{1302, 1302, kNotHandled, kDisabled},
    Row{1304, 1304, kReadOnlyTest, kDisabled},
    Row{1306, 1306, kEnabled, kDisabled},
    Row{1308, 1308, kNotHandled, kDisabled},
    Row{1313, 1313, kReadOnlyTest, kReadOnlyTest},
    Row{1412, 1412, kNotHandled, kDisabled},
    Row{1414, 1414, kNotHandled, kDisabled},
    Row{1415, 1415, kTextTest, kDisabled},
    Row{1421, 1421, kNotHandled, kDisabled},
    Row{1423, 1423, kNotHandled, kDisabled},
    Row{1501, 1501, kEnabled, kDisabled},
    Row{1655, 1655, kEnabled, kNotHandled},
    Row{1661, 1661, kEnabled, kNotHandled},
    Row{2200, 2204, kNotHandled, kDisabled},
    Row{2207, 2207, kNotHandled, kDisabled},
    Row{2208, 2208, kTagAllCharacters, kDisabled},
    Row{2400, 2400, kNotHandled, kDisabled},
    Row{2402, 2402, kNotHandled, kDisabled},
    Row{2405, 2405, kNotHandled, kDisabled},
    Row{2450, 2451, kNotHandled, kDisabled},
    Row{2500, 2504, kNotHandled, kDisabled},
    Row{2505, 2506, kLockedPages, kDisabled},
    Row{2507, 2507, kNotHandled, kDisabled},
    Row{2600, 2605, kTextTest, kDisabled},
    Row{2607, 2609, kTextTest, kDisabled},
    Row{2700, 2701, kNotHandled, kDisabled},
    Row{2702, 2702, kEnabled, kDisabled},
    Row{2900, 2900, kNotHandled, kDisabled},
    // The menus' panel commands; the command handler knows 7500 as the collaboration session.
    Row{7500, 7501, kNotSplit, kNotHandled, true},
};

static_assert(std::is_sorted(kRows.begin(), kRows.end(), [](const Row& a, const Row& b) { return a.last < b.first; }));

const Row* FindRow(int id) {
    const auto found = std::lower_bound(kRows.begin(), kRows.end(), id, [](const Row& row, int at) { return row.last < at; });
    return found != kRows.end() && found->first <= id ? &*found : nullptr;
}

bool FrontSplitViewIsSplit() {
    const auto& displays = SVDisplayMgr::GetInstance();
    const SVSplitView* split = displays ? displays->GetFrontSplitView() : nullptr;
    return split && split->IsSplit();
}

// Applies the rule for the document (a script document when script is set); false when the rule
// leaves the item to the platform.
bool Apply(Rule rule, SVCommandUIObject& item, SVDocument* document, SVSPDocument* script) {
    switch (rule) {
    case kNotHandled:
        return false;
    case kEnabled:
    case kDisabled:
        item.SetEnabled(rule == kEnabled);
        return true;
    case kReadOnlyTest:
        item.SetEnabled(document && !document->IsReadOnly());
        return true;
    case kTextTest: {
        const std::shared_ptr<SVSPText> text = script ? script->GetScriptText() : nullptr;
        item.SetEnabled(text && text->GetTextSize() > 0);
        return true;
    }
    case kRevert:
        SVRevertCommand(document).Update(item);
        return true;
    case kUndoManager:
        if (!document || !document->UpdateCommandUI(item))
            item.SetEnabled(false);
        return true;
    case kTagAllCharacters:
        if (script)
            SVTagAllCharactersCommand(script->GetScript()).Update(item);
        else
            item.SetEnabled(false);
        return true;
    case kLockedPages:
        item.SetEnabled(script && script->CanEditLockedPageNumber());
        return true;
    case kNotSplit:
        item.SetEnabled(!FrontSplitViewIsSplit());
        return true;
    case kPageLayout: {
        // The command the document makes for the id: a script's also follows the collaboration.
        auto* paged = dynamic_cast<SVGalleyDocument*>(document);
        const SVCommand command = paged ? paged->CreateCommand(SVPageLayoutCommand::kCommandID) : SVCommand();
        if (!command.IsEmpty())
            command.Update(item);
        else
            SVPageLayoutCommand(document).Update(item);
        return true;
    }
    case kPlotwall:
        item.SetEnabled(sv::ui::HasPlotwall(script));
        return true;
    case kTrackChanges: {
        const std::unique_ptr<SVCommandImp> command =
            sv::trackchanges::MakeCommand(item.GetCommandID(), document, nullptr, nullptr);
        if (command)
            command->Update(item);
        else
            item.SetEnabled(false);
        return true;
    }
    }
    return false;
}

} // namespace

bool SCDocumentCommandUpdater::UpdateCommand(SVCommandUIObject& item) const {
    const SCDocument* platform = mDocument.GetSCDocument();
    SVDocument* core = platform ? platform->GetDocument() : nullptr;
    if (auto* script = dynamic_cast<SVSPDocument*>(core))
        return UpdateCommandSP(*script, item);
    return UpdateCommandRT(dynamic_cast<SVRTDocument*>(core), item);
}

bool SCDocumentCommandUpdater::UpdateCommandSP(SVSPDocument& document, SVCommandUIObject& item) {
    const Row* row = FindRow(item.GetCommandID());
    if (row && row->beforeHandler)
        return Apply(row->script, item, &document, &document);
    if (static_cast<SVSPCommandHndlr&>(document).UpdateCommand(item))
        return true;
    return row && Apply(row->script, item, &document, &document);
}

bool SCDocumentCommandUpdater::UpdateCommandRT(SVRTDocument* document, SVCommandUIObject& item) {
    const Row* row = FindRow(item.GetCommandID());
    return row && Apply(row->richText, item, document, nullptr);
}
