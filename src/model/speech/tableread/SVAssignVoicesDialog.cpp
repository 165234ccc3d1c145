/*
 * Backs the voices dialog by editing the script text in place, with copies of the actors, settings
 * and characters taken at construction. Actor, casting and narrator edits reach the text at once,
 * while the muted flags wait in the rows until Confirm, finding changes, calls Apply. Characters
 * and the narrator refer to actors by name, not by index, so a rename has to rewrite those
 * references and a deletion leaves them standing. HasChanges compares the live data with the
 * copies, and Restore writes the copies back.
 */
#include "model/speech/tableread/SVAssignVoicesDialog.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/formats/SVFontSpec.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"

#include <algorithm>
#include <stdexcept>

namespace {

SVElementList& ElementsOf(const std::shared_ptr<SVSPText>& text)
{
    if (!text || !text->GetScript())
        throw std::invalid_argument("The voices dialog needs the text of a script.");
    return text->GetScript()->GetElementList();
}

std::string UpperCased(std::string text)
{
    sv::ToUpper(text);
    return text;
}

} // namespace

// The base is built first and still needs the text, so the pointer may be moved only afterwards,
// into mText. The copies are then taken through mText and the base's accessors, which is why mText
// has to stay declared before them.
SVAssignVoicesDialog::SVAssignVoicesDialog(std::shared_ptr<SVSPText> text)
    : SVSpeechEditNarratorPanel(ElementsOf(text), text->GetTextData().GetActors(), text->GetTextData().GetVoicePrefs()),
      mText(std::move(text)), mSavedActors(GetActorList()), mSavedPrefs(GetPrefs()),
      mSavedCharacters(mText->GetCuewiseLists().GetCharacters())
{
    SVNotificationCenter::GetInstance().PostNotification(SVTextToSpeechPlayer::kEditingVoices);
    InitElementFlags();
}

SVAssignVoicesDialog::~SVAssignVoicesDialog() = default;

void SVAssignVoicesDialog::InitElementFlags()
{
    // Muted names are held in upper case, so an element's name is raised before the lookup:
    // "Action" is sought as "ACTION".
    const std::set<std::string> muted = GetPrefs().GetMutedElements();
    const SVElementList& elements = GetElements();
    for (int index = 0; index < elements.GetCount(); ++index) {
        const SVElement* element = elements.GetElement(index);
        // The row holds a copy of the element, which later changes to the script's list do not
        // reach. A null entry gets no row, so a row's index counts the non-null elements.
        if (element)
            mRows.push_back({*element, muted.count(UpperCased(element->GetName())) > 0});
    }
}

void SVAssignVoicesDialog::AddElementFlag(int index, bool flag)
{
    // Only setting a flag is refused for Dialogue. Clearing it is allowed, which matters when the
    // stored settings already name that element as muted.
    if (index < 0 || index >= GetElementRowCount() || (flag && !CanMuteElement(index)))
        return;
    mRows[static_cast<std::size_t>(index)].muted = flag;
}

bool SVAssignVoicesDialog::GetElementFlag(int index) const
{
    const ElementRow* row = GetElementRow(index);
    return row && row->muted;
}

// Null as well when the text's owner is of another type, so callers have to test the result.
SVScript* SVAssignVoicesDialog::GetScript() const { return dynamic_cast<SVScript*>(mText->GetScript()); }

// ---- what the tabs show ----

int SVAssignVoicesDialog::GetActorCount() const { return static_cast<int>(GetActorList().size()); }

const SVActor& SVAssignVoicesDialog::GetActor(int index) const
{
    if (index < 0)
        throw std::out_of_range("actor index");
    // The reference points into the actor list itself, so adding or deleting an actor can
    // invalidate it.
    return GetActorList().at(static_cast<std::size_t>(index));
}

int SVAssignVoicesDialog::GetCharacterCount() const
{
    return static_cast<int>(mText->GetCuewiseLists().GetCharacters().size());
}

