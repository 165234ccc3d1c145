/*
 * Keeps the lists of a script text in step with what is written in it, along two paths. Learning
 * splits one finished paragraph and adds its parts to the lists. Rebuilding walks the whole text,
 * counts the parts, sorts them and hands the names to ReplaceList, which empties the list and
 * refills it. Both paths end in the same add functions, so the continued marker and the reserved
 * location are kept out either way. No state is held here: the lists belong to the text and the
 * tally to the caller.
 */
#include "model/cuewise/SVCuewiseListOps.h"

#include "core/resources/SVStringResource.h"
#include "core/services/dialogs/SVWaitCursor.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/SVCharacterDataMgr.h"
#include "model/cuewise/SVCharacterElement.h"
#include "model/cuewise/SVElementTextHelpers.h"
#include "model/cuewise/SVSceneHeading.h"
#include "model/cuewise/base/SVCuewiseListItem.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>
#include <unordered_map>

namespace {

std::string Trimmed(std::string text) {
    sv::Trim(text, sv::kTrimSet);
    return text;
}

std::string TrimmedRight(std::string text) {
    sv::TrimRight(text, sv::kTrimSet);
    return text;
}

// The script's cast: every name of every scene's cast list, once ignoring case, in order.
std::vector<std::string> ScriptCast(SVSPText& text) {
    std::vector<std::string> names;
    text.VisitElements(SV::kForward, SVGenericRange<int>(0, text.GetTextSize()),
                       [&](const SVGenericRange<int>& range, SVElement::ClassType, const SVElement& element) {
                           if (!SVScene::IsSceneStart(element))
                               return kVisitorContinue;
                           for (const SVCastMember& member : SVScene(&text, range.start).GetCastList()) {
                               // The first spelling met is the one kept: "Anna" in one scene and
                               // "ANNA" in a later one give the single name "Anna".
                               const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
                                   return sv::EqualsIgnoreCase(name, member.GetName());
                               });
                               if (!known)
                                   names.push_back(member.GetName());
                           }
                           return kVisitorContinue;
                       });
    return names;
}

// The part of a paragraph's text that feeds the list, trimmed where the helper offers it.
std::string PartFor(SVCuewiseListNumber number, const std::string& paragraph, const SVCuewiseLists& lists) {
    switch (number) {
    case SVCuewiseListNumber::kCharacters:
        return Trimmed(sv::CueNameOf(paragraph, true));
    case SVCuewiseListNumber::kExtensions:
        return sv::CueExtensionOf(paragraph, true);
    case SVCuewiseListNumber::kSceneIntros:
        return Trimmed(sv::HeadingIntroOf(paragraph, lists.GetSceneIntroSeparator(), true));
    case SVCuewiseListNumber::kLocations:
        return sv::HeadingLocationOf(paragraph, lists.GetSceneIntroSeparator(), lists.GetTimeOfDaySeparator(), true);
    case SVCuewiseListNumber::kTimesOfDay:
        return Trimmed(sv::HeadingTimeOfDayOf(paragraph, lists.GetTimeOfDaySeparator()));
    case SVCuewiseListNumber::kTransitions:
        return sv::TransitionTextOf(paragraph, true);
    default:
        return {};
    }
}

// The default stands for the three lists fed by scene headings: intros, locations and times of
// day. A new list fed by another element needs its own case here as well as in PartFor.
SVElement::ClassType FeedingElement(SVCuewiseListNumber number) {
    switch (number) {
    case SVCuewiseListNumber::kCharacters:
    case SVCuewiseListNumber::kExtensions:
        return SVElement::kCharacter;
    case SVCuewiseListNumber::kTransitions:
        return SVElement::kTransition;
    default:
        return SVElement::kSceneHeading;
    }
}

