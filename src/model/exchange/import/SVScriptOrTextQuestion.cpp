#include "model/exchange/import/SVScriptOrTextQuestion.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"

#include <string>

namespace sv::exchange {

namespace {

constexpr int kScriptButton = 16;
constexpr int kTextButton = 158;
constexpr int kCancelButton = 75;

std::string Text(int index) { return sv::LoadString(SVStringID(sv::strings::kScrivoraSet, index)); }

// The answer of the innermost scope; -1 while none lives.
int gPresetAnswer = -1;

} // namespace

ScriptOrTextAnswerScope::ScriptOrTextAnswerScope(OpenAs answer) : mPrevious(gPresetAnswer) {
    gPresetAnswer = static_cast<int>(answer);
}

ScriptOrTextAnswerScope::~ScriptOrTextAnswerScope() { gPresetAnswer = mPrevious; }

OpenAs AskScriptOrText(int message) {
    if (gPresetAnswer >= 0)
        return static_cast<OpenAs>(gPresetAnswer);
    // The alert takes its second button's title first: "Script" answers as the second button,
    // "Text Document" as the first, the default.
    const int answer = ShowSheetAlert(std::string(), Text(message), std::string(), Text(kScriptButton),
                                      Text(kTextButton), Text(kCancelButton), true, true, true);
    if (answer == kSheetSecondButton)
        return OpenAs::kScript;
    if (answer == kSheetFirstButton)
        return OpenAs::kText;
    return OpenAs::kCancel;
}

} // namespace sv::exchange
