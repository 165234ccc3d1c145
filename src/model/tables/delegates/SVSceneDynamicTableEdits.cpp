/*
 * Carries an edit made in a table cell back into the script, and answers the table's questions
 * about a cell's tooltip, choices and font style. An edit finds its row's entry in the row model
 * by key and then branches on the entry's kind: act, sequence and outline rows are edited as
 * paragraphs of the text, scene rows through the scene itself. A scene's intro, location or time
 * is edited by rebuilding the whole heading paragraph. The edit methods return false for an edit
 * that is refused or found to change nothing.
 */
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "model/keys/SVSceneDynamicSceneHeading.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptSummaries.h"
#include "model/script/SVScriptUtils.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/display/SVParagraphColorUndo.h"
#include "model/tables/SVDynamicTable.h"

#include <algorithm>
#include <optional>

namespace {

using Data = SVSceneDynamicTableDelegate::Data;
using RowKind = SVNavDynamicTableDelegateData::Kind;
using Delegate = SVSceneDynamicTableDelegate;

// An unresolved start marks a range that was not found or a replacement that did not happen; the
// end is not looked at.
bool IsUnresolved(const SVGenericRange<int>& range) { return range.start == SVScene::kUnresolved; }

// The colour of a colour cell's text; none for a text that names no colour.
std::optional<SVColor> CellColor(const SVTableTypes::Cell& cell)
{
    const SVColor color = SVColor::FromHexString(cell.mText.GetText());
    // Callers treat the missing value as a refused edit, so a text that does not parse leaves the
    // present colour alone.
    if (!color.IsValid())
        return std::nullopt;
    return color;
}

// The format of the first run of a heading part; none for an empty part.
std::optional<SVFontDesc> FirstFormat(const SVAttributedString& part)
{
    // The run list is tested apart from the text, since front() on an empty list is undefined.
    if (part.IsEmpty() || part.GetRuns().empty())
        return std::nullopt;
    return part.GetRuns().front().desc;
}

// Appends the part: its own runs when it is the part as it stands, else its text in the format.
void AppendPart(SVAttributedString& heading, const SVAttributedString& part, const SVAttributedString& current,
                const SVFontDesc& format)
{
    // An unchanged part keeps its mix of fonts, such as one italic word. A changed part is
    // flattened to one format, so fonts that came with the typed text do not reach the script.
    if (part.HasSameTextAndFonts(current))
        heading.Append(part);
    else
        heading.Append(part.GetText(), format);
}

} // namespace

// Looks the entry up by the key the cell carries and not by a row number, so the edit reaches its
// row however the table is sorted or filtered. A key the model does not hold changes nothing.
bool SVSceneDynamicTableDelegate::ApplyCellEdit(SVDynamicTable&, SVScript* script, const SVTableTypes::Cell& cell)
{
    if (!script || !mRowModel || mRowModel->empty())
        return false;
    const auto found = std::find_if(mRowModel->begin(), mRowModel->end(),
                                    [&](const Data& entry) { return entry.key == cell.mRowIdentifier; });
    if (found == mRowModel->end())
        return false;
    // A copy, because a reference into the model would dangle if the edit led to the model being
    // replaced while the entry is still in use.
    const Data entry = *found;
    switch (entry.kind) {
    case RowKind::kOutline:
    case RowKind::kNewAct:
    case RowKind::kSequence:
    case RowKind::kEndOfAct:
        // EditParagraphCell dereferences the text at once, so a script without one has to be
        // stopped here.
        return script->GetText() && EditParagraphCell(*script, entry, cell);
    case RowKind::kScene: {
        // The scene is found by its start position; anything but exactly one scene there refuses
        // the edit.
        const SVScript::SceneVector scenes = script->GetScenesFromRange(SVRangeSpec(entry.range.start));
        return scenes.size() == 1 && EditSceneCell(*script, scenes.front(), cell);
    }
    default:
        return false;
    }
}