// Counts first and replaces last, because PartFor reads the separators from the same lists object
// during the walk. Without a script or a feeding element no paragraph is counted; the list then
// ends up empty, apart from the cast names that Characters still receives.
void RebuildList(SVSPText& text, SVCuewiseListNumber number) {
    SVSPTextOwner* owner = text.GetScript();
    const SVElement* element = owner ? owner->GetElementList().FindElement(FeedingElement(number)) : nullptr;
    std::vector<SVNameCount> counts;
    // The position in counts of each part, byte for byte.
    std::unordered_map<std::string, std::size_t> positions;
    if (element && element->GetParagraphSpec()) {
        const SVStyleSheetID style = element->GetParagraphSpec()->GetStyleSheetID();
        const SVCuewiseLists& lists = text.GetCuewiseLists();
        text.VisitElements(SV::kForward, SVGenericRange<int>(0, text.GetTextSize()),
                           [&](const SVGenericRange<int>& range, SVElement::ClassType, const SVElement& paragraphElement) {
                               const SVParagraphSpec* spec = paragraphElement.GetParagraphSpec();
                               // Paragraphs are chosen by style sheet, not by the class type
                               // passed to the visitor, so every element that shares the feeding
                               // element's style sheet is counted too.
                               if (!spec || !(spec->GetStyleSheetID() == style))
                                   return kVisitorContinue;
                               std::string paragraph = text.GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
                               while (!paragraph.empty() && paragraph.back() == '\r')
                                   paragraph.pop_back();
                               const std::string part = PartFor(number, paragraph, lists);
                               if (part.empty())
                                   return kVisitorContinue;
                               // The map gives each part its index in counts, and emplace leaves
                               // an existing index alone. Spellings that differ in case are
                               // counted apart here and only merged in ReplaceList, where the
                               // first, thus the more frequent, is added: "Night" three times and
                               // "NIGHT" twice leave "Night".
                               const auto [found, added] = positions.emplace(part, counts.size());
                               if (added)
                                   counts.emplace_back(part, 1);
                               else
                                   counts[found->second].AddOne();
                               return kVisitorContinue;
                           });
    }
    // Cast names without a cue of their own enter with a count of 0, so the sort puts them behind
    // every name that has one. A name already counted with the same bytes is skipped.
    if (number == SVCuewiseListNumber::kCharacters) {
        for (const std::string& name : ScriptCast(text)) {
            if (positions.emplace(name, counts.size()).second)
                counts.emplace_back(name, 0);
        }
    }
    // The sort must be stable so that parts with equal counts stay in script order: cues ANNA,
    // BOB, BOB, CARL become BOB, ANNA, CARL. From here on the indexes in positions no longer fit
    // counts.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const SVNameCount& a, const SVNameCount& b) { return a.GetCount() > b.GetCount(); });
    std::vector<std::string> names;
    names.reserve(counts.size());
    for (const SVNameCount& count : counts)
        names.push_back(count.GetName());
    SVCuewiseListOps::ReplaceList(text, names, number, nullptr);
}

} // namespace

std::string SVCuewiseListOps::ReservedLocation() { return GetStringResourceText(kReservedLocationString); }

// The cue is cut the same way as when it is learned, so "Anna (V.O.)" is looked up as "Anna" and
// finds an entry "ANNA".
bool SVCuewiseListOps::HasCharacter(const SVSPText& text, const std::string& cue) {
    const std::string name = Trimmed(sv::CueNameOf(cue, true));
    const auto& characters = text.GetCuewiseLists().GetCharacters();
    return std::any_of(characters.begin(), characters.end(),
                       [&](const SVCharacter& character) { return sv::EqualsIgnoreCase(character.GetName(), name); });
}

void SVCuewiseListOps::AddCharacterFrom(const std::string& name, SVSPText& text,
                                        const std::vector<SVCharacter>& previous) {
    if (name.empty())
        return;
    // Searching the previous characters first lets a name keep its whole record. The record's own
    // spelling goes into the list, not the spelling of the name passed in.
    const auto record = std::find_if(previous.begin(), previous.end(), [&](const SVCharacter& character) {
        return sv::EqualsIgnoreCase(character.GetName(), name);
    });
    SVCuewiseLists& lists = text.GetCuewiseLists();
    if (record == previous.end()) {
        SVCuewiseLists::CharacterAdapter characters = lists.CharactersAdapter();
        SVCuewiseMgr::AddIfAbsent(name, characters);
        return;
    }
    // A copy first: the previous characters may be the list itself.
    const SVCharacter copy = *record;
    const auto& current = lists.GetCharacters();
    // Two names that differ only in case find the same previous record; this test keeps the second
    // one from adding that record again.
    const bool held = std::any_of(current.begin(), current.end(), [&](const SVCharacter& character) {
        return sv::EqualsIgnoreCase(character.GetName(), copy.GetName());
    });
    if (!held)
        lists.Characters().push_back(copy);
}

// Passes a snapshot of the list as the previous characters, so the list can grow while the
// snapshot is read. A known name finds its record, is seen to be held and changes nothing; a new
// one is added with only its name.
void SVCuewiseListOps::AddCharacter(const std::string& name, SVSPText& text) {
    const std::vector<SVCharacter> own = text.GetCuewiseLists().GetCharacters();
    AddCharacterFrom(name, text, own);
}

void SVCuewiseListOps::AddExtension(const std::string& extension, SVSPText& text) {
    // Only this copy is straightened for the comparison; an extension that passes is handed on
    // with its quotes as written. With the marker "(CONT'D)", an extension "(cont’d)" becomes
    // "(cont'd)", equals it ignoring case and is left out. An empty marker blocks nothing.
    std::string straight = extension;
    sv::StraightenQuotes(straight);
    std::string continued = sv::ToUTF8(SVCharacterElement::ContinuedMarkerOf(text));
    if (!continued.empty() && sv::EqualsIgnoreCase(straight, continued))
        return;
    SVCuewiseLists::NameAdapter extensions = text.GetCuewiseLists().NamesAdapter(SVCuewiseListIndex::kExtensions);
    SVCuewiseMgr::AddIfAbsent(extension, extensions);
}

void SVCuewiseListOps::AddLocation(const std::string& location, SVSPText& text) {
    if (location.empty())
        return;
    const std::string reserved = ReservedLocation();
    if (!reserved.empty() && sv::EqualsIgnoreCase(location, reserved))
        return;
    SVCuewiseLists::NameAdapter locations = text.GetCuewiseLists().NamesAdapter(SVCuewiseListIndex::kLocations);
    SVCuewiseMgr::AddIfAbsent(location, locations);
}

