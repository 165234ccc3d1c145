#pragma once

#include "core/streams/objects/SVSet.h"
#include "core/streams/objects/SVStreamObject.h"
#include "model/cards/SVIndexCardPrefs.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"

#include <cstdint>
#include <string>
#include <vector>

class SVSPText;

// The script-level data that travels with a script text whenever the text is written to or read
// from a binary stream, as one length-prefixed block after the engine's data. It keeps the
// values that have no other home (the element-name set, the actors, the table-read and
// index-card settings, the cast-list settings and three flags that are stored and given back
// unread) and streams, in a fixed order of 32 entries, the rest from where the text and its
// script keep it: the paragraph runs, the script's element list, the Cuewise lists, the macros,
// the revision sets, the locked pages, the script notes, the script's MORE and CONT'D settings
// and tracked deletions, the scene numbers, the named colours and the alternates. Ten entries
// carry a four-character structure tag, so that in a data-file stream they form a chain of
// records that can be searched by code.
//
// Reading is all or nothing: the block is first read whole into temporaries, and only when that
// succeeds is it read again into the text and its script, so bad data raises "Corrupted file"
// and leaves everything as it was. Stored remembered dual dialogues are read and dropped (a
// stale list would block every later expansion); they are written as an empty list.
class SVSPTextData : public SVStreamObject {
public:
    // The structure tags of the tagged entries, in the order they are written.
    static const std::vector<std::string>& GetStructureTags();

    explicit SVSPTextData(SVSPText& text);

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    SVSet& GetElementNameSet() { return mElementNames; }
    std::vector<SVActor>& GetActors() { return mActors; }
    const std::vector<SVActor>& GetActors() const { return mActors; }
    SVVoicePrefs& GetVoicePrefs() { return mVoicePrefs; }
    SVIndexCardPrefs& GetIndexCardPrefs() { return mIndexCardPrefs; }
    bool GetPageBreakFlagA() const { return mPageBreakFlagA; }
    void SetPageBreakFlagA(bool flag) { mPageBreakFlagA = flag; }
    bool GetPageBreakFlagC() const { return mPageBreakFlagC; }
    void SetPageBreakFlagC(bool flag) { mPageBreakFlagC = flag; }
    bool GetAutomaticCastList() const { return mAutomaticCastList; }
    void SetAutomaticCastList(bool on) { mAutomaticCastList = on; }
    bool GetCastListFlagB() const { return mCastListFlagB; }
    void SetCastListFlagB(bool flag) { mCastListFlagB = flag; }
    const std::string& GetCastListElementName() const { return mCastListElementName; }
    void SetCastListElementName(std::string name) { mCastListElementName = std::move(name); }

private:
    struct Targets;
    static void ReadEntries(SVIStream& stream, Targets& targets);

    SVSPText& mText;
    SVSet mElementNames;
    std::vector<SVActor> mActors;
    SVVoicePrefs mVoicePrefs;
    SVIndexCardPrefs mIndexCardPrefs;
    bool mPageBreakFlagA = false;
    bool mPageBreakFlagC = false;
    bool mAutomaticCastList = true;
    bool mCastListFlagB = true;
    std::string mCastListElementName = "Cast List";
};
