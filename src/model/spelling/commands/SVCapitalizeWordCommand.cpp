#include "model/spelling/commands/SVCapitalizeWordCommand.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/services/undo/SVUndoable.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/keys/SVTextPane.h"
#include "model/textpanes/SVTextDisplay.h"

namespace {

constexpr int kUndoCapitalize = 19;

// The byte length of the UTF-8 character that starts the text (1 for a stray byte).
std::size_t FirstCharacterLength(const std::string& text) {
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

} // namespace

std::string SVCapitalizeWordCommand::Capitalize(const std::string& word) {
    if (word.empty())
        return word;
    const std::size_t length = FirstCharacterLength(word);
    std::string first = word.substr(0, length);
    sv::ToUpper(first);
    return first + word.substr(length);
}

bool SVCapitalizeWordCommand::Execute() {
    const SVGenericRange<int> range = GetMenuWordRange();
    if (!MayRun() || !IsWithinText(range))
        return false;
    SVTextInterface* text = GetText();
    // The stored characters, not their case-styled form.
    const std::string word = text->GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
    const std::string capitalized = Capitalize(word);
    if (capitalized == word)
        return false;
    {
        const SVUndoRecordingScope step(dynamic_cast<SVUndoable*>(text), kUndoCapitalize);
        text->SetText(capitalized, SVRangeSpec(range.start, range.end), true, false);
    }
    // After the word: where it ended, unless the upper case of its first letter has another
    // length ("ß" gives "SS").
    const int caret = range.end + sv::UTF16Length(capitalized) - sv::UTF16Length(word);
    text->SetSelection(SVRangeSpec(caret, caret), true);
    if (auto* display = dynamic_cast<SVTextDisplay*>(GetPane()))
        display->SetSelection(SVRangeSpec(caret, caret), true);
    return true;
}
