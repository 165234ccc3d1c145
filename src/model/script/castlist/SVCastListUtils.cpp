/*
 * Builds cast lists by reading names out of script text and merging them with the names stored on
 * scenes. For a scene, control goes from BuildSceneCastList to one of two readers, for plain or
 * omitted scenes; both end in AddNamesFromTextRange, which collects dual-dialogue names and then
 * cue names. The list comes back unsorted, and SVScene::RebuildCastList sorts it with
 * SortBySortOption before caching it. The script-wide list and the membership questions read those
 * cached lists instead of the text, so they are only as fresh as the last rebuild. The only shared
 * state is the script pointer, which many of the methods test for null.
 */
#include "model/script/castlist/SVCastListUtils.h"

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVVisitorStatus.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVNameUtils.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/script/scenes/SVScene.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/scripttext/omitted/SVEmbeddedOmittedScene.h"

#include <cctype>
#include <climits>
#include <memory>

namespace {

constexpr char kCastListElementName[] = "Cast List";
constexpr char kGeneralElementName[] = "General";
constexpr char kCharacterElementName[] = "Character";

// Both values must match for a range to count as missing; an empty range at a real offset does
// not, and goes on to the searches.
bool IsUnresolvedAndEmpty(const SVGenericRange<int>& range)
{
    return range.start == kUnresolvedRangeStart && range.end == 0;
}

// The paragraph's text without its paragraph mark.
std::string ParagraphText(const SVGalleyText& text, const SVGenericRange<int>& paragraph)
{
    std::string plain = text.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
    // Only one mark is taken off, and text that does not end in one is returned as it is.
    if (!plain.empty() && plain.back() == '\r')
        plain.pop_back();
    return plain;
}

// The decimal number at the start of the text the way "%d" scanning reads it (white space first,
// an optional sign), clamped to the range of long long; nothing when no digit follows.
bool ScanNumber(const std::string& text, std::size_t at, long long& value)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    // On this exit the caller's value is left untouched. A sign with no digit after it, as in "
    // -x", ends here too.
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at])))
        return false;
    long long number = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        const int digit = text[at] - '0';
        // Tests before multiplying, so the signed number cannot overflow. With 922337203685477580
        // read so far, a next digit of 7 still fits exactly, while an 8 makes the right side one
        // smaller and clamps.
        if (number > (LLONG_MAX - digit) / 10) {
            number = LLONG_MAX;
            while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])))
                ++at;
            break;
        }
        number = number * 10 + digit;
    }
    // Safe to negate because the number never exceeds LLONG_MAX, so the lowest result is
    // -LLONG_MAX.
    value = negative ? -number : number;
    return true;
}

// The offset of the first omitted-scene object that starts in the range; -1 when none does. The
// visit stays inside the range: a search from the range's start would run on to the text's end.
int OmittedObjectIn(const SVGalleyText& text, const SVGenericRange<int>& range)
{
    int found = -1;
    // Stopping at the first match makes the result the first one the visit reports. Offset 0 is a
    // valid find, so callers must test for a negative result, not for zero.
    text.VisitEmbeddedRefsWithStatus(0, range, [&found](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() != kEmbeddedOmittedScene)
            return kVisitorContinue;
        found = offset;
        return kVisitorStop;
    });
    return found;
}

} // namespace

std::string SVCastListUtils::MakeUniqueName(const std::vector<std::string>& names, const std::string& base)
{
    // Zero also stands for "no name matched", which gives the bare base. With "NEW CHARACTER" and
    // "NEW CHARACTER 4" the values are 1 and 4, so the result is "NEW CHARACTER 5".
    long long highest = 0;
    for (const std::string& name : names) {
        // The match is case-sensitive and by prefix only: "NEW CHARACTERS" passes it, has no
        // number after the base and so counts as 1. A name shorter than the base compares unequal
        // and is skipped.
        if (name.compare(0, base.size(), base) != 0)
            continue;
        long long value = 1;
        if (!ScanNumber(name, base.size(), value))
            value = 1;
        highest = std::max(highest, value);
    }
    if (highest == 0)
        return base;
    // The next number saturates: a stored name at the top of the range cannot wrap it.
    const long long next = highest == LLONG_MAX ? LLONG_MAX : highest + 1;
    return base + " " + std::to_string(next);
}

