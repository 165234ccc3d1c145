#include "model/processors/SVAutoContinuedsProcessor.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVCollatedSearch.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVNameUtils.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVRevisionModeSuspendScope.h"
#include "model/script/scenes/SVSPParagraph.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVDualDialogueCues.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Range = SVGenericRange<int>;
namespace range = sv::textinterface::range;

constexpr char kSelectionChanged[] = "Selection Changed";
constexpr char kTextChanged[] = "Text Changed";

bool ContinuedsResolved(const Range& r) { return r.start != SVScene::kUnresolved && r.start >= 0; }

// The cue's text without its paragraph mark.
// Letters, digits, blanks and punctuation of ASCII only (no control characters).
bool IsPrintableAscii(const std::u16string& units)
{
    return std::all_of(units.begin(), units.end(), [](char16_t unit) { return unit >= 0x20 && unit < 0x7F; });
}

std::string ContinuedsCueText(std::string plain)
{
    if (!plain.empty() && plain.back() == '\r')
        plain.pop_back();
    return plain;
}

std::string ContinuedsCueText(const SVGalleyText& text, const Range& cue)
{
    return ContinuedsCueText(text.GetText(SVRangeSpec(cue.start, cue.end), 0, 0, 0, 0));
}

// The paragraph at the offset without its mark.
Range ContinuedsBareParagraph(const SVGalleyText& text, int offset)
{
    Range bare = SVParagraphRangeSpec::ParagraphAt(&text, offset, 1);
    bare.end = std::max(bare.start, bare.end);
    return bare;
}

// The same from the paragraph with its mark.
Range ContinuedsBareParagraph(const SVGalleyText& text, const Range& paragraph)
{
    Range bare = SVParagraphRangeSpec::ApplyMode(&text, paragraph, 1);
    bare.end = std::max(bare.start, bare.end);
    return bare;
}

} // namespace

SVAutoContinuedsProcessor::SVAutoContinuedsProcessor(SVScript& script)
    : SVTextProcessor(script.GetText(), true), mScript(script), mScriptText(script.GetText())
{
    if (const SVMoreContinued* settings = script.GetMoreContinued())
        mSwitch = settings->GetAutomaticCharacterContinueds();
    SetVisibleOnly(false);
    std::unique_ptr<SVPeriodicActionInvoker> invoker;
    if (const SVPeriodicActionFactory::Holder& factory = SVPeriodicActionFactory::GetInstance())
        invoker = factory->CreateRepeatingInvoker(this, kPeriodMilliseconds);
    SetInvoker(std::move(invoker));
}

SVAutoContinuedsProcessor::~SVAutoContinuedsProcessor() = default;

// ---- periodic work ----

void SVAutoContinuedsProcessor::RefreshSwitch()
{
    const SVMoreContinued* settings = mScript.GetMoreContinued();
    const bool on = settings && settings->GetAutomaticCharacterContinueds();
    if (on == mSwitch)
        return;
    mSwitch = on;
    if (const SVTextInterface* text = GetTextInterface())
        AddDirtyRange(text->GetRange(range::DOCUMENT), false);
}

void SVAutoContinuedsProcessor::PostChangedFlags()
{
    if (!std::exchange(mChanged, false))
        return;
    SVNotificationCenter::GetInstance().PostNotification(kContinuedChanged, mScriptText);
}

void SVAutoContinuedsProcessor::Step(int /*budget*/)
{
    if (!mScript.IsScriptLoaded() || !IsEnabled() || !GetTextInterface() || IsProcessing())
        return;
    RefreshSwitch();
    const Range visible = GetTextInterface()->GetRange(range::VISIBLE);
    if (visible.start >= 0 && !visible.IsEmpty()) {
        RunProcessRange(visible, nullptr);
        // The visible scenes are up to date: what an edit queued there is done.
        RemoveFromRegions(visible);
    }
    PostChangedFlags();
}