// Edits the summary, the paragraph's text or its colour and refuses other columns. The summary is
// sought from the entry's end, the paragraph and its colour from the entry's start.
bool SVSceneDynamicTableDelegate::EditParagraphCell(SVScript& script, const Data& entry,
                                                    const SVTableTypes::Cell& cell)
{
    SVSPText& text = *script.GetText();
    const std::string& id = cell.mColumnIdentifier;
    if (id == kSummary) {
        const SVGenericRange<int> summary =
            SVScriptUtils::GetSummaryRangeAtPosition(script, entry.range.end, SVScriptUtils::IncludeReturn::kRemove);
        // Without a summary there is nothing to compare with, so a first summary goes straight to
        // ReplaceSummary.
        if (!IsUnresolved(summary) && text.GetAttributedString(SVRangeSpec(summary), 0) == cell.mText)
            return false;
        // The last argument says whether the entry reaches the end of the text: in a text of size
        // 120 it is true for an entry ending at 120 and false for one ending at 119.
        return !IsUnresolved(
            SVScriptUtils::ReplaceSummary(script, entry.range.end, cell.mText, entry.range.end >= text.GetTextSize()));
    }
    if (id == kScript)
        return !IsUnresolved(SVScriptUtils::ReplaceParagraphText(script, entry.range.start, cell.mText));
    if (id != kColorColumn)
        return false;
    const std::optional<SVColor> color = CellColor(cell);
    SVSPParagraphDataMgr* manager = text.GetScriptParagraphDataMgr();
    // Tested before the run is fetched, because that call may create one; a refused colour must
    // not leave a new run behind.
    if (!color || !manager)
        return false;
    const auto [run, made] = SVScriptUtils::GetOrCreateParagraphRun(*manager, SVPositionSpec(entry.range.start));
    // Only a run that existed before can make the edit a no-op. A run made just now counts as a
    // change whatever its colour.
    if (!run || (!made && run->GetColor() == *color))
        return false;
    // Set up on the first colour edit of a text that has no maker for this action, and before the
    // undo step below is recorded.
    if (!text.HasUndoMaker(kParagraphColorAction))
        text.SetUndoMaker(kParagraphColorAction, [](SVSPText& owner, int code) -> std::unique_ptr<SVGalleyUndo> {
            // The text comes in as an argument and nothing is captured, so the stored maker does
            // not depend on this delegate's lifetime.
            return std::make_unique<SVParagraphColorUndo>(code, owner);
        });
    {
        // The order matters: the undo notice goes out while the run still has its old colour, and
        // the inner block ends the recording before the text's change is announced.
        const SVUndoRecordingScope step(&script, kParagraphColorAction);
        script.NotifyUndoDelegate(kParagraphColorAction, entry.range.start);
        run->SetColor(*color);
    }
    SVNotificationCenter::GetInstance().PostNotification("Text Changed", &text);
    return true;
}

// Tries the fixed columns first, then arc columns, and takes whatever id is left as a character's
// name. The setters can be called on a const scene, so const here does not mean that the scene
// stays unchanged.
bool SVSceneDynamicTableDelegate::EditSceneCell(SVScript& script, const SVScene& scene,
                                                const SVTableTypes::Cell& cell)
{
    const std::string& id = cell.mColumnIdentifier;
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // The notices below name the scene by its offset as text: offset 420 goes out as "420".
    const std::string offset = std::to_string(scene.GetOffset());
    if (id == kTitle) {
        // Equal plain text already counts as unchanged, so a title that differs only in its fonts
        // is not written.
        if (scene.GetAttributedTitle() == cell.mText || scene.GetTitle() == cell.mText.GetText())
            return false;
        std::vector<SVScene> scenes{scene};
        const SVUndoRecordingScope step(&script, kTitleAction);
        // Announced before the setter runs, while the scene still has its old title. The call
        // takes a list, hence the vector of one scene.
        script.NotifyUndoStep(kTitleAction, &scenes);
        scene.SetAttributedTitle(cell.mText);
        return true;
    }
    if (id == kSummary) {
        // An unchanged summary is no change: the document stays unmodified.
        if (scene.GetSummary() == cell.mText)
            return false;
        scene.SetSummary(cell.mText);
        return true;
    }
    if (id == kColorColumn) {
        const std::optional<SVColor> color = CellColor(cell);
        // Compares the colour value alone, so a scene whose named colour has this value keeps it,
        // name included.
        if (!color || scene.GetColor().GetColor() == *color)
            return false;
        std::vector<SVScene> scenes{scene};
        {
            const SVUndoRecordingScope step(&script, kSceneColorAction);
            script.NotifyUndoStep(kSceneColorAction, &scenes);
            scene.SetColor(SVNamedColor(*color, std::string()));
        }
        centre.PostNotificationWithInfo("Scene Color Changed", offset, &script);
        return true;
    }
    if (id == kSceneNumber) {
        // Numbers are compared and passed on as text, so "12A" needs no special case and "012"
        // counts as a change from "12".
        if (scene.GetSceneNumber() == cell.mText.GetText())
            return false;
        scene.SetSceneNumber(cell.mText.GetText());
        return true;
    }
    if (id == kScript)
        return !IsUnresolved(SVScriptUtils::ReplaceParagraphText(script, scene.GetOffset(), cell.mText));
    if (id == kIntro || id == kLocation || id == kTime)
        return EditHeadingPart(script, scene, cell);
    // An arc id is a character's name with a suffix, so it has to be recognised before the rest is
    // looked up as a plain name.
    if (IsArcColumn(id)) {
        const std::string name = ArcCharacterName(id);
        if (scene.GetCharacterText(name) == cell.mText)
            return false;
        scene.SetCharacterText(name, cell.mText);
        centre.PostNotificationWithInfo("scene properties changed", offset, &script);
        return true;
    }
    const SVCastListUtils cast(&script);
    if (!cast.GetScriptCastList().Contains(id))
        return false;
    // 10 asks for the character as non-speaking, 0 for it gone; a speaking character stays.
    if (cell.mValue == kNonSpeaking && !cast.SceneHasCharacter(id, scene)) {
        cast.AddNonSpeakingCharacter(id, scene);
        return true;
    }
    // Removal is asked only for a character who is non-speaking in this scene. Other requests fall
    // through to false, such as 10 for a character the scene already has.
    if (cell.mValue == 0.0f && cast.IsNonSpeakingInScene(id, scene))
        return cast.RemoveNonSpeakingCharacterFromScene(id, scene, true);
    return false;
}

