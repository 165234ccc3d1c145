#pragma once

#include <cstdint>
#include <functional>
#include <string>

class SVStreamObject;

// The keys of the application's preference records (one stream object per group of settings,
// stored in the preferences under a four-character key) and the protocol by which a record is
// loaded and saved through the preference data store.
namespace sv::prefrecords {

inline constexpr char kAppPrefs[] = "AppP";
inline constexpr char kCharacterReport[] = "ChrT";
inline constexpr char kStatisticsReport[] = "StrT";
inline constexpr char kScriptReport[] = "SprT";
inline constexpr char kScriptNoteReport[] = "SnrT";
inline constexpr char kLocationReport[] = "LorT";
inline constexpr char kSceneReport[] = "ScrT";
inline constexpr char kCastReport[] = "CarT";
inline constexpr char kTagsReport[] = "TarT";
// Reserved: no record uses them.
inline constexpr const char* kReserved[] = {"PrnT", "HelP", "SmrT", "ForM", "PerS",
                                            "FinD", "AutH", "DatH", "EmaL", "Run!"};
// Defined by their owners.
inline constexpr char kAutosave[] = "AutO";
inline constexpr char kFontMapping[] = "FmaP";
inline constexpr char kRecentDocuments[] = "RcnT";
inline constexpr char kSpelling[] = "SpeL";

// The list kind of the tags navigator: an integer from 0 to 3.
inline constexpr char kNavTagsDefListType[] = "NavTags.DefListType";
// The stored list kind; the default when none is stored or the value is outside 0 to 3.
std::int32_t GetNavTagsDefListType(std::int32_t defaultValue);
void SetNavTagsDefListType(std::int32_t value);

} // namespace sv::prefrecords

// A record's load-and-save protocol. Load reads the record under its key from the preference
// data store; damaged stored bytes keep the record's defaults (the caller's reset restores
// them), are reported to the error log once per key in the process, and are replaced at the
// record's next save. Save writes it under its key. Process-wide records are saved by the
// application's stop step, never at static destruction, when the preferences may be gone.
class SVPreferenceRecord {
public:
    // Answers whether stored data was read. Without a data store nothing is read.
    static bool Load(SVStreamObject& record, const std::string& key, const std::function<void()>& resetToDefaults);
    // Answers whether the record was written; false without a data store. Failures of the store
    // are thrown.
    static bool Save(const SVStreamObject& record, const std::string& key);
};