const SVCharacter& SVAssignVoicesDialog::GetCharacter(int index) const
{
    if (index < 0)
        throw std::out_of_range("character index");
    return mText->GetCuewiseLists().GetCharacters().at(static_cast<std::size_t>(index));
}

std::string SVAssignVoicesDialog::GetCharacterDisplayName(int index) const
{
    const std::string& name = GetCharacter(index).GetName();
    // The capitals are for display; the stored name keeps its case. Handing the shown "ANNA" back
    // to RenameCharacter for a stored "Anna" would count as a new name and be stored.
    return ShowsCharacterNamesInCapitals() ? UpperCased(name) : name;
}

bool SVAssignVoicesDialog::ShowsCharacterNamesInCapitals() const
{
    const SVScript* script = GetScript();
    const SVElement* character = script ? script->GetElementList().GetCharacterElement() : nullptr;
    // The style is a set of bits, so the mask finds all capitals even when other styles are set
    // too. Without a script or a Character element the names show as stored.
    return character && (character->GetFontSpec().GetStyle() & SVFontSpec::kAllCaps) != 0;
}

const SVAssignVoicesDialog::ElementRow* SVAssignVoicesDialog::GetElementRow(int index) const
{
    if (index < 0 || index >= GetElementRowCount())
        return nullptr;
    return &mRows[static_cast<std::size_t>(index)];
}

bool SVAssignVoicesDialog::IsDialogueRow(int index) const
{
    const ElementRow* row = GetElementRow(index);
    const SVScript* script = GetScript();
    const SVElement* dialogue = script ? script->GetElementList().GetDialogueElement() : nullptr;
    // Compared by name because the row holds a copy, whose address never equals that of the
    // script's own element. Once the script is gone no row counts as Dialogue.
    return row && dialogue && row->element.GetName() == dialogue->GetName();
}

// Dialogue answers true even when its flag was loaded as set, so the flag alone does not tell
// whether an element is read.
bool SVAssignVoicesDialog::IsElementRead(int index) const { return !GetElementFlag(index) || IsDialogueRow(index); }

bool SVAssignVoicesDialog::CanMuteElement(int index) const
{
    return GetElementRow(index) != nullptr && !IsDialogueRow(index);
}

const SVCharacter& SVAssignVoicesDialog::GetNarrator() const
{
    // GetNarrator of the settings returns a copy, and a reference to that would dangle; the
    // accessor for changes gives the stored object.
    return GetPrefs().GetNarratorForChange();
}

int SVAssignVoicesDialog::FindActor(const std::string& name) const
{
    const std::vector<SVActor>& actors = GetActorList();
    for (std::size_t index = 0; index < actors.size(); ++index) {
        if (actors[index].GetName() == name)
            return static_cast<int>(index);
    }
    return -1;
}

std::vector<std::string> SVAssignVoicesDialog::GetVoiceNames() const
{
    std::vector<std::string> names;
    const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    if (!engine)
        return names;
    for (const std::string& identifier : engine->GetVoices(3, 4))
        names.push_back(engine->GetVoiceName(identifier));
    return names;
}

// ---- edits ----

bool SVAssignVoicesDialog::IsValidActorName(const std::string& name, int except) const
{
    if (name.empty())
        return false;
    const std::vector<SVActor>& actors = GetActorList();
    for (std::size_t index = 0; index < actors.size(); ++index) {
        // Byte equality is the whole test here, so "Anna" passes beside "ANNA"; RenameActor adds
        // its own comparison ignoring case.
        if (static_cast<int>(index) != except && actors[index].GetName() == name)
            return false;
    }
    return true;
}