// ---- building ----

SVCastList SVCastListUtils::BuildSceneCastList(const SVScene& scene) const
{
    SVCastList castList;
    const SVSPText* text = mScript ? mScript->GetText() : nullptr;
    if (scene.HasText() && text) {
        // Omitted when an omitted-scene object lies inside the scene's range.
        const SVGenericRange<int> range = scene.GetRange();
        // An unresolved range takes the else branch, where AddNamesFromTextRange makes the same
        // test and adds nothing. When an omitted-scene object is found, the scene's own range is
        // not read for names at all.
        if (!IsUnresolvedAndEmpty(range) && OmittedObjectIn(*text, range) >= 0)
            AddOmittedSceneNames(castList, scene);
        else
            AddSceneTextNames(castList, scene);
    }
    // Merged last, so a stored name that also speaks in the text keeps its speaking entry and its
    // place. This is also the only source of names when the scene or the script has no text.
    MergeCastLists(castList, scene.GetNonSpeakingCastList());
    return castList;
}

void SVCastListUtils::AddSceneTextNames(SVCastList& castList, const SVScene& scene) const
{
    AddNamesFromTextRange(castList, scene, mScript ? mScript->GetText() : nullptr, scene.GetRange());
}

void SVCastListUtils::AddOmittedSceneNames(SVCastList& castList, const SVScene& scene) const
{
    SVSPText* text = mScript ? mScript->GetText() : nullptr;
    if (!text)
        return;
    // Only an omitted-scene object inside the scene's own range holds its text: an object of
    // another kind (a picture, a note) or one of a later scene is not read as one.
    const SVGenericRange<int> range = scene.GetRange();
    if (IsUnresolvedAndEmpty(range))
        return;
    const int at = OmittedObjectIn(*text, range);
    if (at < 0)
        return;
    const std::unique_ptr<SVEmbeddedOmittedScene> omitted = SVEmbeddedOmittedScene::At(*text, at);
    if (!omitted)
        return;
    // The held text has its own offsets, so it is read from 0 to its size and not by the scene's
    // range. The shared pointer keeps that text alive until the names are read.
    if (const std::shared_ptr<SVGalleyText> held = omitted->GetTextPtr())
        AddNamesFromTextRange(castList, scene, held.get(), SVGenericRange<int>(0, held->GetTextSize()));
}

void SVCastListUtils::AddNamesFromTextRange(SVCastList& castList, const SVScene& scene, const SVGalleyText* text,
                                            const SVGenericRange<int>& range) const
{
    if (!text || IsUnresolvedAndEmpty(range))
        return;
    // One set serves both calls, so a character found in a dual dialogue is not added again by a
    // cue. Swapping the calls would change the order of the unsorted list.
    std::set<std::string> taken;
    AddSpeakingNames(castList, scene, GetNamesFromDualDialogueInRange(text, range), taken);
    AddSpeakingNames(castList, scene, GetNamesFromCharacterCuesInRange(text, range), taken);
}

void SVCastListUtils::AddSpeakingNames(SVCastList& castList, const SVScene& scene,
                                       const std::vector<std::string>& names, std::set<std::string>& taken) const
{
    // Each name is copied because upper-casing changes it in place. "Anna" and "ANNA" both become
    // "ANNA", so only the first is appended, and its character text is looked up by the
    // upper-cased form.
    for (std::string name : names) {
        sv::ToUpper(name);
        if (!taken.insert(name).second)
            continue;
        castList.Append(SVCastMember(name, scene.GetCharacterText(name), true));
    }
}

