/*
 * Supplies the wording of the command handler's dialogs and alerts by number. A lookup asks the
 * string resources first and turns to a built-in English table only when they give nothing, so the
 * commands can still show a meaningful question without a resource entry.
 */
#include "model/documents/SVSPCommandHndlrTexts.h"

#include "core/resources/SVStringResource.h"

#include <utility>

namespace sv::commandtexts {
namespace {

// Pairs a text number with a string literal, so the pointer stays valid for the whole run and
// nothing has to be freed.
struct Fallback {
    int number;
    const char* text;
};

// Searched from the top by number, so the order carries no meaning as long as each number appears
// once. The two texts for deleting numbers are the halves of one sentence.
constexpr Fallback kFallbacks[] = {
    {kSceneNumberTitle, "Edit Scene Number"},
    {kLockedPageNumberTitle, "Edit Locked Page Number"},
    {kSceneNumberPrompt, "Scene number:"},
    {kLabelTitle, "Label"},
    {kLabelPrompt, "Label of the paragraph:"},
    {kDeleteNumbersBefore, "Do you want to remove the numbers of every"},
    {kDeleteNumbersAfter, "paragraph?"},
    {kRenumberMessage, "Some paragraphs are numbered already."},
    {kRenumberInformative, "Renumbering gives them new numbers. Do you want to go on?"},
    {kLockPagesTitle, "Lock Pages"},
    {kLockNewPagesTitle, "Lock New Pages"},
    {kLockedAgainNotice, "The pages added since the last lock are locked now too."},
    {kRevisionModeQuestion, "The pages are locked. Do you want to turn revision mode on?"},
    {kRevisionModeInformative, "In revision mode every change is marked with the active revision set."},
    {kUnlockAPagesQuestion, "Do you want to unlock the pages added since the pages were locked?"},
    {kUnlockAllPagesQuestion, "Do you want to unlock all pages?"},
    {kRelockPagesQuestion, "Do you want to lock the pages again from the selection on?"},
    {kAdjustPageQuestion, "Do you want to adjust the locked page at the selection?"},
    {kLockedPageNumberPrompt, "Page number:"},
    {kAddLockedPageQuestion, "Do you want to add a locked page at the selection?"},
    {kUnlockPageQuestion, "Do you want to unlock the page at the selection?"},
};

} // namespace

std::string Text(int number)
{
    std::string text = GetStringResourceText(number);
    if (!text.empty())
        return text;
    for (const Fallback& fallback : kFallbacks) {
        if (fallback.number == number)
            return fallback.text;
    }
    // Reached only when neither source knows the number; the text is empty here, so callers get an
    // empty string.
    return text;
}

} // namespace sv::commandtexts