bool SVAssignVoicesDialog::RenameActor(int index, const std::string& name)
{
    if (index < 0 || index >= GetActorCount())
        return false;
    SVActor& actor = GetActorList()[static_cast<std::size_t>(index)];
    const std::string before = actor.GetName();
    if (name == before || !IsValidActorName(name, index))
        return false;
    // The table read finds actors by name ignoring case: a name another actor has but for case
    // would take that actor's characters along.
    const std::string wanted = UpperCased(name);
    const std::vector<SVActor>& actors = GetActorList();
    for (std::size_t other = 0; other < actors.size(); ++other) {
        // The actor itself is left out, so "anna" can become "Anna", while a different actor
        // called "ANNA" blocks that name.
        if (static_cast<int>(other) != index && UpperCased(actors[other].GetName()) == wanted)
            return false;
    }
    // Has to come before SetName: the references are resolved against the actor list, which must
    // still show the old name.
    CarryActorName(before, name, index);
    actor.SetName(name);
    return true;
}

// The table read finds a character's actor by name ignoring case, taking the first that
// matches: each reference that reaches the renamed actor so takes its new name.
void SVAssignVoicesDialog::CarryActorName(const std::string& from, const std::string& to, int renamed)
{
    const std::vector<SVActor>& actors = GetActorList();
    // Tells whether a reference leads to the renamed actor, by finding the first actor whose name
    // matches ignoring case. With "ANNA" at 0 and "Anna" at 1, renaming 1 leaves a reference
    // "anna" alone, since the search stops at 0.
    const auto reaches = [&](const std::string& reference) {
        if (reference.empty() || UpperCased(reference) != UpperCased(from))
            return false;
        const std::string wanted = UpperCased(reference);
        for (std::size_t index = 0; index < actors.size(); ++index) {
            if (UpperCased(actors[index].GetName()) == wanted)
                return static_cast<int>(index) == renamed;
        }
        return false;
    };
    // The matches are collected through the read-only list first, so the changeable list is asked
    // for only when a character really needs the new name.
    std::vector<std::size_t> cast;
    const std::vector<SVCharacter>& characters = mText->GetCuewiseLists().GetCharacters();
    for (std::size_t index = 0; index < characters.size(); ++index) {
        if (reaches(characters[index].GetActor()))
            cast.push_back(index);
    }
    if (!cast.empty()) {
        std::vector<SVCharacter>& changing = mText->GetCuewiseLists().Characters();
        for (const std::size_t index : cast)
            changing[index].SetActor(to);
    }
    SVCharacter& narrator = GetPrefs().GetNarratorForChange();
    if (reaches(narrator.GetActor()))
        narrator.SetActor(to);
}

int SVAssignVoicesDialog::AddActor()
{
    const std::string base = GetStringResourceText(kNewActorBaseString);
    // With three actors the number 3 is tried first, then 4 if that name is taken, and so on; as
    // the list is finite, a free name turns up.
    int number = GetActorCount();
    std::string candidate = base + std::to_string(number);
    while (!IsValidActorName(candidate, -1))
        candidate = base + std::to_string(++number);
    const std::vector<SVActor> defaults = SVActor::GetDefaultActors();
    // With no default actors the voice is a plain spec: speed 2, pitch 2, gender 0, age 2 and no
    // system voice.
    const SVVoiceSpec voice = defaults.empty() ? SVVoiceSpec() : defaults.front().GetVoiceSpec();
    GetActorList().emplace_back(candidate, voice);
    return GetActorCount() - 1;
}

bool SVAssignVoicesDialog::DeleteActor(int index)
{
    if (index < 0 || index >= GetActorCount())
        return false;
    // Asked after the range check, so a bad index shows no question.
    if (ShowAlert(GetStringResourceText(kDeleteActorString), std::string(), kAlertOKCancel) != kAlertResultOK)
        return false;
    std::vector<SVActor>& actors = GetActorList();
    // The actors behind the deleted one move down by one: after deleting 1, the former 2 is found
    // at 1. Indexes held by a caller need refreshing.
    actors.erase(actors.begin() + index);
    return true;
}

void SVAssignVoicesDialog::SetActorVoice(int index, const std::string& voiceName, std::int32_t speed,
                                         std::int32_t pitch)
{
    if (index < 0 || index >= GetActorCount())
        return;
    const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    // Without an engine the identifier is empty, yet the speed and pitch are still stored;
    // HasSystemVoice then answers false for the actor.
    const std::string identifier = engine ? engine->FindVoice(voiceName) : std::string();
    GetActorList()[static_cast<std::size_t>(index)].SetVoiceSpec(SVVoiceSpec(identifier, speed, pitch, 0, 2));
}