void SVAutoContinuedsProcessor::ProcessWholeScript()
{
    if (!GetTextInterface() || !IsEnabled() || IsProcessing())
        return;
    RefreshSwitch();
    if (!mSwitch)
        return;
    RunProcessRange(GetTextInterface()->GetRange(range::DOCUMENT), nullptr);
    PostChangedFlags();
}

void SVAutoContinuedsProcessor::AddDirtyRange(const SVGenericRange<int>& dirty, bool priority)
{
    // While the processors are switched off (the Cuewise window is open) the flags stay as they
    // are: nothing would set them again until the processors run.
    SVSPParagraphDataMgr* runs = mScriptText && IsEnabled() ? mScriptText->GetScriptParagraphDataMgr() : nullptr;
    if (runs && dirty.start >= 0 && dirty.start != SVScene::kUnresolved) {
        const int from = SVParagraphRangeSpec::ParagraphAt(mScriptText, dirty.start, 0).start;
        const Range widened{std::max(0, from), std::max(dirty.start, dirty.end), false};
        for (SVSPParagraphRun* run : runs->GetRunsInRange(widened)) {
            if (run->GetRange().end != widened.start)
                run->SetContinued(false);
        }
    }
    SVTextProcessor::AddDirtyRange(dirty, priority);
}

// ---- marking cues ----

bool SVAutoContinuedsProcessor::IsVoiceOverCue(const std::string& cue)
{
    // "(", blanks and the letters of "(v.o.)" are single units in UTF-8 and UTF-16 alike, so the
    // bytes decide: an extension of six units that equals it ignoring case.
    const std::size_t open = cue.rfind('(');
    if (open == std::string::npos)
        return false;
    std::size_t last = cue.size();
    while (last > open && (cue[last - 1] == ' ' || cue[last - 1] == '\t' || cue[last - 1] == '\r'))
        --last;
    static constexpr char kVoiceOver[] = "(v.o.)";
    if (last - open != sizeof(kVoiceOver) - 1)
        return false;
    for (std::size_t k = 0; k < sizeof(kVoiceOver) - 1; ++k) {
        char c = cue[open + k];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != kVoiceOver[k])
            return false;
    }
    return true;
}

bool SVAutoContinuedsProcessor::IsContinuedCue(const SVGalleyText& text, const SVGenericRange<int>& cue,
                                               const NameSet& previous, NameSet& next) const
{
    return IsContinuedCue(ContinuedsCueText(text, cue), previous, next);
}

bool SVAutoContinuedsProcessor::IsContinuedCue(const std::string& plain, const NameSet& previous, NameSet& next) const
{
    if (IsVoiceOverCue(plain))
        return false;
    std::string name = sv::CleanName(plain);
    const bool continued = std::any_of(previous.begin(), previous.end(),
                                       [&name](const std::string& p) { return sv::EqualsIgnoreCase(p, name); });
    next.push_back(std::move(name));
    return continued;
}

void SVAutoContinuedsProcessor::ProcessDualDialogue(int offset, NameSet& previous, const DualFound* found)
{
    // The cues kept for the record's bytes are those the object read from it holds: when the
    // flags they carry are the answers, the object would be read for nothing. The removal pass
    // of an opening gives those it found for the same bytes.
    const auto sameFlags = [&](const auto& text, const std::array<bool, 2>& continued) {
        NameSet next;
        bool same = true;
        for (SVEmbeddedDualDialoguePartition column : {kDualDialogueLeft, kDualDialogueRight}) {
            const auto side = static_cast<std::size_t>(column);
            same = IsContinuedCue(ContinuedsCueText(text[side]), previous, next) == continued[side] && same;
        }
        if (same) {
            previous = std::move(next);
            mVisitedDualDialogue = true;
        }
        return same;
    };
    if (found && found->kept && sameFlags(found->text, found->continued))
        return;
    const memory_ref record = mScriptText->GetEmbedRecordAt(offset);
    if (!record)
        return;
    if (!found || !found->kept) {
        const SVDualDialogueCues::Cues* kept = SVDualDialogueCues::Find(record);
        if (kept && sameFlags(kept->text, kept->continued))
            return;
    }
    SVEmbeddedDualDialogue dual(mScriptText, record);
    NameSet next;
    bool results[2] = {false, false};
    for (SVEmbeddedDualDialoguePartition column : {kDualDialogueLeft, kDualDialogueRight}) {
        if (const SVGalleyText* columnText = dual.GetColumnText(column))
            results[column] = IsContinuedCue(*columnText, ContinuedsBareParagraph(*columnText, 0), previous, next);
    }
    previous = std::move(next);
    bool changed = false;
    if (dual.IsLeftContinued() != results[kDualDialogueLeft]) {
        dual.SetLeftContinued(results[kDualDialogueLeft]);
        changed = true;
    }
    if (dual.IsRightContinued() != results[kDualDialogueRight]) {
        dual.SetRightContinued(results[kDualDialogueRight]);
        changed = true;
    }
    // The record is the object's only lasting home.
    if (changed) {
        dual.WriteToRecord();
        mChanged = true;
    }
    mVisitedDualDialogue = true;
}

