#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/strings/SVCollatedSearch.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/elements/SVAutoContinuedsPasses.h"
#include "model/elements/SVTextProcessor.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SVGalleyText;
class SVScript;
class SVSPText;

// Decides for every Character cue of a script whether it continues the speech of the cue before
// it: within one scene, a cue is continued when the nearest cue before it (or either cue of the
// nearest dual dialogue before it) names the same character, ignoring case and extensions; a
// voice-over cue is never continued and breaks the run. The answer is a flag in the cue's
// paragraph run, or in the dual dialogue object's record for its two columns; the page drawing
// reads the flags and draws the script's CONT'D text after flagged cues. Nothing is drawn into
// the text.
//
// Every periodic step (500 ms, not while the writer types, nothing before the script is loaded)
// follows the script's "AutomaticCharacterContinueds" setting and marks the scenes that meet the
// visible text; an edit clears the flags of the paragraphs it touched. The whole script is marked
// by ProcessWholeScript (on opening, and from the printing of a script). After a document was
// read, RemoveTypedContinueds takes out the CONT'Ds the writer typed after cue names; on opening
// the two run in turn (ProcessOpenedScript), the marking taking each scene's cues and dual
// dialogues as the removal found them when it took nothing out. Owned by the script; main
// thread only.
class SVAutoContinuedsProcessor : public SVTextProcessor, public SVAutoContinuedsPasses {
public:
    static constexpr int kPeriodMilliseconds = 500;
    static constexpr char kContinuedChanged[] = "character continued changed";
    static constexpr char kInvalidateDisplay[] = "Invalidate Display";

    explicit SVAutoContinuedsProcessor(SVScript& script);
    ~SVAutoContinuedsProcessor() override;

    // The periodic step; the budget is not used.
    void Step(int budget) override;
    // Clears the continued flags of the runs of the paragraphs from the one holding the range's
    // start on (the run of the paragraph before keeps its flag), then queues the range.
    void AddDirtyRange(const SVGenericRange<int>& range, bool priority) override;
    // Marks the cues of the scenes that meet the range while the switch is on.
    void ProcessRange(const SVGenericRange<int>& range, std::vector<SVGenericRange<int>>* deferred) override;
    // The script's reset: every Character paragraph's run loses its flag (revision mode off).
    void ClearAll() override { ClearAllContinueds(); }
    void ClearAllContinueds();

    // Once a document was read (nothing before the script is loaded, nothing while the switch is
    // off): a blank and the CONT'D text, with typographic or straight quotes, is taken out of
    // every cue that holds it, the selection staying on the same characters. Inside a dual
    // dialogue column the object is written back into its record.
    void RemoveTypedContinueds() override;
    // The whole text at once, while the switch is on (the switch is read from the settings
    // first); posts "character continued changed" when a flag changed.
    void ProcessWholeScript() override;
    // The two in turn, the pass over the whole script taking the scenes' cues and dual dialogues
    // the removal found when it took nothing out.
    void ProcessOpenedScript() override;

    bool IsSwitchOn() const { return mSwitch; }
    bool HasChangedFlags() const { return mChanged; }

private:
    using NameSet = std::deque<std::string>;
    // A dual dialogue as the removal found it: its offset and, when cues were kept for its
    // record's bytes, their texts and flags (the removal took nothing out, so they still hold).
    struct DualFound {
        int offset = 0;
        bool kept = false;
        std::array<std::string, 2> text;
        std::array<bool, 2> continued{false, false};
    };
    // A scene as the removal of typed CONT'Ds found it: its heading's offset, its range, its cue
    // paragraphs (with their marks) and its dual dialogues, in text order. Complete when the cues
    // were found by the one cue style.
    struct SceneFound {
        int offset = 0;
        SVGenericRange<int> bounds;
        std::vector<SVGenericRange<int>> cues;
        std::vector<DualFound> duals;
        bool complete = false;
    };
    // Every scene, in the scene list's order, with the cue style they were found by.
    struct ScenesFound {
        std::vector<SceneFound> scenes;
        SVStyleSheetID style;
    };

    // The range's cue is a continuation of a name in previous; its cleaned name joins next
    // unless it is a voice-over cue.
    bool IsContinuedCue(const SVGalleyText& text, const SVGenericRange<int>& cue, const NameSet& previous,
                        NameSet& next) const;
    // The same for a cue's text without its paragraph mark.
    bool IsContinuedCue(const std::string& plain, const NameSet& previous, NameSet& next) const;
    static bool IsVoiceOverCue(const std::string& cue);
    // The two cues of the dual dialogue at the offset, against the previous speakers, which they
    // then replace; the cues kept for its record's bytes are looked up unless given.
    void ProcessDualDialogue(int offset, NameSet& previous, const DualFound* found = nullptr);
    // The scenes the removal pass of an opening found, when it changed nothing and looked for
    // cues of the style; taken once.
    std::optional<ScenesFound> TakeScenesFound(const SVStyleSheetID& style);
    // Marks the scene's cues and dual dialogues as found.
    void ProcessScene(const SceneFound& found);
    // The cue at the offset, whose paragraph (with its mark) is given, gets or loses its run's
    // flag.
    void MarkCue(int offset, const SVGenericRange<int>& paragraph, bool continued);
    // Reads the setting; when it changed, every flag of the script text is cleared.
    void RefreshSwitch();
    void PostChangedFlags();
    // The marker found in the text's cue (typographic form first) is deleted; answers the
    // deleted range (empty when none).
    SVGenericRange<int> RemoveTypedContinued(SVGalleyText& text, const SVGenericRange<int>& cue);
    // The removal pass; what it found in each scene goes to the given place when it took nothing
    // out.
    void RemoveTypedContinueds(std::optional<ScenesFound>* scenesFound);
    // Where the marker (typographic form first) is in a cue's text; a start below 0 when nowhere.
    SVCollatedSearch::Match FindTypedContinued(const std::u16string& plain);
    void PrepareMarkerSearches();

    SVScript& mScript;
    SVSPText* mScriptText;
    bool mSwitch = true;
    bool mChanged = false;
    bool mVisitedDualDialogue = false;
    std::optional<ScenesFound> mScenesFound;
    // The marker (a blank and the CONT'D text) and the searches for it and its typographic form,
    // made again when the CONT'D text changes.
    std::string mMarker;
    std::u16string mMarkerText;
    std::unique_ptr<SVCollatedSearch> mMarkerSearch;
    std::unique_ptr<SVCollatedSearch> mSmartMarkerSearch;
};