void SVAssignVoicesDialog::CastCharacter(int character, int actor)
{
    if (character < 0 || character >= GetCharacterCount() || actor < 0 || actor >= GetActorCount())
        return;
    const std::string& name = GetActor(actor).GetName();
    // Casting stores the actor's name. The comparison keeps a repeated choice from asking for the
    // changeable character list.
    if (GetCharacter(character).GetActor() != name)
        mText->GetCuewiseLists().Characters()[static_cast<std::size_t>(character)].SetActor(name);
}

void SVAssignVoicesDialog::CastNarrator(int actor)
{
    if (actor >= 0 && actor < GetActorCount())
        GetPrefs().GetNarratorForChange().SetActor(GetActor(actor).GetName());
}

void SVAssignVoicesDialog::RenameCharacter(int index, const std::string& name)
{
    if (index >= 0 && index < GetCharacterCount() && GetCharacter(index).GetName() != name)
        mText->GetCuewiseLists().Characters()[static_cast<std::size_t>(index)].SetName(name);
}

// ---- hearing ----

void SVAssignVoicesDialog::Preview(const SVVoiceSpec& voice, const std::string& name)
{
    if (SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance())
        engine->Speak(GetStringResourceText(kPreviewPhraseString) + name, voice, nullptr);
}

void SVAssignVoicesDialog::PreviewActor(int index) const
{
    if (index >= 0 && index < GetActorCount())
        Preview(GetActor(index).GetVoiceSpec(), GetActor(index).GetName());
}

void SVAssignVoicesDialog::PreviewVoice(const std::string& voiceName, std::int32_t speed, std::int32_t pitch) const
{
    const SVTextToSpeechEngine* engine = SVTextToSpeechEngine::FindInstance();
    // Built with the same gender and age as SetActorVoice uses, so the preview gets the settings
    // that call would store, without touching an actor.
    if (engine)
        Preview(SVVoiceSpec(engine->FindVoice(voiceName), speed, pitch, 0, 2), voiceName);
}

// ---- ending ----

bool SVAssignVoicesDialog::HasChanges() const
{
    if (!GetScript())
        return false;
    // The flags are compared with the live muted set because they reach the settings only through
    // Apply. An edit undone by hand compares equal to its copy and no longer counts.
    return GetActorList() != mSavedActors || mText->GetCuewiseLists().GetCharacters() != mSavedCharacters ||
           GetPrefs() != mSavedPrefs || GetFlaggedElementNames() != GetPrefs().GetMutedElements();
}

void SVAssignVoicesDialog::Restore()
{
    // Assigned as copies, so the saved state stays intact and can be restored again. The flags in
    // the rows are not reset here.
    GetActorList() = mSavedActors;
    GetPrefs() = mSavedPrefs;
    if (mText->GetCuewiseLists().GetCharacters() != mSavedCharacters)
        mText->GetCuewiseLists().Characters() = mSavedCharacters;
}

void SVAssignVoicesDialog::Confirm(const std::vector<std::string>& listedActorNames)
{
    SVScript* script = GetScript();
    if (script && HasChanges()) {
        Apply();
        script->PostDocModified();
    }
    std::vector<SVActor>& actors = GetActorList();
    // Runs with or without changes, and from the back so that an erase does not shift the entries
    // still to visit: three actors are visited as 2, 1, 0. The test comes before the decrement, so
    // an empty list ends at once. Names are matched exactly, and an empty list of names removes
    // every actor.
    for (std::size_t index = actors.size(); index-- > 0;) {
        if (std::find(listedActorNames.begin(), listedActorNames.end(), actors[index].GetName()) ==
            listedActorNames.end())
            actors.erase(actors.begin() + static_cast<std::ptrdiff_t>(index));
    }
}