void SVCastListUtils::MergeCastLists(SVCastList& target, const SVCastList& source)
{
    for (const SVCastMember& member : source) {
        // Names are matched exactly, case included. The speaking flag is only ever raised: a
        // silent entry in the source leaves a speaking one in the target as it was.
        if (SVCastMember* found = target.FindExact(member.GetName())) {
            if (member.IsSpeaking())
                found->SetSpeaking(true);
        } else {
            target.Append(member);
        }
    }
}

SVCastList SVCastListUtils::GetScriptCastList() const
{
    SVCastList result;
    if (!mScript)
        return result;
    // Has to run before the loop below, which merges the lists the scenes have cached.
    mScript->RefreshPendingCastLists();
    if (mScript->GetSceneCount() > 0) {
        for (auto scene = mScript->ScenesBegin(); scene != mScript->ScenesEnd(); ++scene)
            MergeCastLists(result, scene->GetCastList());
        return result;
    }
    SVSPText* text = mScript->GetText();
    const SVElement* character = mScript->GetElementList().FindElement(kCharacterElementName);
    if (!text || !character)
        return result;
    // Without scenes the cues are listed as they stand, extensions and all, none speaking.
    const int end = text->GetRange(sv::textinterface::range::DOCUMENT_END).start;
    SVCastList cues;
    const int sortOption = mScript->GetCastListSortOption();
    for (int position = 0; position < end;) {
        const int at = mScript->FindNextParagraphOfElement(*character, position);
        if (at < 0)
            break;
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, at, 0);
        if (paragraph.start < 0)
            break;
        cues.AddName(ParagraphText(*text, paragraph), SVAttributedString(), false, sortOption);
        // The range's end is the next paragraph's start.
        if (paragraph.end <= at)
            break;
        position = paragraph.end;
    }
    // Passing the cues through the merge leaves one entry for each exact text, so a cue repeated
    // word for word is listed once, while "ANNA" and "ANNA (V.O.)" stay apart.
    MergeCastLists(result, cues);
    return result;
}

// ---- names in a text ----

std::string SVCastListUtils::GetFirstParagraphName(const SVGalleyText& text)
{
    return sv::CleanName(ParagraphText(text, SVParagraphRangeSpec::ParagraphAt(&text, 0, 0)));
}

std::vector<std::string> SVCastListUtils::GetNamesFromDualDialogueInRange(const SVGalleyText* text,
                                                                          const SVGenericRange<int>& range) const
{
    std::vector<std::string> names;
    SVSPText* owner = mScript ? mScript->GetText() : nullptr;
    if (!text || !owner || IsUnresolvedAndEmpty(range))
        return names;
    text->VisitEmbeddedRefs(0, range, [&](SVEmbeddedRef& object, int offset) {
        if (object.GetKind() != kEmbeddedDualDialogue)
            return;
        // The record is taken from the searched text, which may be the one held by an omitted
        // scene, while the dual dialogue is opened on the script's own text.
        const memory_ref record = text->GetEmbedRecordAt(offset);
        if (!record)
            return;
        const SVEmbeddedDualDialogue dual(owner, record);
        for (SVEmbeddedDualDialoguePartition column : {kDualDialogueLeft, kDualDialogueRight}) {
            if (const SVGalleyText* columnText = dual.GetColumnText(column))
                names.push_back(GetFirstParagraphName(*columnText));
        }
    });
    return names;
}

std::vector<std::string> SVCastListUtils::GetNamesFromCharacterCuesInRange(const SVGalleyText* text,
                                                                           const SVGenericRange<int>& range) const
{
    std::vector<std::string> names;
    if (!text || !mScript || !mScript->GetText() || IsUnresolvedAndEmpty(range))
        return names;
    // The Character element and its style sheet are the script's, whichever text is searched.
    const SVElement* character = mScript->GetElementList().FindElement(SVElement::kCharacter);
    if (!character || !character->GetParagraphSpec())
        return names;
    const SVStyleSheetID style = character->GetParagraphSpec()->GetStyleSheetID();
    const SVStyleSheetID noStop;
    // The search is given a start but no end, so the test against the range's end is what keeps
    // out cues of later scenes.
    for (int at = text->FindParagraphWithStyle(style, false, noStop, nullptr, range.start); at >= 0 && at < range.end;) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, at, 0);
        std::string name = sv::CleanName(ParagraphText(*text, paragraph));
        if (!name.empty())
            names.push_back(std::move(name));
        // The last paragraph may be found again at the end of the text: the walk moves on only.
        const int next = text->FindParagraphWithStyle(style, false, noStop, nullptr, paragraph.end);
        if (next <= at)
            break;
        at = next;
    }
    return names;
}

