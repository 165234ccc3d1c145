/*
 * Turns the script-level data of a text into one flat sequence of entries and back, with position
 * as the only guide: the reading side picks no entry by its tag, so Write and ReadEntries must be
 * changed together. Write takes each entry from the text, its script or this object and puts an
 * empty one where the source is missing. ReadEntries knows only the destinations named in a
 * Targets, which lets Read run it twice over the same bytes, first into throwaway objects and then
 * into the live ones. Vectors and plain values of the second pass wait in locals and are moved to
 * their owners once the pass has returned.
 */
#include "model/scripttext/streamdata/SVSPTextData.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "core/text/colors/SVNamedColor.h"
#include "model/cast/SVCharacter.h"
#include "model/cuewise/base/SVCuewiseListKinds.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElementList.h"
#include "model/elements/SVSceneNumberMgr.h"
#include "model/macros/SVMacroObject.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/headers/SVHeaderMgr.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/pagination/locks/SVPageRun.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/scripttext/embeds/SVDualDialogueObject.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <memory>

namespace {

// The structure tags, packed once.
struct Tags {
    // These are the ten codes that GetStructureTags gives as text, in the same order. A code
    // changed here has to be changed there too, or a search by text would look for a tag that is
    // not written.
    std::int32_t elements = SVFourCharCode("eLEM").GetCode();
    std::int32_t characters = SVFourCharCode("sTCH").GetCode();
    std::int32_t extensions = SVFourCharCode("sTCE").GetCode();
    std::int32_t transitions = SVFourCharCode("sTTR").GetCode();
    std::int32_t intros = SVFourCharCode("sTSI").GetCode();
    std::int32_t times = SVFourCharCode("sTST").GetCode();
    std::int32_t macros = SVFourCharCode("mCRO").GetCode();
    std::int32_t revisions = SVFourCharCode("rVIS").GetCode();
    std::int32_t notes = SVFourCharCode("sNTE").GetCode();
    std::int32_t actors = SVFourCharCode("aCTR").GetCode();
};

const Tags& StructureTags()
{
    // Built at the first call and kept, so the packing does not depend on the order in which other
    // static objects are set up.
    static const Tags tags;
    return tags;
}

// A vector written as a tagged (or untagged) object.
template <class T>
void WriteVector(SVOStream& stream, const std::vector<T>& values, std::int32_t tag = -1)
{
    SVStreamObjectVector<T> vector(values);
    // The structure version field carries the tag, and -1 marks an untagged vector. The locations,
    // the dual dialogues and the named colours are written that way.
    vector.SetStructureVersion(tag);
    stream.WriteObject(vector);
}

// Nothing is copied back after the read, so the wrapper has to work on the caller's own vector. No
// tag is passed in or compared here.
template <class T>
void ReadVector(SVIStream& stream, std::vector<T>& values)
{
    SVStreamObjectVector<T> vector(values);
    stream.ReadObject(vector);
}

// The locked pages as their manager stores them, read without a manager (which would take over
// its text's page labels).
class LockedPageRuns : public SVStreamObject {
public:
    // This has to consume exactly as many bytes as the real manager does for the same entry.
    // Otherwise the trial read would start the notes, and everything after them, at the wrong
    // place.
    void Read(SVIStream& stream) override
    {
        SVStreamObjectVector<SVPageRun>(mRuns).Read(stream);
    }
    void Write(SVOStream& stream) const override { SVStreamObjectVector<SVPageRun>(mRuns).Write(stream); }

private:
    std::vector<SVPageRun> mRuns;
};

} // namespace

// Where each entry is read to: the temporaries of the trial read, then the text, its script and
// this object.
struct SVSPTextData::Targets {
    // The pointers start as null and ReadEntries dereferences them without a test, so a caller
    // must set every one. A new entry therefore needs a destination in both passes of Read.
    SVStreamObject* runs = nullptr;
    SVStreamObject* elements = nullptr;
    SVStreamObject* elementNames = nullptr;
    std::vector<SVCharacter>* characters = nullptr;
    std::vector<SVNameObject>* extensions = nullptr;
    std::vector<SVNameObject>* transitions = nullptr;
    std::vector<SVNameObject>* intros = nullptr;
    std::vector<SVNameObject>* locations = nullptr;
    std::vector<SVNameObject>* times = nullptr;
    // Held by value, unlike the other vectors: each pass brings its own, the trial's is dropped
    // with its Targets and the second one is moved into the text.
    std::vector<SVMacroObject> macros;
    bool pageBreakFlagA = false;
    bool breakAtSentences = true;
    bool pageBreakFlagC = false;
    SVStreamObject* revisions = nullptr;
    SVStreamObject* lockedPages = nullptr;
    SVStreamObject* notes = nullptr;
    SVStreamObject* moreContinued = nullptr;
    SVStreamObject* deletions = nullptr;
    std::vector<SVActor>* actors = nullptr;
    SVStreamObject* voicePrefs = nullptr;
    SVStreamObject* cardPrefs = nullptr;
    SVStreamObject* sceneNumbers = nullptr;
    bool automaticCastList = true;
    std::string castListElementName;
    bool castListFlagB = true;
    // Older data ends before the separators: they keep the defaults.
    std::string sceneIntroSeparator{SVCuewiseLists::kDefaultSceneIntroSeparator};
    std::string timeOfDaySeparator{SVCuewiseLists::kDefaultTimeOfDaySeparator};
    std::vector<SVNamedColor>* namedColors = nullptr;
    SVStreamObject* alternates = nullptr;
};