// The caller passes a complete paragraph and its element class. Headings go through
// SVSceneHeading, which also consults the known entries, whereas a rebuild splits by the
// separators alone, so the two can cut the same heading differently.
void SVCuewiseListOps::LearnParagraph(const std::string& paragraph, SVSPText& text, int classType,
                                      SVCharacterDataMgr* tally) {
    SVCuewiseLists& lists = text.GetCuewiseLists();
    switch (classType) {
    case SVElement::kSceneHeading: {
        // The heading is parsed before any part is added, and it holds its own text and positions,
        // so the additions below cannot shift its parts. Its text is upper-cased, so the parts are
        // learned in capitals.
        const SVSceneHeading heading(lists, sv::ToUTF16(paragraph));
        // GetLocation removes leading blanks only; without this trim "HOUSE " and "HOUSE" could
        // become two entries.
        AddLocation(TrimmedRight(heading.GetLocation()), text);
        SVCuewiseLists::NameAdapter intros = lists.NamesAdapter(SVCuewiseListIndex::kSceneIntros);
        SVCuewiseMgr::AddIfAbsent(heading.GetIntro(), intros);
        SVCuewiseLists::NameAdapter times = lists.NamesAdapter(SVCuewiseListIndex::kTimesOfDay);
        SVCuewiseMgr::AddIfAbsent(heading.GetTimeOfDay(), times);
        // Identifiers only: the usage message never carries the script's words.
        const SVUUID paragraphID =
            text.GetParagraphDesc(SVParagraphRangeSpec(1, SVSelectionRangeSpec())).GetIdentifier();
        const SVAnalyticsMessage message("Writing Activity", paragraphID.ToString(), text.GetUUID().ToString(),
                                         "Element", "Scene Heading");
        // The notification is given the address of a local message, which lives only to the end of
        // this case.
        SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, &text));
        break;
    }
    case SVElement::kTransition: {
        SVCuewiseLists::NameAdapter transitions = lists.NamesAdapter(SVCuewiseListIndex::kTransitions);
        SVCuewiseMgr::AddIfAbsent(sv::TransitionTextOf(paragraph, true), transitions);
        break;
    }
    case SVElement::kCharacter: {
        // The same trimmed name goes to the list and to the tally, so "ANNA (V.O.)" and "ANNA"
        // count for one character.
        const std::string name = Trimmed(sv::CueNameOf(paragraph, true));
        AddCharacter(name, text);
        AddExtension(sv::CueExtensionOf(paragraph, true), text);
        if (tally)
            tally->CountDialogue(name);
        break;
    }
    default:
        break;
    }
}

void SVCuewiseListOps::RebuildLists(SVSPText& text, SVCuewiseListNumber number) {
    // This has to be a named object: it lives until the function returns, while an unnamed
    // temporary would be gone before the first list is rebuilt.
    const SVWaitCursor busy;
    if (number == SVCuewiseListNumber::kAll) {
        // List numbers run from 1 to kListCount without gaps, which is what allows the cast. Each
        // pass walks the whole text again.
        for (int list = 1; list <= sv::cuewise::kListCount; ++list)
            RebuildList(text, static_cast<SVCuewiseListNumber>(list));
    } else if (sv::cuewise::IsList(number)) {
        RebuildList(text, number);
    }
}

void SVCuewiseListOps::ReplaceList(SVSPText& text, const std::vector<std::string>& names, SVCuewiseListNumber number,
                                   SVCharacterDataMgr* tally) {
    if (!sv::cuewise::IsList(number))
        return;
    SVCuewiseLists& lists = text.GetCuewiseLists();
    if (number == SVCuewiseListNumber::kCharacters) {
        std::vector<SVCharacter> previous;
        // The swap empties the list and keeps the old records at hand for the names that stay.
        // With old records ANNA and BOB and new names BOB, CARL, the list becomes BOB's old record
        // and a fresh CARL; ANNA's record goes away with previous.
        previous.swap(lists.Characters());
        for (const std::string& name : names)
            AddCharacterFrom(name, text, previous);
        // Done once after the loop, so that the tally meets the finished list and not a
        // half-filled one.
        if (tally)
            tally->Synchronize();
        return;
    }
    const SVCuewiseListIndex index = sv::cuewise::ToIndex(number);
    // The list is emptied before names is read, so names must not be the stored list itself; pass
    // a copy.
    lists.Names(index).clear();
    for (const std::string& name : names) {
        // Extensions and locations take their own add functions, so a replacement cannot bring in
        // the continued marker or the reserved location.
        if (number == SVCuewiseListNumber::kExtensions) {
            AddExtension(name, text);
        } else if (number == SVCuewiseListNumber::kLocations) {
            AddLocation(name, text);
        } else {
            SVCuewiseLists::NameAdapter list = lists.NamesAdapter(index);
            SVCuewiseMgr::AddIfAbsent(name, list);
        }
    }
}