// Rebuilds the heading as intro, full stop, location, dash and time with one part replaced. INT,
// KITCHEN and DAY with the time edited to NIGHT give "INT. KITCHEN - NIGHT". An empty part takes
// its separator with it: without the intro the result is "KITCHEN - NIGHT", and a time alone gives
// "- NIGHT".
bool SVSceneDynamicTableDelegate::EditHeadingPart(SVScript& script, const SVScene& scene,
                                                  const SVTableTypes::Cell& cell)
{
    SVSPText& text = *script.GetText();
    const std::string& id = cell.mColumnIdentifier;
    const SVSceneDynamicSceneHeading parts(scene, script);
    const SVAttributedString& intro = parts.GetAttributedIntro();
    const SVAttributedString& location = parts.GetAttributedLocation();
    const SVAttributedString& time = parts.GetAttributedTimeOfDay();
    SVAttributedString newIntro = id == kIntro ? cell.mText : intro;
    const SVAttributedString newLocation = id == kLocation ? cell.mText : location;
    const SVAttributedString newTime = id == kTime ? cell.mText : time;
    // An intro typed with its full stop keeps one: the heading adds its own.
    if (id == kIntro && !newIntro.GetText().empty() && newIntro.GetText().back() == '.') {
        // One stop is cut, so "INT." gives "INT" and "INT.." gives "INT.". The typed runs are lost
        // here, but AppendPart gives a changed intro its format anyway.
        std::string cut = newIntro.GetText();
        cut.pop_back();
        newIntro = SVAttributedString(cut);
    }
    const SVElement* headingElement = script.GetElementList().FindElement(SVElement::kSceneHeading);
    // The last resort when no part of the heading has a run to copy a format from.
    const SVFontDesc base = headingElement ? SVFontDesc(headingElement->GetFontSpec()) : SVFontDesc();
    std::optional<SVFontDesc> introFormat = FirstFormat(intro);
    std::optional<SVFontDesc> locationFormat = FirstFormat(location);
    std::optional<SVFontDesc> timeFormat = FirstFormat(time);
    // Lends missing formats from part to part, so that a part typed for the first time looks like
    // its neighbours. If only the time has a format, the location takes it and the intro takes the
    // location's. After this block both intro and location formats are set, which the dereferences
    // below rely on.
    if (!introFormat) {
        if (!locationFormat)
            locationFormat = timeFormat ? *timeFormat : base;
        introFormat = locationFormat;
    } else if (!locationFormat) {
        locationFormat = introFormat;
    }
    if (!timeFormat)
        timeFormat = locationFormat ? *locationFormat : introFormat ? *introFormat : base;
    SVAttributedString heading;
    heading.SetRuns({});
    // Each separator takes the format of the part it comes with: the stop that of the intro, the
    // space that of the location, the dash that of the time.
    if (!newIntro.IsEmpty()) {
        AppendPart(heading, newIntro, intro, *introFormat);
        heading.Append(".", *introFormat);
    }
    if (!newLocation.IsEmpty()) {
        if (!heading.IsEmpty())
            heading.Append(" ", *locationFormat);
        AppendPart(heading, newLocation, location, *locationFormat);
    }
    if (!newTime.IsEmpty()) {
        heading.Append(heading.IsEmpty() ? "- " : " - ", *timeFormat);
        AppendPart(heading, newTime, time, *timeFormat);
    }
    // The assembled heading is compared, not the cell, so typing "INT." over "INT" can turn out to
    // be no change. A heading written with other separators than those built here counts as
    // changed.
    if (heading.GetText() == scene.GetHeadingText() &&
        heading.HasSameTextAndFonts(scene.GetHeadingAttributedText()))
        return false;
    // The name lists are updated only past this point, so a heading that could not be written adds
    // no name.
    if (IsUnresolved(SVScriptUtils::ReplaceParagraphText(script, scene.GetOffset(), heading)))
        return false;
    const std::string added = cell.mText.GetText();
    if (!added.empty()) {
        // The same choice of list as in GetCellChoices, so a name typed here is among those
        // offered for the column later.
        const SVCuewiseListIndex list = id == kIntro      ? SVCuewiseListIndex::kSceneIntros
                                        : id == kLocation ? SVCuewiseListIndex::kLocations
                                                          : SVCuewiseListIndex::kTimesOfDay;
        auto adapter = text.GetCuewiseLists().NamesAdapter(list);
        // The intro goes in without the stop cut above, so "INT." and "INT" do not become two
        // choices.
        SVCuewiseMgr::AddIfAbsent(id == kIntro ? newIntro.GetText() : added, adapter);
    }
    return true;
}

