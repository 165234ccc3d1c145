#pragma once

// The question asked before a plain-text or RTF file is opened: does it become a script or a
// text document?
namespace sv::exchange {

enum class OpenAs { kScript, kText, kCancel };

// The message of the question for each kind of file, in the "Scrivora" strings.
inline constexpr int kTextFileQuestion = 342;
inline constexpr int kRTFFileQuestion = 352;

// Asks the question of the message through the three-button sheet alert, without a window: the
// buttons "Script" (16), "Text Document" (158, the default) and "Cancel" (75). Any answer but the
// first two is a cancel.
OpenAs AskScriptOrText(int message);

// While one lives, the question is not asked: it answers the scope's answer (a conversion from
// the command line, where nobody answers, takes the script). Scopes nest; main thread only.
class ScriptOrTextAnswerScope {
public:
    explicit ScriptOrTextAnswerScope(OpenAs answer);
    ~ScriptOrTextAnswerScope();
    ScriptOrTextAnswerScope(const ScriptOrTextAnswerScope&) = delete;
    ScriptOrTextAnswerScope& operator=(const ScriptOrTextAnswerScope&) = delete;

private:
    int mPrevious;
};

} // namespace sv::exchange
