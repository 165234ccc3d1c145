/*
 * Runs Find, Replace and Replace All for the find window and keeps its element rows and buttons
 * matched to what is in front. Each operation first has the rows copied into the script's
 * find-element set, then picks the walker of the pane in front, resets it, searches, and updates
 * the result line and the histories. The element choices live in the front script's text data and
 * reach the script walker as its list of excluded elements. Notifications drive the other
 * direction: they rebuild the rows, refresh the buttons or clear the label.
 */
#include "model/find/SVFindReplaceDialog.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/streams/objects/SVSet.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/find/SVDocFindReplace.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/textpanes/SVTextDisplay.h"

#include <cstdio>
#include <optional>

namespace {

// A name listed here needs a branch in Notify, and a name Notify tests arrives only if it is
// registered from this list.
constexpr const char* kFollowed[] = {"Active Document Changed", "Pane Activated", "switch panel type",
                                     "elements changed", "Show/Hide Outline in Script"};

SVDisplayMgr* DisplayManager()
{
    return SVDisplayMgr::GetInstance().get();
}

// False also without a display manager, which sends GetActiveWalker to the Plotwall walker.
bool FrontShowsTextPane()
{
    SVDisplayMgr* display = DisplayManager();
    return display && display->HasFrontTextDisplay();
}

// The script text a walker searches; null when it searches another kind of text.
SVSPText* ScriptTextOf(SVFindReplace& walker)
{
    if (auto* script = dynamic_cast<SVDocFindReplace*>(&walker))
        return script->GetScriptText();
    // A galley walker over a text of another kind gives null here, and ReplaceAll then leaves
    // without touching anything.
    if (auto* galley = dynamic_cast<SVGalleyFindReplace*>(&walker))
        return dynamic_cast<SVSPText*>(galley->GetText());
    return nullptr;
}

// The elements whose paragraphs the walker skips (none for a walker without an element filter).
SVFindReplaceCommon::ExcludedElements ExcludedBy(SVFindReplace& walker)
{
    SVFindReplaceCommon::ExcludedElements excluded;
    if (auto* script = dynamic_cast<SVDocFindReplace*>(&walker))
        excluded.insert(script->GetExcludedElements().begin(), script->GetExcludedElements().end());
    return excluded;
}

// Puts the walker's anchor range back to its unset value when the scope ends, also on a throw.
class AnchorRangeScope {
public:
    explicit AnchorRangeScope(SVFindReplace& walker) : mWalker(walker) {}
    ~AnchorRangeScope() { mWalker.SetAnchorRange(SVFindReplace::UnsetAnchorRange()); }
    AnchorRangeScope(const AnchorRangeScope&) = delete;
    AnchorRangeScope& operator=(const AnchorRangeScope&) = delete;

private:
    // Held by reference, so the walker must outlive the scope.
    SVFindReplace& mWalker;
};

} // namespace

SVFindReplaceDialog::SVFindReplaceDialog()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const char* name : kFollowed)
        centre.AddObserver(this, name);
}

SVFindReplaceDialog::~SVFindReplaceDialog()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

void SVFindReplaceDialog::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == "Active Document Changed") {
        // The last outcome belongs to the document that was active before, so it is cleared.
        SetResultsLabel(std::string());
        UpdateElements();
        UpdatePaneState();
    } else if (name == "Pane Activated" || name == "switch panel type") {
        UpdatePaneState();
        // A sender that is no pane makes the cast null, and the label then stays as it is.
        const auto* pane = dynamic_cast<const SVDisplayPane*>(notification.GetSender());
        if (pane && pane->GetPaneKind() == SVDisplayPane::Kind::kIndexCards)
            SetResultsLabel(std::string());
    } else if (name == "elements changed" || name == "Show/Hide Outline in Script") {
        UpdateElements();
    }
}

