/*
 * Turns a phrase such as "interior kitchen night" into a scene heading when the script's list has
 * "night" as a time of day. Create parses the words once and stores the three parts in the new
 * command; a phrase that lacks one yields null, so no half-filled command is handed out. Execute
 * types what was stored and reads the two separators from the script's lists at that moment.
 */
#include "ui/speech/dictation/SCSpeechToTextSceneCommand.h"

#include "core/strings/SVEncodings.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElement.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/speech/dictation/SCDictationText.h"

#include <string_view>

namespace {
constexpr std::u16string_view kInterior = u"interior";
constexpr std::u16string_view kExterior = u"exterior";
} // namespace

std::unique_ptr<SCSpeechToTextCommand> SCSpeechToTextSceneCommand::Create(const std::string& phrase, SVScript* script,
                                                                          SVDictationTarget* target)
{
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text || !target)
        return nullptr;
    const std::u16string spoken = sv::ToUTF16(phrase);
    const char* intro = sv::dictation::StartsWithIgnoringCase(spoken, kInterior)   ? "INT"
                        : sv::dictation::StartsWithIgnoringCase(spoken, kExterior) ? "EXT"
                                                                                   : nullptr;
    if (!intro)
        return nullptr;
    // The longest time of day that ends the phrase as a whole word; the later of two as long.
    const std::vector<std::u16string>& times = text->GetCuewiseLists().GetNames16(SVCuewiseListIndex::kTimesOfDay);
    const std::u16string* time = nullptr;
    for (const std::u16string& name : times)
        if (!name.empty() && sv::dictation::EndsWithIgnoringCase(spoken, name) &&
            !sv::dictation::IsWordBefore(spoken, spoken.size() - name.size()) && (!time || name.size() >= time->size()))
            time = &name;
    // With "night" as the time, "interior kitchen night" loses its last 5 characters, then the
    // blank, then the 8 of "interior" ("exterior" is as long), which leaves "kitchen", stored as
    // "KITCHEN".
    std::u16string_view rest(spoken);
    if (time)
        rest.remove_suffix(time->size());
    rest = sv::dictation::TrimBlanks(rest);
    // A listed time can reach back into the first word and leave fewer than eight characters; the
    // minimum keeps the cut within the view.
    rest.remove_prefix(std::min(rest.size(), kInterior.size()));
    rest = sv::dictation::TrimBlanks(rest);

    auto command = std::make_unique<SCSpeechToTextSceneCommand>(phrase, script, target);
    command->mIntro = intro;
    command->mLocation = sv::dictation::UpperCased(sv::ToUTF8(std::u16string(rest)));
    command->mTimeOfDay = time ? sv::dictation::UpperCased(sv::ToUTF8(*time)) : std::string();
    if (command->mLocation.empty() || command->mTimeOfDay.empty())
        return nullptr;
    return command;
}

bool SCSpeechToTextSceneCommand::Execute()
{
    // The words go first, so that a paragraph holding nothing else is empty by now and is used
    // without another break.
    RemovePhrase();
    StartNewParagraph(0);
    ApplyElementOfClass(SVElement::kSceneHeading);
    if (const SVSPText* text = GetText()) {
        const SVCuewiseLists& lists = text->GetCuewiseLists();
        Type(mIntro);
        Type(lists.GetSceneIntroSeparator());
        Type(mLocation);
        Type(lists.GetTimeOfDaySeparator());
        Type(mTimeOfDay);
        Type(" ");
    }
    return true;
}
