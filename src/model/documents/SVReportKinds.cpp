/*
 * Maps report kinds to usage event names, and takes a kind as valid when it has a name, so one
 * switch decides both.
 */
#include "model/documents/SVReportKinds.h"

namespace sv::reports {

// 2606 falls to the default case, gets an empty name and is refused.
bool IsReportKind(int kind) { return !UsageEventOf(kind).empty(); }

std::string UsageEventOf(int kind) {
    switch (kind) {
    case kSceneReport: return "Scene Report";
    case kScriptNoteReport: return "ScriptNote Report";
    case kScriptReport: return "Script Report";
    case kCharacterReport: return "Character Report";
    case kLocationReport: return "Location Report";
    case kCastReport: return "Cast Report";
    case kStatisticsReport: return "Statistics Report";
    case kTagsReport: return "Tags Report";
    default: return std::string();
    }
}

} // namespace sv::reports