void SVFindReplaceDialog::UpdatePaneState()
{
    SVDisplayMgr* display = DisplayManager();
    SVDisplayPane* pane = display ? display->GetActivePane() : nullptr;
    // A text display qualifies by its class, the Plotwall by its pane kind. Without a manager or
    // an active pane the buttons are disabled.
    if (dynamic_cast<SVTextDisplay*>(pane)) {
        EnableButtons(true);
        return;
    }
    EnableButtons(pane && pane->GetPaneKind() == SVDisplayPane::Kind::kPlotwall);
}

SVFindReplace* SVFindReplaceDialog::GetActiveWalker()
{
    if (FrontShowsTextPane())
        return GetFindReplace();
    return GetPlotwallFindReplace();
}

SVSPText* SVFindReplaceDialog::GetFrontScriptText()
{
    SVDisplayMgr* display = DisplayManager();
    SVScript* script = display ? display->GetFrontScript() : nullptr;
    return script ? script->GetText() : nullptr;
}

void SVFindReplaceDialog::SyncElementSet()
{
    SVSPText* text = GetFrontScriptText();
    if (!text)
        return;
    SVSet& set = text->GetTextData().GetElementNameSet();
    const bool showsHidden = text->ShouldDisplayHiddenText();
    const SVElementList& elements = text->GetElementList();
    for (int i = 0; i < elements.GetCount(); ++i) {
        const SVElement* element = elements.GetElement(i);
        if (!element)
            continue;
        const std::string name = element->GetName();
        // A name already in the set keeps its mark, so a choice made earlier survives the sync.
        if (!set.Contains(name))
            set.Add(name);
        // Hidden elements are the exception: their mark is overwritten on each call, so one that
        // was checked by hand is unchecked again while hidden text is not displayed.
        if (element->GetFontSpec().GetStyle() & SVFontSpec::kHiddenText)
            set.SetChecked(name, showsHidden);
    }
}

std::vector<SVFindReplaceDialog::ElementRow> SVFindReplaceDialog::ElementRows()
{
    std::vector<ElementRow> rows;
    SVSPText* text = GetFrontScriptText();
    if (!text)
        return rows;
    // Syncing first means IsChecked below is asked only about names the set holds.
    SyncElementSet();
    SVSet& set = text->GetTextData().GetElementNameSet();
    const SVElementList& elements = text->GetElementList();
    for (int i = 0; i < elements.GetCount(); ++i) {
        if (const SVElement* element = elements.GetElement(i))
            rows.push_back({element->GetName(), set.IsChecked(element->GetName())});
    }
    return rows;
}

void SVFindReplaceDialog::ApplyElementRows(const std::vector<ElementRow>& rows)
{
    SVSPText* text = GetFrontScriptText();
    if (!text)
        return;
    SVSet& set = text->GetTextData().GetElementNameSet();
    for (const ElementRow& row : rows)
        set.SetChecked(row.description, row.find);
}

void SVFindReplaceDialog::RebuildElementFilter(SVFindReplace& walker)
{
    auto* script = dynamic_cast<SVDocFindReplace*>(&walker);
    if (!script)
        return;
    // An element the set does not name yet is searched, as its row would show it.
    SyncElementSet();
    script->UpdateExcludedElements();
}

bool SVFindReplaceDialog::FindWith(SVFindReplace& walker)
{
    const SV::Direction direction = GetFindBackwards() ? SV::kBackward : SV::kForward;
    return walker.Find(GetFindString(), GetMatchCase(), GetWholeWords(), false, direction, false);
}

void SVFindReplaceDialog::Find()
{
    // The rows must reach the set before the filter is rebuilt from it, or a choice changed since
    // the last search would be ignored.
    ReadElements();
    SVFindReplace* walker = GetActiveWalker();
    if (!walker)
        return;
    walker->Reset();
    RebuildElementFilter(*walker);
    const bool found = FindWith(*walker);
    SetResultsLabel(found ? std::string() : std::string(kNotFound));
    UpdateFindHistory();
}