void SVAutoContinuedsProcessor::MarkCue(int offset, const SVGenericRange<int>& paragraph, bool continued)
{
    // The paragraph holds the caret as SVSPParagraph tells it: at or after its start, before its
    // end or at the end of the text.
    const int caret = mScriptText->GetRange(range::SELECTION).start;
    if (caret >= paragraph.start &&
        (caret < paragraph.end || (caret == paragraph.end && paragraph.end >= mScriptText->GetTextSize())))
        return;
    SVSPParagraphDataMgr* manager = mScriptText->GetScriptParagraphDataMgr();
    SVSPParagraphRun* run = manager ? manager->FindRun(SVPositionSpec(paragraph.start)) : nullptr;
    if (continued) {
        if (!run) {
            if (!manager)
                return;
            run = &manager->SetRunData(SVSPParagraphRun(), offset);
            mChanged = true;
        } else if (!run->IsContinued()) {
            mChanged = true;
        }
        run->SetContinued(true);
    } else if (run && run->IsContinued()) {
        run->SetContinued(false);
        mChanged = true;
    }
}

void SVAutoContinuedsProcessor::ProcessRange(const SVGenericRange<int>& work, std::vector<SVGenericRange<int>>*)
{
    if (!mSwitch || !mScriptText || work.start < 0)
        return;
    const SVElement* character = mScript.GetElementList().GetCharacterElement();
    if (!character || !character->GetParagraphSpec())
        return;
    const SVStyleSheetID style = character->GetParagraphSpec()->GetStyleSheetID();
    mVisitedDualDialogue = false;
    const std::optional<ScenesFound> found = TakeScenesFound(style);
    // The scenes are in text order: the walk starts at the last one whose heading is at or before
    // the range's start.
    auto scene = std::upper_bound(mScript.ScenesBegin(), mScript.ScenesEnd(), work.start,
                                  [](int offset, const SVScene& s) { return offset < s.GetOffset(); });
    if (scene != mScript.ScenesBegin())
        --scene;
    std::vector<int> duals;
    for (; scene != mScript.ScenesEnd(); ++scene) {
        const Range bounds = scene->GetRange();
        if (!ContinuedsResolved(bounds))
            continue;
        if (bounds.start > work.end)
            break;
        if (bounds.end <= work.start)
            continue;
        const SceneFound* same = nullptr;
        if (found) {
            const auto index = static_cast<std::size_t>(scene - mScript.ScenesBegin());
            const SceneFound& candidate = found->scenes[index];
            if (candidate.offset == scene->GetOffset() && candidate.bounds == bounds && candidate.complete)
                same = &candidate;
        }
        if (same) {
            // The removal pass found the scene's cues and dual dialogues in the same text.
            ProcessScene(*same);
            continue;
        }
        // The scene's dual dialogues, in text order, taken in turn between the cues.
        duals.clear();
        mScriptText->VisitEmbeddedRefs(0, bounds, [&duals](SVEmbeddedRef& object, int offset) {
            if (object.GetKind() == kEmbeddedDualDialogue)
                duals.push_back(offset);
        });
        auto dual = duals.begin();
        NameSet previous;
        int from = bounds.start;
        bool first = true;
        // The end of the last cue's paragraph.
        int cueEnd = from;
        while (true) {
            // The cue search of a scene starts at its heading, then after the cue before.
            int searchFrom = from;
            if (!first)
                searchFrom = cueEnd;
            first = false;
            int cue = -1;
            if (searchFrom > from || searchFrom == bounds.start)
                cue = mScriptText->FindParagraphWithStyleIn(style, {searchFrom, bounds.end - 1, false});
            const bool ended = cue < 0 || cue >= bounds.end;
            const int before = ended ? bounds.end : cue;
            for (; dual != duals.end() && *dual < before; ++dual)
                ProcessDualDialogue(*dual, previous);
            if (ended)
                break;
            NameSet next;
            const Range paragraph = SVParagraphRangeSpec::ParagraphAt(mScriptText, cue, 0);
            const bool continued = IsContinuedCue(*mScriptText, ContinuedsBareParagraph(*mScriptText, paragraph), previous, next);
            previous = std::move(next);
            MarkCue(cue, paragraph, continued);
            from = cue;
            cueEnd = paragraph.end;
        }
    }
    if (mVisitedDualDialogue)
        SVNotificationCenter::GetInstance().PostNotification(kInvalidateDisplay, mScriptText);
}

