#pragma once

#include <string>

// The Spelling panel's texts that follow its finding.
namespace sv::ui::spelling {

// The Start/Ignore button: "Ignore" while a word is shown, "Start" otherwise.
std::string StartSkipTitle(const std::string& errorWord);
// The Replace button: "Delete" for a repeated word, "Replace" otherwise.
std::string ReplaceTitle(int problemKind);
// The label over the finding: a misspelling, a repeated word, a capitalisation, or nothing found.
std::string ProblemLabel(int problemKind);

} // namespace sv::ui::spelling
