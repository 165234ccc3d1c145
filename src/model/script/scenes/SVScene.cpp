/*
 * Turns a heading offset into the scene's range, heading, page labels, properties and paragraphs
 * by asking the script text and its paragraph data afresh. Two results are kept, the scene's range
 * and the heading's, and they hold only while a script exists and its scene list is not stale.
 * Range-based readers go through GetRange and stop on kUnresolved, which also covers a missing
 * text. Property readers go through GetProperties and accept null, while most setters go through
 * GetPropertiesForEdit, which adds a run to the heading when there is none. Setters are const
 * because they change that run and not the handle, so copies of a scene with the same text and
 * offset see the same properties.
 */
#include "model/script/scenes/SVScene.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/textutils/SVTimedLockGuard.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <string>

namespace {

// Posted word for word as the notification's name, so an observer that matches by name has to use
// exactly this text.
constexpr char kSceneRebuildCastList[] = "Rebuild Scene Cast List in Const function";
// Embedded objects of this kind hold the text of an omitted scene.
constexpr int kSceneOmittedKind = 4;
// Short tries of the text's lock for reading a heading while the editor may hold it.
constexpr int kSceneHeadingLockMs = 10;
constexpr int kSceneHeadingLockTries = 5;

} // namespace

// The offset is stored unchecked; the readers compare it with the text's size when they are
// called, since the text may shrink after the handle is made. Both ranges stay unresolved until
// first asked for.
SVScene::SVScene(SVSPText* text, int headingOffset) : mText(text), mOffset(headingOffset) {}

bool SVScene::IsSceneStart(const SVElement& element)
{
    return element.GetClassType() == SVElement::kSceneHeading || sv::EqualsIgnoreCase(element.GetName(), "Scene Heading");
}

SVScript* SVScene::GetScript() const
{
    // Null when there is no text, and also when the text's owner is not an SVScript, so callers
    // must test the result even on a valid scene.
    return mText ? dynamic_cast<SVScript*>(mText->GetScript()) : nullptr;
}

int SVScene::SortOption() const
{
    const SVScript* script = GetScript();
    // Falls back to alphabetical order so that cast edits still have a defined order when no
    // script can be reached.
    return script ? script->GetCastListSortOption() : SVCastList::kAlphabetical;
}

bool SVScene::operator==(const SVScene& other) const
{
    if (mOffset != other.mOffset)
        return false;
    // Within one text the offset alone identifies the scene, so the heading is read, under the
    // lock, only when two different texts are compared.
    if (mText == other.mText)
        return true;
    return GetHeadingText() == other.GetHeadingText();
}

// ---- range and heading ----

SVGenericRange<int> SVScene::GetRange() const
{
    // An offset equal to the text's size still passes; only one beyond it is unresolved. The test
    // comes before the cache, so a range kept earlier is not handed out once the text has become
    // shorter than the offset.
    if (!mText || mOffset > mText->GetTextSize())
        return {kUnresolved, 0, false};
    const SVScript* script = GetScript();
    // Without a script there is nothing to tell whether the kept range is stale, so it is resolved
    // on each call. The spec does not trim, which matches the ranges that KeepRange receives from
    // the walk over all scenes.
    if (mRange.start == kUnresolved || !script || script->IsSceneListStale())
        mRange = mText->GetRange(SVSceneRangeSpec(SVPositionSpec(mOffset), false));
    return mRange;
}

SVGenericRange<int> SVScene::GetHeadingParagraphRange() const
{
    if (!mText || mOffset > mText->GetTextSize())
        return {kUnresolved, 0, false};
    const SVScript* script = GetScript();
    // Same rule as in GetRange, but with a cache of its own: KeepRange fills only the scene's
    // range, so this one may still be unset when that one is known.
    if (mHeadingRange.start == kUnresolved || !script || script->IsSceneListStale())
        mHeadingRange = mText->GetParagraphRange(mOffset);
    return mHeadingRange;
}

