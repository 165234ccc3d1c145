/*
 * Turns a phrase with "says" into a cue and its speech. Create splits the phrase at that word,
 * builds one sub-command for each side and gives null when no character can be named, which lets
 * the factory try its next kind of command. Both sub-commands carry an empty phrase, so only this
 * command can remove the spoken words. Execute must do that first, then run the cue, then the
 * speech, since each one types where the one before left the caret.
 */
#include "ui/speech/dictation/SCSpeechToTextCharacterDialogueCommand.h"

#include "ui/speech/dictation/SCDictationNameTagger.h"
#include "ui/speech/dictation/SCDictationText.h"
#include "ui/speech/dictation/SCSpeechToTextDialogueCommand.h"
#include "ui/speech/dictation/SCSpeechToTextNewCharacterCommand.h"

#include <unicode/utf8.h>

#include <optional>
#include <string_view>
#include <utility>

namespace {
constexpr std::string_view kSays = "says";
} // namespace

SCSpeechToTextCharacterDialogueCommand::SCSpeechToTextCharacterDialogueCommand(std::string phrase, SVScript* script,
                                                                               SVDictationTarget* target)
    : SCSpeechToTextCommand(std::move(phrase), script, target)
{
}

// Defined here, where the sub-command types are complete, because the header only forward declares
// them and unique_ptr needs the full type to delete them.
SCSpeechToTextCharacterDialogueCommand::~SCSpeechToTextCharacterDialogueCommand() = default;

std::unique_ptr<SCSpeechToTextCommand> SCSpeechToTextCharacterDialogueCommand::Create(const std::string& phrase,
                                                                                      SVScript* script,
                                                                                      SVDictationTarget* target,
                                                                                      const std::string& language)
{
    if (!target || !script || phrase.empty() || language.empty())
        return nullptr;
    const std::size_t says = sv::dictation::FindWholeWord(phrase, kSays);
    if (says == std::string::npos)
        return nullptr;
    auto command = std::make_unique<SCSpeechToTextCharacterDialogueCommand>(phrase, script, target);
    // The words before "says", less the one character (normally a blank) right before it.
    std::string_view spoken;
    // For "Anna says hello", says is 5 and the step back leaves 4 bytes, "Anna". For " says Bob
    // hello", says is 1 and nothing is left, so the name is looked up in the phrase.
    if (says > 0) {
        auto before = static_cast<std::int32_t>(says);
        U8_BACK_1(reinterpret_cast<const std::uint8_t*>(phrase.data()), 0, before);
        spoken = std::string_view(phrase.data(), static_cast<std::size_t>(before));
        while (!spoken.empty() && spoken.back() == ' ')
            spoken.remove_suffix(1);
    }
    // Without them (a phrase after a full stop starts with a blank) a known name said later counts.
    if (!spoken.empty())
        command->SetCharacter(std::string(spoken));
    else if (const std::optional<std::string> name = SCDictationNameTagger(*script, language).FirstName(phrase))
        command->SetCharacter(*name);
    // Takes everything after "says", even when the name was found there: with Bob known, " says
    // Bob hello" gives a cue for Bob and the speech "Bob hello". The blank in front is trimmed by
    // the dialogue command.
    command->SetDialogue(phrase.substr(says + kSays.size()));
    // This is where a phrase without a usable name is turned down, as mCharacter is then still
    // null.
    if (!command->mCharacter || !command->mDialogue)
        return nullptr;
    return command;
}

void SCSpeechToTextCharacterDialogueCommand::SetCharacter(const std::string& name)
{
    mCharacter = std::make_unique<SCSpeechToTextNewCharacterCommand>(GetScript(), GetTarget(), name);
}

void SCSpeechToTextCharacterDialogueCommand::SetDialogue(const std::string& speech)
{
    mDialogue = std::make_unique<SCSpeechToTextDialogueCommand>(GetScript(), GetTarget(), speech);
}

bool SCSpeechToTextCharacterDialogueCommand::Execute()
{
    // Must come before the edits, because the phrase is looked for just before the selection's
    // end.
    RemovePhrase();
    if (mCharacter)
        mCharacter->Execute();
    if (mDialogue) {
        // After a cue the break is forced, so that Dialogue is never applied to the cue's own
        // paragraph, even an empty one. Without a cue, an empty paragraph is used as it is.
        mDialogue->SetForceNewParagraph(mCharacter ? 1 : 0);
        mDialogue->Execute();
    }
    return true;
}
