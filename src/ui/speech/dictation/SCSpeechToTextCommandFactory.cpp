/*
 * Decides which command a dictated phrase stands for. CreateCommand compares the whole phrase with
 * the key words, then asks each command class in turn through its Create; the first that answers
 * with a command wins, and null means "not mine". When none does, it gives a null command, which
 * MakeCommand turns into a null pointer for the text view. Other commands are wrapped in
 * SpokenCommand, which owns them and passes on the result of Execute.
 */
#include "ui/speech/dictation/SCSpeechToTextCommandFactory.h"

#include "core/services/commands/SVCommand.h"
#include "core/strings/SVEncodings.h"
#include "ui/speech/dictation/SCDictationText.h"
#include "ui/speech/dictation/SCSpeechToTextCharacterDialogueCommand.h"
#include "ui/speech/dictation/SCSpeechToTextEnterCommand.h"
#include "ui/speech/dictation/SCSpeechToTextNewElementCommand.h"
#include "ui/speech/dictation/SCSpeechToTextNullCommand.h"
#include "ui/speech/dictation/SCSpeechToTextSceneCommand.h"
#include "ui/speech/dictation/SCSpeechToTextTabCommand.h"
#include "ui/speech/dictation/SCSpeechToTextTransitionCommand.h"

#include <string_view>
#include <utility>

namespace {

// The language the spoken words are split by.
constexpr char kDictationLanguage[] = "en";

// The whole phrase must match, so "enter" is taken but "press enter" is not.
bool IsOneOf(std::u16string_view phrase, std::initializer_list<std::u16string_view> words)
{
    for (std::u16string_view word : words)
        if (sv::dictation::EqualsIgnoringCase(phrase, word))
            return true;
    return false;
}

// A spoken command as the text view runs it.
class SpokenCommand : public SVCommandImp {
public:
    explicit SpokenCommand(std::unique_ptr<SCSpeechToTextCommand> command) : mCommand(std::move(command)) {}
    // Relies on a non-null command, which holds because CreateCommand always returns one.
    bool Execute() override { return mCommand->Execute(); }

private:
    std::unique_ptr<SCSpeechToTextCommand> mCommand;
};

} // namespace

void SCSpeechToTextCommandFactory::Install()
{
    SVSpeechToTextCommandFactory::GetInstance(std::make_unique<SCSpeechToTextCommandFactory>());
}

std::unique_ptr<SCSpeechToTextCommand> SCSpeechToTextCommandFactory::CreateCommand(const std::string& phrase,
                                                                                   SVScript* script,
                                                                                   SVDictationTarget* target) const
{
    // Comes first because the key commands below are made without any check of the script.
    // MakeCommand never gets here with null, since it passes the address of a reference.
    if (!script)
        return std::make_unique<SCSpeechToTextNullCommand>();
    const std::u16string spoken = sv::ToUTF16(phrase);
    // The target isn't checked here: without one the command is still made, and running it only
    // removes the words.
    if (IsOneOf(spoken, {u"return", u"enter", u"return key", u"enter key"}))
        return std::make_unique<SCSpeechToTextEnterCommand>(phrase, script, target);
    if (IsOneOf(spoken, {u"tab", u"tab key"}))
        return std::make_unique<SCSpeechToTextTabCommand>(phrase, script, target);
    // The order decides when a phrase fits several kinds. A new kind of command must return null
    // for phrases it doesn't know, or those after it are never tried.
    if (std::unique_ptr<SCSpeechToTextCommand> scene = SCSpeechToTextSceneCommand::Create(phrase, script, target))
        return scene;
    // Gives null without a target, as the element command does, so such a phrase falls through to
    // the next kind.
    if (std::unique_ptr<SCSpeechToTextCommand> cue =
            SCSpeechToTextCharacterDialogueCommand::Create(phrase, script, target, kDictationLanguage))
        return cue;
    // A phrase that is an element's name ends the search here, even when the command will leave
    // the element as it is, so it is not tried as a transition.
    if (std::unique_ptr<SCSpeechToTextCommand> element = SCSpeechToTextNewElementCommand::Create(phrase, script, target))
        return element;
    if (std::unique_ptr<SCSpeechToTextCommand> transition =
            SCSpeechToTextTransitionCommand::Create(phrase, script, target))
        return transition;
    return std::make_unique<SCSpeechToTextNullCommand>();
}

std::unique_ptr<SVCommandImp> SCSpeechToTextCommandFactory::MakeCommand(const std::string& phrase, SVScript& script,
                                                                        SVDictationTarget& target)
{
    std::unique_ptr<SCSpeechToTextCommand> command = CreateCommand(phrase, &script, &target);
    // The null command is told apart by its type, as the caller expects a null pointer for plain
    // words; the object itself is freed on return.
    if (dynamic_cast<SCSpeechToTextNullCommand*>(command.get()))
        return nullptr;
    return std::make_unique<SpokenCommand>(std::move(command));
}