std::string SVScene::GetHeadingText(int flags) const
{
    if (!mText || mOffset > mText->GetTextSize())
        return {};
    // The guard lives until the function returns, so finding the paragraph and reading its text
    // happen under one hold of the lock and the bounds cannot go out of date in between.
    const SVTimedLockGuard lock(mText->GetMutex(), kSceneHeadingLockMs, kSceneHeadingLockTries);
    if (!lock.IsLocked())
        return {};
    const SVGenericRange<int> bare = SVParagraphRangeSpec::ParagraphAt(mText, mOffset, 1);
    return mText->GetText(SVRangeSpec(bare.start, std::max(bare.start, bare.end)), flags, 0, 0, 0);
}

SVAttributedString SVScene::GetHeadingAttributedText(int offset, int length) const
{
    if (!mText || mOffset > mText->GetTextSize())
        return SVAttributedString(std::string());
    const SVGenericRange<int> bare = SVParagraphRangeSpec::ParagraphAt(mText, mOffset, 1);
    // Both ends are held inside the heading without its mark. With a heading of 100 to 120, offset
    // 5 and length 8 give 105 to 113, and length 50 gives 105 to 120. A negative offset counts as
    // 0, and a negative length runs to the heading's end.
    const int start = std::clamp(mOffset + std::max(offset, 0), bare.start, std::max(bare.start, bare.end));
    const int end = length < 0 ? std::max(start, bare.end) : std::clamp(start + length, start, std::max(start, bare.end));
    return mText->GetAttributedString(SVRangeSpec(start, end), 0);
}

std::string SVScene::GetNumberedHeadingText() const
{
    if (!mText || mOffset > mText->GetTextSize())
        return {};
    const std::string number = GetSceneNumber();
    const std::string heading = GetHeadingText();
    return number.empty() ? heading : number + "  " + heading;
}

std::string SVScene::GetText() const
{
    const SVGenericRange<int> range = GetRange();
    // An unresolved range is also what GetRange gives without a text, so past this test mText can
    // be used without checking it again.
    if (range.start == kUnresolved || range.end <= range.start)
        return {};
    return mText->GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
}

// ---- numbers and pages ----

std::string SVScene::GetSceneNumber() const
{
    if (!mText || mOffset > mText->GetTextSize() || !mText->GetScriptParagraphDataMgr())
        return {};
    return SVParDataInfo::GetParagraphDataString(*mText->GetScriptParagraphDataMgr(), SVParDataInfo::kNumber, mOffset);
}

void SVScene::SetSceneNumber(const std::string& number) const
{
    if (mText && mText->GetScriptParagraphDataMgr())
        SVParDataInfo::SetParagraphData(*mText->GetScriptParagraphDataMgr(), SVParDataInfo::kNumber, number, mOffset);
}

std::string SVScene::GetPageNumberString() const
{
    const SVGenericRange<int> range = GetRange();
    if (range.start == kUnresolved)
        return {};
    return mText->GetPageLabelAt(SVPositionSpec(range.start), 0);
}

std::string SVScene::GetEndPageNumberString() const
{
    const SVGenericRange<int> range = GetRange();
    if (range.start == kUnresolved)
        return {};
    // The range's end is exclusive, so the last character is at end - 1: a scene of 100 to 180 is
    // looked up at 179. For an empty range the start is used, which keeps the position from
    // falling before the scene.
    return mText->GetPageLabelAt(SVPositionSpec(std::max(range.start, range.end - 1)), 0);
}

std::set<std::string> SVScene::GetPageLabels() const
{
    std::set<std::string> labels;
    const SVGenericRange<int> range = GetRange();
    if (range.start == kUnresolved)
        return labels;
    const int first = mText->GetPageIndexAt(SVPositionSpec(range.start), 0);
    const int last = mText->GetPageIndexAt(SVPositionSpec(std::max(range.start, range.end - 1)), 0);
    // A negative first index is raised to 0; if the last is negative too, the loop does not run
    // and the set stays empty. The set merges equal labels and sorts them as strings, so "10"
    // comes before "2".
    for (int page = std::max(first, 0); page <= last; ++page)
        labels.insert(mText->GetPageLabel(page, 0));
    return labels;
}