std::string SVSceneDynamicTableDelegate::GetToolTip(SVDynamicTable&, const SVTableTypes::Cell& cell)
{
    if (IsEmptyCell(cell))
        return {};
    switch (GetColumnKind(cell.mColumnIdentifier)) {
    case kIconToggle:
        // The first two tips name an action and the third a state. This matches EditSceneCell,
        // which adds an absent character and removes a non-speaking one but leaves a speaking one
        // as it is.
        if (cell.mValue == kNotInScene)
            return "Include non-speaking character instance in cast list and reports";
        if (cell.mValue == kNonSpeaking)
            return "Exclude non-speaking character instance in cast list and reports";
        if (cell.mValue == kSpeaking)
            return "Speaking character";
        return cell.mText.GetText();
    // The text of a colour cell is the hex string that CellColor reads, so it is not shown as a
    // tip.
    case kColorMenu:
        return {};
    default:
        return cell.mText.GetText();
    }
}

// The three heading columns offer the names that EditHeadingPart collects; other columns are left
// to the base class. Without a script text there are no choices for any column.
std::vector<SVAttributedString> SVSceneDynamicTableDelegate::GetCellChoices(SVScript* script, const std::string& id)
{
    const SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return {};
    if (id != kIntro && id != kLocation && id != kTime)
        return SVDynamicTableDelegate::GetCellChoices(script, id);
    const SVCuewiseListIndex list = id == kIntro      ? SVCuewiseListIndex::kSceneIntros
                                    : id == kLocation ? SVCuewiseListIndex::kLocations
                                                      : SVCuewiseListIndex::kTimesOfDay;
    std::vector<SVAttributedString> choices;
    for (const SVNameObject& name : text->GetCuewiseLists().GetNames(list))
        choices.emplace_back(name.GetName());
    return choices;
}

// Answers for the script column only, with the font style of the element at the start of the row's
// entry. Callers must take -1 as no answer: it stands for another column, an index out of range or
// a row without an entry.
int SVSceneDynamicTableDelegate::GetCellStyleFlags(SVDynamicTable& table, int row, int column)
{
    SVScript* script = table.GetScript();
    if (row < 0 || column < 0 || !script || !mRowModel || row >= static_cast<int>(mRowModel->size()) ||
        column >= table.GetColumnCount() || row >= table.GetRowCountShown())
        return -1;
    if (table.GetColumn(column).mName != kScript)
        return -1;
    // A shown row number is no index into the model once the table is sorted or filtered, so the
    // row itself is asked for its entry.
    const int entry = EntryOfRow(table.GetRowRef(row));
    const SVElement* element =
        entry < 0 ? nullptr
                  : script->GetElementAt(SVRangeSpec((*mRowModel)[static_cast<std::size_t>(entry)].range.start));
    return element ? static_cast<int>(element->GetFontSpec().GetStyle()) : -1;
}