void SVAutoContinuedsProcessor::ProcessScene(const SceneFound& found)
{
    // As the walk above: the dual dialogues before each cue, the cue, the dual dialogues after
    // the last one.
    NameSet previous;
    auto dual = found.duals.begin();
    for (const Range& paragraph : found.cues) {
        for (; dual != found.duals.end() && dual->offset < paragraph.start; ++dual)
            ProcessDualDialogue(dual->offset, previous, &*dual);
        NameSet next;
        const bool continued = IsContinuedCue(*mScriptText, ContinuedsBareParagraph(*mScriptText, paragraph), previous, next);
        previous = std::move(next);
        MarkCue(paragraph.start, paragraph, continued);
    }
    for (; dual != found.duals.end() && dual->offset < found.bounds.end; ++dual)
        ProcessDualDialogue(dual->offset, previous, &*dual);
}

std::optional<SVAutoContinuedsProcessor::ScenesFound> SVAutoContinuedsProcessor::TakeScenesFound(const SVStyleSheetID& style)
{
    std::optional<ScenesFound> found = std::exchange(mScenesFound, std::nullopt);
    if (!found || !(found->style == style) || found->scenes.size() != static_cast<std::size_t>(mScript.GetSceneCount()))
        return std::nullopt;
    return found;
}

void SVAutoContinuedsProcessor::ClearAllContinueds()
{
    if (!mScriptText)
        return;
    const SVRevisionModeSuspendScope unrevised(&mScript);
    for (auto scene = mScript.ScenesBegin(); scene != mScript.ScenesEnd(); ++scene) {
        for (const SVSPParagraph& paragraph : *scene) {
            if (paragraph.GetClassType() != SVElement::kCharacter)
                continue;
            if (SVSPParagraphRun* run = paragraph.GetParagraphRun())
                run->SetContinued(false);
        }
    }
}

// ---- typed markers ----

void SVAutoContinuedsProcessor::PrepareMarkerSearches()
{
    const SVMoreContinued* settings = mScript.GetMoreContinued();
    std::string marker = " " + (settings ? settings->GetDialogueTopText() : std::string());
    std::u16string units = sv::ToUTF16(marker);
    if (!mMarker.empty() && units == mMarkerText)
        return;
    mMarker = std::move(marker);
    mMarkerText = std::move(units);
    // The collated searches are made when a cue first needs them (FindTypedContinued).
    mSmartMarkerSearch.reset();
    mMarkerSearch.reset();
}