void SVFindReplaceDialog::Replace()
{
    ReadElements();
    SVFindReplace* walker = GetActiveWalker();
    if (!walker)
        return;
    walker->Reset();
    walker->Replace(GetFindString(), GetReplaceString());
    // The label tells only whether this search found a match, not whether the replacement before
    // it took place.
    const bool found = FindWith(*walker);
    SetResultsLabel(found ? std::string() : std::string(kNotFound));
    UpdateFindHistory();
    UpdateReplaceHistory();
}

void SVFindReplaceDialog::ReplaceAll()
{
    ReadElements();
    SVFindReplace* walker = GetActiveWalker();
    SVSPText* text = walker ? ScriptTextOf(*walker) : nullptr;
    if (!text)
        return;
    // The window's values are read once, so the trial search, the replacement and the dual
    // dialogue pass work with the same ones.
    const std::string find = GetFindString();
    const std::string replacement = GetReplaceString();
    const bool matchCase = GetMatchCase();
    const bool wholeWords = GetWholeWords();

    // The selection is taken before the walker is reset and sent to the top. The scope below
    // unsets the anchor on each way out, the early return included.
    walker->SetAnchorRange(walker->GetSelectionRange());
    AnchorRangeScope anchor(*walker);
    walker->Reset();
    walker->StartFromTop();
    // Has to precede ExcludedBy, which copies the exclusion list rebuilt here.
    RebuildElementFilter(*walker);
    // Matches that only the dual dialogues' columns hold count as well, under the same filter.
    const ExcludedElements excluded = ExcludedBy(*walker);
    // A trial search settles whether there is anything to replace before an undo step is opened.
    // The dual dialogues are counted only if the walker finds nothing, and that count may stop
    // early because its first argument is false.
    if (!walker->Find(find, matchCase, wholeWords, false, SV::kForward, true)
        && CountInDualDialogues(false, find, *text, matchCase, wholeWords, &excluded) == 0) {
        SetResultsLabel(kNotFound);
        UpdateFindHistory();
        UpdateReplaceHistory();
        return;
    }
    // The trial search may have moved the walker, so it is sent back to the top before replacing.
    walker->Reset();
    walker->StartFromTop();

    int count = 0;
    {
        // Closed in this order: the anchor range, the notification scope, the undo step.
        const bool textPane = FrontShowsTextPane();
        // Locals are destroyed in reverse order of declaration, so step stands before quiet
        // although it is filled later. Swapping the two declarations would swap the closing order.
        std::optional<SVUndoRecordingScope> step;
        std::optional<SVNotificationScope> quiet;
        quiet.emplace(true, SVNotificationCenter::NameSet{"Doc Modified"});
        if (textPane)
            step.emplace(text, kReplaceAllAction);
        // Unsets the anchor before the label and the "Text Changed" notification below, which the
        // outer scope would do only at the end of the method.
        AnchorRangeScope innerAnchor(*walker);
        count = walker->ReplaceAll(find, replacement, matchCase, wholeWords);
        // Both passes add up to one number: 4 in the script and 2 in the columns show as "6
        // replaced".
        if (textPane)
            count += ReplaceAllInDualDialogues(find, replacement, *text, matchCase, wholeWords, &excluded);
    }

    if (count > 0) {
        // A 32-bit count takes at most 11 characters and the fixed part 9, which with the
        // terminator makes 21 of the 32.
        char label[32];
        std::snprintf(label, sizeof label, kReplacedFormat, count);
        SetResultsLabel(label);
        // Posted after the block, when the notification scope and the undo step are closed, and
        // only if something was replaced.
        SVNotificationCenter::GetInstance().PostNotification("Text Changed", text);
    } else {
        SetResultsLabel(kNotFound);
    }
    UpdateFindHistory();
    UpdateReplaceHistory();
}
