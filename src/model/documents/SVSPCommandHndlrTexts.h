#pragma once

#include <string>

// The localised texts of the script commands: numbered string resources of the application's
// string tables, each with the English text shown when the tables lack it.
namespace sv::commandtexts {

inline constexpr int kSceneNumberTitle = 132;
inline constexpr int kLockedPageNumberTitle = 137;
inline constexpr int kSceneNumberPrompt = 65120;
inline constexpr int kLabelTitle = 65121;
inline constexpr int kLabelPrompt = 65122;
inline constexpr int kDeleteNumbersBefore = 65123;
inline constexpr int kDeleteNumbersAfter = 65124;
inline constexpr int kRenumberMessage = 65125;
inline constexpr int kRenumberInformative = 65126;
inline constexpr int kLockPagesTitle = 65127;
inline constexpr int kLockNewPagesTitle = 65128;
inline constexpr int kLockedAgainNotice = 65129;
inline constexpr int kRevisionModeQuestion = 65130;
inline constexpr int kRevisionModeInformative = 65131;
inline constexpr int kUnlockAPagesQuestion = 65132;
inline constexpr int kUnlockAllPagesQuestion = 65133;
inline constexpr int kRelockPagesQuestion = 65134;
inline constexpr int kAdjustPageQuestion = 65135;
inline constexpr int kLockedPageNumberPrompt = 65136;
inline constexpr int kAddLockedPageQuestion = 65137;
inline constexpr int kUnlockPageQuestion = 65138;

// The text of the number; the built-in English text when the tables have none.
std::string Text(int number);

} // namespace sv::commandtexts