SVCollatedSearch::Match SVAutoContinuedsProcessor::FindTypedContinued(const std::u16string& plain)
{
    SVCollatedSearch::Match match;
    if (IsPrintableAscii(plain) && IsPrintableAscii(mMarkerText)) {
        // Printable ASCII holds no ignorable characters and no other spelling of a letter: in it
        // the collated matches of a printable ASCII marker are its exact copies, and the
        // typographic marker can match nowhere else. One exact search does the work of two.
        const std::size_t at = plain.find(mMarkerText);
        if (at != std::u16string::npos)
            match = {static_cast<int>(at), static_cast<int>(mMarkerText.size())};
        return match;
    }
    if (!mMarkerSearch) {
        std::string smart = mMarker;
        sv::MakeSmartQuotes(smart);
        mSmartMarkerSearch = std::make_unique<SVCollatedSearch>(sv::ToUTF16(smart));
        mMarkerSearch = std::make_unique<SVCollatedSearch>(mMarkerText);
    }
    match = mSmartMarkerSearch->Find(plain);
    if (match.start < 0)
        match = mMarkerSearch->Find(plain);
    return match;
}

SVGenericRange<int> SVAutoContinuedsProcessor::RemoveTypedContinued(SVGalleyText& text, const SVGenericRange<int>& cue)
{
    const SVCollatedSearch::Match match = FindTypedContinued(text.GetText16(SVRangeSpec(cue.start, cue.end), 0, 0, 0, 0));
    if (match.start < 0 || match.length <= 0)
        return {cue.start, cue.start, false};
    const Range removed{cue.start + match.start, cue.start + match.start + match.length, false};
    text.DeleteText(SVRangeSpec(removed.start, removed.end), 0);
    return removed;
}

void SVAutoContinuedsProcessor::ProcessOpenedScript()
{
    std::optional<ScenesFound> found;
    RemoveTypedContinueds(&found);
    // Nothing comes between the two passes: the pass over the whole script takes the scenes as
    // the removal found them when it changed nothing, and no later pass does.
    const SVScopeGuard forget([this] { mScenesFound.reset(); });
    mScenesFound = std::move(found);
    ProcessWholeScript();
}

void SVAutoContinuedsProcessor::RemoveTypedContinueds()
{
    RemoveTypedContinueds(nullptr);
}