// ---- membership ----

bool SVCastListUtils::IsSpeakingInScene(const std::string& name, const SVScene& scene) const
{
    const SVCastList castList = scene.GetCastList();
    // No case folding is done here. Speakers taken from the text are stored upper-cased, so "Anna"
    // does not find the speaker "ANNA".
    const SVCastMember* member = castList.FindExact(name);
    return member && member->IsSpeaking();
}

bool SVCastListUtils::IsNonSpeakingInScene(const std::string& name, const SVScene& scene) const
{
    const SVCastList castList = scene.GetCastList();
    const SVCastMember* member = castList.FindExact(name);
    // Not the opposite of IsSpeakingInScene: for a name the scene does not list, both answer
    // false.
    return member && !member->IsSpeaking();
}

bool SVCastListUtils::SceneHasCharacter(const std::string& name, const SVScene& scene) const
{
    return scene.GetCastList().Contains(name);
}

bool SVCastListUtils::IsCharacterInScene(const std::string& name, const SVScene& scene) const
{
    std::string upper = name;
    sv::ToUpper(upper);
    // Only the asked name is upper-cased, not the members, so a member stored in mixed case is not
    // matched; SceneHasCharacter ignores case.
    return scene.GetCastList().FindExact(upper) != nullptr;
}

std::string SVCastListUtils::GetNewCharacterName(const SVScene& scene) const
{
    std::vector<std::string> names;
    for (const SVCastMember& member : scene.GetCastList())
        names.push_back(member.GetName());
    // The name is new for this scene only; another scene may already list it.
    return MakeUniqueName(names, kNewCharacterBase);
}

// ---- order ----

void SVCastListUtils::SortAlphabetically(SVCastList& castList)
{
    castList.Sort(SVCastList::kAlphabetical);
}

void SVCastListUtils::SortByCustomOrder(SVCastList& castList) const
{
    // Needs a script. SortBySortOption keeps to this by falling back to alphabetical order when
    // there is none.
    castList.SortByOrder(mScript->GetCustomCastOrder());
}

void SVCastListUtils::SortBySortOption(SVCastList& castList) const
{
    const int option = mScript ? mScript->GetCastListSortOption() : SVCastList::kAlphabetical;
    if (option == SVCastList::kCustomOrder)
        SortByCustomOrder(castList);
    else
        castList.Sort(option);
}

// ---- automatic cast-list settings ----

void SVCastListUtils::ApplyAutoCastListSettings(bool generate, const std::string& castListElement) const
{
    if (!mScript || !mScript->GetText())
        return;
    // Without this exit the first conversion would turn the very paragraphs that are meant to stay
    // Cast List into General.
    if (generate && castListElement == kCastListElementName)
        return;
    // Must come before the second conversion; in the other order the paragraphs just made Cast
    // List would become General as well.
    ConvertParagraphs(kCastListElementName, kGeneralElementName);
    if (generate)
        ConvertParagraphs(castListElement, kCastListElementName);
}

void SVCastListUtils::ConvertParagraphs(const std::string& from, const std::string& to) const
{
    if (from == to)
        return;
    const SVElementList& elements = mScript->GetElementList();
    // Both elements must exist in the script, or nothing is changed. With an unknown cast-list
    // element, the earlier change of Cast List paragraphs to General still stands.
    if (!elements.FindElement(from) || !elements.FindElement(to))
        return;
    SVScriptUtils::ReplaceElementInScript(from, to, *mScript);
}
