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

} // namespace sv::exchange