void SVAutoContinuedsProcessor::RemoveTypedContinueds(std::optional<ScenesFound>* scenesFound)
{
    if (!mScriptText || !mScript.IsScriptLoaded())
        return;
    const SVRevisionModeSuspendScope unrevised(&mScript);
    Range selection = mScriptText->GetRange(range::SELECTION);
    // The pass runs as the script opens: like the read, it leaves the layout of the whole text for
    // the first display, print or query, and it ends without drawing unless it took something out.
    SVTextUpdateGuard batch(mScriptText, 0);
    mScriptText->LeaveBatchLayoutForLater();
    RefreshSwitch();
    // Without a CONT'D text the marker would be a lone blank, which every cue with an extension
    // holds.
    const SVMoreContinued* settings = mScript.GetMoreContinued();
    if (!mSwitch || !settings ||
        settings->GetDialogueTopText().find_first_not_of(" \t\r") == std::string::npos)
        return;
    PrepareMarkerSearches();
    bool removed = false;
    {
        const SVNotificationScope quiet;
        std::vector<Range> cues;
        // With one cue element its style finds every cue; otherwise each paragraph's element
        // is asked.
        const SVElementList& elements = mScript.GetElementList();
        int cueElements = 0;
        for (int i = 0; i < elements.GetCount(); ++i)
            cueElements += elements.GetElement(i)->GetClassType() == SVElement::kCharacter ? 1 : 0;
        const SVElement* character = cueElements == 1 ? elements.GetCharacterElement() : nullptr;
        const SVParagraphSpec* cueSpec =
            character && character->GetClassType() == SVElement::kCharacter ? character->GetParagraphSpec() : nullptr;
        // What each scene holds, for the CONT'D pass that follows when nothing here changes.
        ScenesFound found;
        // All scenes' ranges in one walk over the text rather than two walks per scene.
        mScript.ResolveSceneRanges();
        for (auto scene = mScript.ScenesBegin(); scene != mScript.ScenesEnd(); ++scene) {
            const Range bounds = scene->GetRange();
            SceneFound& own = found.scenes.emplace_back();
            own.offset = scene->GetOffset();
            own.bounds = bounds;
            if (cueSpec && ContinuedsResolved(bounds)) {
                own.complete = true;
                // The scene's cues, found by their style in one pass over its paragraph formats
                // (as the CONT'D pass finds them) rather than by each paragraph's element.
                for (int from = bounds.start; from < bounds.end;) {
                    const int cue = mScriptText->FindParagraphWithStyleIn(cueSpec->GetStyleSheetID(),
                                                                          {from, bounds.end - 1, false});
                    if (cue < 0 || cue >= bounds.end)
                        break;
                    const Range paragraph = SVParagraphRangeSpec::ParagraphAt(mScriptText, cue, 0);
                    cues.push_back(ContinuedsBareParagraph(*mScriptText, paragraph));
                    own.cues.push_back(paragraph);
                    const int next = paragraph.end;
                    if (next <= cue)
                        break;
                    from = next;
                }
            } else {
                for (const SVSPParagraph& paragraph : *scene) {
                    if (paragraph.GetClassType() == SVElement::kCharacter)
                        cues.push_back(ContinuedsBareParagraph(*mScriptText, paragraph.GetOffset()));
                }
            }
            // The cues inside dual dialogue columns belong to the objects' own texts.
            if (!ContinuedsResolved(bounds))
                continue;
            mScriptText->VisitEmbeddedRefs(0, bounds, [&](SVEmbeddedRef& object, int offset) {
                if (object.GetKind() != kEmbeddedDualDialogue)
                    return;
                DualFound& dualFound = own.duals.emplace_back();
                dualFound.offset = offset;
                const memory_ref record = mScriptText->GetEmbedRecordAt(offset);
                if (!record)
                    return;
                if (const SVDualDialogueCues::Cues* kept = SVDualDialogueCues::Find(record)) {
                    // Cues kept for the record's bytes that hold no marker: nothing to take out,
                    // and the CONT'D pass after takes them as they are.
                    const auto holdsMarker = [this](const std::u16string& cue) {
                        const SVCollatedSearch::Match match = FindTypedContinued(cue);
                        return match.start >= 0 && match.length > 0;
                    };
                    if (!holdsMarker(kept->units[kDualDialogueLeft]) && !holdsMarker(kept->units[kDualDialogueRight])) {
                        dualFound.kept = true;
                        dualFound.text = kept->text;
                        dualFound.continued = kept->continued;
                        return;
                    }
                }
                SVEmbeddedDualDialogue dual(mScriptText, record);
                bool changed = false;
                for (SVEmbeddedDualDialoguePartition column : {kDualDialogueLeft, kDualDialogueRight}) {
                    if (SVGalleyText* columnText = dual.GetColumnText(column))
                        changed = !RemoveTypedContinued(*columnText, ContinuedsBareParagraph(*columnText, 0)).IsEmpty() ||
                                  changed;
                }
                if (changed) {
                    dual.WriteToRecord();
                    removed = true;
                }
            });
        }
        // Last first, so that the earlier offsets stay valid.
        for (auto cue = cues.rbegin(); cue != cues.rend(); ++cue) {
            const Range gone = RemoveTypedContinued(*mScriptText, *cue);
            if (gone.IsEmpty())
                continue;
            removed = true;
            const int length = gone.GetLength();
            if (gone.end <= selection.start)
                selection.start -= length;
            if (gone.end <= selection.end)
                selection.end -= length;
        }
        if (removed) {
            mScript.ForceBuildSceneList();
        } else if (cueSpec && scenesFound) {
            found.style = cueSpec->GetStyleSheetID();
            *scenesFound = std::move(found);
        }
    }
    if (!removed)
        return;
    mScriptText->SetSelection(SVRangeSpec(selection.start, selection.end), false);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.PostNotification(kSelectionChanged, mScriptText);
    centre.PostNotification(kTextChanged, mScriptText);
    centre.PostNotification(kContinuedChanged, mScriptText);
    batch.End(1);
}
