#pragma once

#include <string>

// The report kinds, shared by the script document's report command, the report factory and the
// dialogs. 2606 is no kind.
namespace sv::reports {

inline constexpr int kSceneReport = 2600;
inline constexpr int kScriptNoteReport = 2601;
inline constexpr int kScriptReport = 2602;
inline constexpr int kCharacterReport = 2603;
inline constexpr int kLocationReport = 2604;
inline constexpr int kCastReport = 2605;
inline constexpr int kStatisticsReport = 2607;
inline constexpr int kTagsReport = 2608;

// Whether the kind is one of the eight.
bool IsReportKind(int kind);
// The kind's usage event ("Scene Report" …); empty for no kind.
std::string UsageEventOf(int kind);

} // namespace sv::reports
