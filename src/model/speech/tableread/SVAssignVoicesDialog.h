#pragma once

#include "model/cast/SVCharacter.h"
#include "model/elements/SVElement.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVSpeechEditNarratorPanel.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVScript;
class SVSPText;

// The voices dialog of one script, without its window: it edits the script text's actors, its
// characters' casting and its table-read settings in place, after keeping a copy of each, so
// that Restore puts everything back and HasChanges tells whether anything moved. Making one
// posts "Editing Voices", which stops a table read under way. Each element of the script has a
// row with its muted flag; the Dialogue element is always read aloud, so its flag cannot be set.
//
// Actor names are unique (byte for byte) and never empty: a rename or a new actor keeps them so,
// and a renamed actor takes along every character, and the narrator, cast with it. Main thread
// only; the text is kept alive while the dialog lives.
class SVAssignVoicesDialog : public SVSpeechEditNarratorPanel {
public:
    // The numbered texts: the phrase a preview speaks before the voice's or actor's name, the
    // name a new actor starts with before its number, and the question before a deletion.
    static constexpr int kPreviewPhraseString = 31112;
    static constexpr int kNewActorBaseString = 31113;
    static constexpr int kDeleteActorString = 31114;

    struct ElementRow {
        SVElement element;
        bool muted = false;
    };

    // The text must belong to a script (std::invalid_argument otherwise).
    explicit SVAssignVoicesDialog(std::shared_ptr<SVSPText> text);
    ~SVAssignVoicesDialog() override;

    void AddElementFlag(int index, bool flag) override;
    bool GetElementFlag(int index) const override;

    SVSPText& GetText() const { return *mText; }
    // The script that owns the text; null once it is gone.
    SVScript* GetScript() const;

    // ---- what the tabs show ----
    int GetActorCount() const;
    // Past the end raises std::out_of_range.
    const SVActor& GetActor(int index) const;
    int GetCharacterCount() const;
    const SVCharacter& GetCharacter(int index) const;
    // The character's name as the table shows it: in capitals when the script's Character
    // element is set in all capitals.
    std::string GetCharacterDisplayName(int index) const;
    bool ShowsCharacterNamesInCapitals() const;
    int GetElementRowCount() const { return static_cast<int>(mRows.size()); }
    // Null past the end.
    const ElementRow* GetElementRow(int index) const;
    // Whether the element of the row is read aloud: its flag is clear, or it is Dialogue.
    bool IsElementRead(int index) const;
    // Whether the writer may choose not to have the element read (every element but Dialogue).
    bool CanMuteElement(int index) const;
    const SVCharacter& GetNarrator() const;
    // The index of the actor named exactly so; -1 when none.
    int FindActor(const std::string& name) const;
    // The display names of the system voices, in the engine's order; none without an engine.
    std::vector<std::string> GetVoiceNames() const;

    // ---- edits ----
    // Whether the name may be an actor's: not empty, and no actor has exactly that name, leaving
    // out the actor at the index (-1: checking all).
    bool IsValidActorName(const std::string& name, int except) const;
    // Renames the actor when the name differs from its own, is valid and is no other actor's
    // ignoring case (the table read matches names so), and carries the new name into each
    // character and the narrator the actor speaks for; false (nothing changed) otherwise.
    bool RenameActor(int index, const std::string& name);
    // Appends an actor with the first free name of the base name and a number (starting at the
    // number of actors) and the voice of the first default actor (the default voice when there is
    // none); answers its index.
    int AddActor();
    // Asks first; false when the writer did not confirm. Characters and the narrator keep the
    // actor's name.
    bool DeleteActor(int index);
    // The actor's voice: the system voice with the display name, the speed and the pitch
    // (Gender 0, Age 2; an unknown name gives no system voice).
    void SetActorVoice(int index, const std::string& voiceName, std::int32_t speed, std::int32_t pitch);
    void CastCharacter(int character, int actor);
    void CastNarrator(int actor);
    void RenameCharacter(int index, const std::string& name);

    // ---- hearing ----
    // Speaks the preview phrase and the name with the voice; nothing without an engine.
    static void Preview(const SVVoiceSpec& voice, const std::string& name);
    void PreviewActor(int index) const;
    void PreviewVoice(const std::string& voiceName, std::int32_t speed, std::int32_t pitch) const;

    // ---- ending ----
    // False once the script is gone; otherwise whether the actors, the characters or the
    // settings differ from the copies, or the flags differ from the muted set.
    bool HasChanges() const;
    // Puts the copies of the actors, the settings and the characters back.
    void Restore();
    // OK: with changes, applies the flags and marks the document modified; then drops every
    // actor whose name is not among the listed ones.
    void Confirm(const std::vector<std::string>& listedActorNames);

private:
    void InitElementFlags();
    void CarryActorName(const std::string& from, const std::string& to, int renamed);
    bool IsDialogueRow(int index) const;

    std::shared_ptr<SVSPText> mText;
    std::vector<ElementRow> mRows;
    std::vector<SVActor> mSavedActors;
    SVVoicePrefs mSavedPrefs;
    std::vector<SVCharacter> mSavedCharacters;
};