// Ten codes stand for 32 entries, so neighbours in this list need not be neighbours in the stream:
// sTSI marks entry 7 and sTST entry 9, with the untagged locations between them as entry 8.
const std::vector<std::string>& SVSPTextData::GetStructureTags()
{
    static const std::vector<std::string> tags = {"eLEM", "sTCH", "sTCE", "sTTR", "sTSI",
                                                  "sTST", "mCRO", "rVIS", "sNTE", "aCTR"};
    return tags;
}

// Only a reference is kept, so the text must outlive this object.
SVSPTextData::SVSPTextData(SVSPText& text) : mText(text) {}

// Each branch below writes exactly one entry, whatever the text lacks. A text with neither a
// script nor a note manager still yields 32 entries, with empty objects as entries 2, 18, 19 and
// 20; leaving one out would make the reader take each later entry for the one before it.
void SVSPTextData::Write(SVOStream& stream) const
{
    const Tags& tags = StructureTags();
    SVSPTextOwner* owner = mText.GetScript();
    const SVCuewiseLists& lists = mText.GetCuewiseLists();

    stream.WriteObject(*mText.GetScriptParagraphDataMgr());
    if (owner) {
        SVElementList& elements = owner->GetElementList();
        // The tag is set on the script's own list just before it is written, although this method
        // is const. The revisions and the notes are treated the same way.
        elements.SetStructureVersion(tags.elements);
        stream.WriteObject(elements);
    } else {
        SVElementList none;
        none.SetStructureVersion(tags.elements);
        stream.WriteObject(none);
    }
    stream.WriteObject(mElementNames);
    WriteVector(stream, lists.GetCharacters(), tags.characters);
    WriteVector(stream, lists.GetNames(SVCuewiseListIndex::kExtensions), tags.extensions);
    WriteVector(stream, lists.GetNames(SVCuewiseListIndex::kTransitions), tags.transitions);
    WriteVector(stream, lists.GetNames(SVCuewiseListIndex::kSceneIntros), tags.intros);
    WriteVector(stream, lists.GetNames(SVCuewiseListIndex::kLocations));
    WriteVector(stream, lists.GetNames(SVCuewiseListIndex::kTimesOfDay), tags.times);
    WriteVector(stream, mText.GetMacros(), tags.macros);
    // The header and footer live elsewhere: a default manager and a false flag hold their places.
    stream.WriteObject(SVHeaderMgr());
    stream.WriteBool(false);
    stream.WriteBool(mPageBreakFlagA);
    stream.WriteBool(mText.GetBreakDialogueAndActionAtSentences());
    stream.WriteBool(mPageBreakFlagC);
    SVRevisionMgr& revisions = mText.GetRevisionMgr();
    revisions.SetStructureVersion(tags.revisions);
    stream.WriteObject(revisions);
    stream.WriteObject(mText.GetLockedPageMgr());
    if (const std::shared_ptr<SVScriptNoteMgr> notes = mText.GetScriptNoteMgr()) {
        notes->SetStructureVersion(tags.notes);
        stream.WriteObject(*notes);
    } else {
        SVScriptNoteMgr none(nullptr);
        none.SetStructureVersion(tags.notes);
        stream.WriteObject(none);
    }
    const SVMoreContinued* moreContinued = owner ? owner->GetMoreContinued() : nullptr;
    // One arm of the conditional is a temporary, so its result is one too: a copy of the script's
    // settings is written, not the object itself. The deletions below work alike.
    stream.WriteObject(moreContinued ? *moreContinued : SVMoreContinued());
    const SVDeletionMgr* deletions = owner ? owner->GetDeletionMgr() : nullptr;
    stream.WriteObject(deletions ? *deletions : SVDeletionMgr());
    // Always empty, but it keeps its place as entry 21 so that the actors stay entry 22.
    WriteVector(stream, std::vector<SVDualDialogueObject>());
    WriteVector(stream, mActors, tags.actors);
    stream.WriteObject(mVoicePrefs);
    stream.WriteObject(mIndexCardPrefs);
    stream.WriteObject(mText.GetSceneNumberMgr());
    stream.WriteBool(mAutomaticCastList);
    stream.WriteString(mCastListElementName);
    stream.WriteBool(mCastListFlagB);
    stream.WriteString(lists.GetSceneIntroSeparator());
    stream.WriteString(lists.GetTimeOfDaySeparator());
    WriteVector(stream, mText.GetNamedColors());
    stream.WriteObject(mText.GetAltManager());
}