std::string SVScene::GetGoalText() const
{
    const SVSubordinateTo link = GetSubordinateTo();
    // The comparison is negated so that a NaN is turned away along with negative numbers. The
    // upper limit keeps the product below in the range of an int.
    if (link.GetType() != SVSubordinateTo::kPageGoal || !(link.GetNumber() >= 0.0) || link.GetNumber() > 1.0e6)
        return {};
    // Adding a sixteenth before truncating rounds to the nearest eighth. For 2.5 the product is
    // 20.5, cut to 20, which gives page 3 and rest 4: "[g.3 4/8]". For 1.95 it is 16.1, cut to 16,
    // which gives "[g.3]", and 0 gives "[g.1]".
    const int eighths = static_cast<int>(8.0 * (link.GetNumber() + 0.0625));
    const int page = eighths / 8 + 1;
    const int rest = eighths % 8;
    return rest == 0 ? "[g." + std::to_string(page) + "]"
                     : "[g." + std::to_string(page) + " " + std::to_string(rest) + "/8]";
}

// ---- properties ----

SVSPParagraphRun* SVScene::GetProperties() const
{
    if (!mText || !mText->GetScriptParagraphDataMgr() || mOffset > mText->GetTextSize())
        return nullptr;
    return mText->GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(mOffset));
}

SVSPParagraphRun* SVScene::GetPropertiesForEdit() const
{
    if (SVSPParagraphRun* run = GetProperties())
        return run;
    // A null from GetProperties means either no run yet or no place for one, so the conditions are
    // tested again before a run is made at the heading.
    if (!mText || !mText->GetScriptParagraphDataMgr() || mOffset > mText->GetTextSize())
        return nullptr;
    return &mText->GetScriptParagraphDataMgr()->SetRunData(SVSPParagraphRun(), mOffset);
}

void SVScene::SetProperties(const SVSPParagraphRun& properties) const
{
    SVSPParagraphRun* run = GetPropertiesForEdit();
    if (!run || run == &properties)
        return;
    // The range is saved first because Assign takes over the other run's content; putting it back
    // keeps the run on this heading and not at the place the properties came from.
    const SVGenericRange<int> range = run->GetRange();
    run->Assign(properties);
    run->SetRange(range);
}

std::string SVScene::GetTitle() const
{
    const SVSPParagraphRun* run = GetProperties();
    return run ? run->GetTitleText() : std::string();
}

void SVScene::SetTitle(const std::string& title) const
{
    if (SVSPParagraphRun* run = GetPropertiesForEdit())
        run->SetTitleText(title);
}

SVAttributedString SVScene::GetAttributedTitle() const
{
    const SVSPParagraphRun* run = GetProperties();
    return run ? run->GetTitle() : SVAttributedString(std::string());
}

void SVScene::SetAttributedTitle(const SVAttributedString& title) const
{
    if (SVSPParagraphRun* run = GetPropertiesForEdit())
        run->SetTitle(title);
}

SVNamedColor SVScene::GetColor() const
{
    const SVSPParagraphRun* run = GetProperties();
    return SVNamedColor(run ? run->GetColor() : SVColor::NoColor(), std::string());
}

void SVScene::SetColor(const SVNamedColor& color) const
{
    if (SVSPParagraphRun* run = GetPropertiesForEdit())
        run->SetColor(color.GetColor());
}

SVAttributedString SVScene::GetSummary() const
{
    const SVSPParagraphRun* run = GetProperties();
    return run ? run->GetSummary() : SVAttributedString(std::string());
}

std::string SVScene::GetSummaryText() const
{
    const SVSPParagraphRun* run = GetProperties();
    return run ? run->GetSummaryText() : std::string();
}

void SVScene::SetSummary(const SVAttributedString& summary) const
{
    if (SVSPParagraphRun* run = GetPropertiesForEdit())
        run->SetSummary(summary);
}

SVSubordinateTo SVScene::GetSubordinateTo() const
{
    const SVSPParagraphRun* run = GetProperties();
    return run ? run->GetSubordinateTo() : SVSubordinateTo();
}

void SVScene::SetSubordinateTo(const SVSubordinateTo& link) const
{
    if (SVSPParagraphRun* run = GetPropertiesForEdit())
        run->SetSubordinateTo(link);
}

// ---- cast list ----

SVCastList SVScene::GetCastList() const
{
    const SVSPParagraphRun* run = GetProperties();
    if (!run)
        return {};
    if (!run->IsCastListBuilt()) {
        if (SVScript* script = GetScript()) {
            SVNotificationCenter::GetInstance().PostNotificationWithInfo(kSceneRebuildCastList, std::to_string(mOffset),
                                                                         script);
            // Observers of the notification may replace or remove runs, so the earlier pointer
            // must not be used after the post. If the list was not rebuilt, whatever the run holds
            // is returned.
            run = GetProperties();
            if (!run)
                return {};
        }
    }
    return run->GetCastList();
}