// Follows Write entry for entry. A failure part-way leaves the destinations before it already
// filled: if entry 18 throws, entries 1 to 17 have been replaced. This is why Read first runs it
// on objects that nobody else sees.
void SVSPTextData::ReadEntries(SVIStream& stream, Targets& to)
{
    stream.ReadObject(*to.runs);
    stream.ReadObject(*to.elements);
    stream.ReadObject(*to.elementNames);
    ReadVector(stream, *to.characters);
    ReadVector(stream, *to.extensions);
    ReadVector(stream, *to.transitions);
    ReadVector(stream, *to.intros);
    ReadVector(stream, *to.locations);
    ReadVector(stream, *to.times);
    ReadVector(stream, to.macros);
    // The manager and the flag after it only carry the stream past entries 11 and 12; what they
    // receive is dropped on return.
    SVHeaderMgr headers;
    stream.ReadObject(headers);
    bool placeholder = false;
    stream.ReadBool(placeholder);
    // The three flags have one type and follow each other, so swapping two of them here would
    // raise no error and simply exchange their values.
    stream.ReadBool(to.pageBreakFlagA);
    stream.ReadBool(to.breakAtSentences);
    stream.ReadBool(to.pageBreakFlagC);
    stream.ReadObject(*to.revisions);
    stream.ReadObject(*to.lockedPages);
    stream.ReadObject(*to.notes);
    stream.ReadObject(*to.moreContinued);
    stream.ReadObject(*to.deletions);
    std::vector<SVDualDialogueObject> remembered;
    // The stored list can have any length, so it is read through to find where the actors begin.
    ReadVector(stream, remembered);
    ReadVector(stream, *to.actors);
    stream.ReadObject(*to.voicePrefs);
    stream.ReadObject(*to.cardPrefs);
    stream.ReadObject(*to.sceneNumbers);
    stream.ReadBool(to.automaticCastList);
    stream.ReadString(to.castListElementName);
    stream.ReadBool(to.castListFlagB);
    stream.ReadString(to.sceneIntroSeparator);
    stream.ReadString(to.timeOfDaySeparator);
    ReadVector(stream, *to.namedColors);
    stream.ReadObject(*to.alternates);
}

void SVSPTextData::Read(SVIStream& stream)
{
    // The block may begin anywhere in the stream, so its own start is remembered. The stream must
    // be able to move back to it for the second pass.
    const int start = stream.GetPosition();
    {
        // The trial read: everything into temporaries, so that bad data changes nothing.
        SVSPParagraphDataMgr runs;
        SVElementList elements;
        SVSet names;
        std::vector<SVCharacter> characters;
        std::vector<SVNameObject> extensions, transitions, intros, locations, times;
        SVRevisionMgr revisions;
        LockedPageRuns lockedPages;
        SVScriptNoteMgr notes(nullptr);
        SVMoreContinued moreContinued;
        SVDeletionMgr deletions;
        std::vector<SVActor> actors;
        SVVoicePrefs voicePrefs;
        SVIndexCardPrefs cardPrefs;
        SVSceneNumberMgr sceneNumbers;
        std::vector<SVNamedColor> colors;
        SVAltManager alternates;
        Targets trial;
        trial.runs = &runs;
        trial.elements = &elements;
        trial.elementNames = &names;
        trial.characters = &characters;
        trial.extensions = &extensions;
        trial.transitions = &transitions;
        trial.intros = &intros;
        trial.locations = &locations;
        trial.times = &times;
        trial.revisions = &revisions;
        trial.lockedPages = &lockedPages;
        trial.notes = &notes;
        trial.moreContinued = &moreContinued;
        trial.deletions = &deletions;
        trial.actors = &actors;
        trial.voicePrefs = &voicePrefs;
        trial.cardPrefs = &cardPrefs;
        trial.sceneNumbers = &sceneNumbers;
        trial.namedColors = &colors;
        trial.alternates = &alternates;
        // An exception here leaves Read before any line below has touched the text, its script or
        // this object. The stream position is not put back in that case.
        ReadEntries(stream, trial);
    }

    // The same bytes again, now into the text, its script and this object. The parts a script
    // or a note manager would hold go to temporaries when the text has none.
    stream.SetPosition(start);
    SVSPTextOwner* owner = mText.GetScript();
    SVCuewiseLists& lists = mText.GetCuewiseLists();
    SVElementList spareElements;
    SVScriptNoteMgr spareNotes(nullptr);
    SVMoreContinued spareMoreContinued;
    SVDeletionMgr spareDeletions;
    // These are read afresh, not taken from the trial, because the second pass has to go through
    // every entry anyway to reach those that live objects read for themselves.
    std::vector<SVCharacter> characters;
    std::vector<SVNameObject> extensions, transitions, intros, locations, times;
    SVSet names;
    std::vector<SVActor> actors;
    SVVoicePrefs voicePrefs;
    SVIndexCardPrefs cardPrefs;
    std::vector<SVNamedColor> colors;
    // Held until the end of the method, so the raw pointer placed in the targets stays valid
    // throughout the pass.
    const std::shared_ptr<SVScriptNoteMgr> noteMgr = mText.GetScriptNoteMgr();
    // Both a missing script and a script without these settings give null here, and either case
    // leads to the spare object below.
    SVMoreContinued* moreContinued = owner ? owner->GetMoreContinued() : nullptr;
    SVDeletionMgr* deletions = owner ? owner->GetDeletionMgr() : nullptr;
    Targets real;
    // Live objects are changed during the pass itself: the runs, the revisions, the locked pages,
    // the scene numbers and the alternates, plus the elements, notes, MORE and CONT'D settings and
    // deletions where they exist.
    real.runs = mText.GetScriptParagraphDataMgr();
    real.elements = owner ? &owner->GetElementList() : &spareElements;
    real.elementNames = &names;
    real.characters = &characters;
    real.extensions = &extensions;
    real.transitions = &transitions;
    real.intros = &intros;
    real.locations = &locations;
    real.times = &times;
    real.revisions = &mText.GetRevisionMgr();
    real.lockedPages = &mText.GetLockedPageMgr();
    real.notes = noteMgr ? static_cast<SVStreamObject*>(noteMgr.get()) : &spareNotes;
    real.moreContinued = moreContinued ? static_cast<SVStreamObject*>(moreContinued) : &spareMoreContinued;
    real.deletions = deletions ? static_cast<SVStreamObject*>(deletions) : &spareDeletions;
    real.actors = &actors;
    real.voicePrefs = &voicePrefs;
    real.cardPrefs = &cardPrefs;
    real.sceneNumbers = &mText.GetSceneNumberMgr();
    real.namedColors = &colors;
    real.alternates = &mText.GetAltManager();
    // The runs arrive as entry 1 and the alternates they name by id only as entry 32, so an id
    // cannot be relied on to find its text until this call has returned.
    ReadEntries(stream, real);

    // The lists are replaced, not merged: a character the text had before and the block does not
    // hold is gone afterwards.
    lists.Characters() = std::move(characters);
    lists.Names(SVCuewiseListIndex::kExtensions) = std::move(extensions);
    lists.Names(SVCuewiseListIndex::kTransitions) = std::move(transitions);
    lists.Names(SVCuewiseListIndex::kSceneIntros) = std::move(intros);
    lists.Names(SVCuewiseListIndex::kLocations) = std::move(locations);
    lists.Names(SVCuewiseListIndex::kTimesOfDay) = std::move(times);
    // When the data ends before the separators, the defaults from the targets arrive here and
    // replace whatever the text used until now.
    lists.SetSceneIntroSeparator(std::move(real.sceneIntroSeparator));
    lists.SetTimeOfDaySeparator(std::move(real.timeOfDaySeparator));
    mText.SetMacros(std::move(real.macros));
    mText.SetBreakDialogueAndActionAtSentences(real.breakAtSentences);
    mText.GetNamedColors() = std::move(colors);
    // From here on the values go to this object, which has no entry of its own changed until the
    // whole second pass is through.
    mElementNames = std::move(names);
    mActors = std::move(actors);
    mVoicePrefs = std::move(voicePrefs);
    mIndexCardPrefs = std::move(cardPrefs);
    mPageBreakFlagA = real.pageBreakFlagA;
    mPageBreakFlagC = real.pageBreakFlagC;
    mAutomaticCastList = real.automaticCastList;
    mCastListElementName = std::move(real.castListElementName);
    mCastListFlagB = real.castListFlagB;
}