void SVScene::SetCastList(const SVCastList& castList) const
{
    // An empty list clears an existing run's list but does not create a run just to hold nothing.
    SVSPParagraphRun* run = castList.IsEmpty() ? GetProperties() : GetPropertiesForEdit();
    if (run)
        run->SetCastList(castList);
}

SVCastList SVScene::GetNonSpeakingCastList() const
{
    const SVSPParagraphRun* run = GetProperties();
    return run ? run->GetNonSpeakingCast(SortOption()) : SVCastList();
}

void SVScene::AddCastMember(const std::string& name, const SVAttributedString& text, bool speaking) const
{
    if (SVSPParagraphRun* run = GetPropertiesForEdit())
        run->AddCastName(name, text, speaking, SortOption());
}

void SVScene::RemoveCastMember(const std::string& name) const
{
    // Uses the look-up that makes no run: without properties there is no member to remove.
    if (SVSPParagraphRun* run = GetProperties())
        run->RemoveCastName(name);
}

void SVScene::RenameCastMember(const std::string& oldName, const std::string& newName) const
{
    if (SVSPParagraphRun* run = GetProperties())
        run->RenameCast(oldName, newName, SortOption());
}

SVAttributedString SVScene::GetCharacterText(const std::string& name) const
{
    const SVSPParagraphRun* run = GetProperties();
    return run ? run->GetCastDisplayName(name) : SVAttributedString(std::string());
}

void SVScene::SetCharacterText(const std::string& name, const SVAttributedString& text) const
{
    if (SVSPParagraphRun* run = GetPropertiesForEdit())
        run->SetCastDisplayName(name, text, SortOption());
}

void SVScene::RemoveCharacterText(const std::string& name) const
{
    SVSPParagraphRun* run = GetProperties();
    // The name is written only when it has text to clear, because SetCastDisplayName on an
    // unlisted name would add it as a non-speaking member.
    if (run && !run->GetCastDisplayName(name).GetText().empty())
        run->SetCastDisplayName(name, SVAttributedString(std::string()), SortOption());
}

// ---- omission ----

bool SVScene::IsOmitted() const
{
    const SVGenericRange<int> range = GetRange();
    if (range.start == kUnresolved)
        return false;
    // Only the scene's own range is searched: a walk to the end of the text for every scene made
    // a pass over all scenes quadratic in the script's length.
    bool omitted = false;
    mText->VisitEmbeddedRefsWithStatus(0, range, [&omitted](SVEmbeddedRef& object, int) {
        omitted = object.GetKind() == kSceneOmittedKind;
        // Stops at the first match, so a later object of another kind cannot overwrite the result.
        return omitted ? kVisitorStop : kVisitorContinue;
    });
    return omitted;
}

// ---- the paragraphs of the range ----

SVScene::Iterator& SVScene::Iterator::operator++()
{
    if (mParagraph.IsEnd())
        return *this;
    const SVGenericRange<int> range = mParagraph.GetRange();
    // The next paragraph starts where this one ends. In a scene of 100 to 180 with paragraphs 100
    // to 120 and 120 to 180, the first step moves to 120 and the second finds 180 and ends. An
    // empty paragraph also ends the walk, as it would otherwise be visited forever.
    if (range.end >= mEnd || range.end <= range.start || !mParagraph.GetScript())
        mParagraph = SVSPParagraph();
    else
        mParagraph = SVSPParagraph(*mParagraph.GetScript(), range.end);
    return *this;
}

SVScene::Iterator SVScene::begin() const
{
    const SVGenericRange<int> range = GetRange();
    SVScript* script = GetScript();
    // The script is needed here because a paragraph is built from a reference to it; without one
    // the walk is empty even if the range is resolved.
    if (range.start == kUnresolved || range.end <= range.start || !script)
        return end();
    return Iterator(SVSPParagraph(*script, range.start), range.end);
}

SVScene::Iterator SVScene::end() const
{
    return Iterator();
}
