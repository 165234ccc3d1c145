#pragma once

// The notifications of the script notes.
namespace sv::notes {

// With the note's ID as decimal info; the script text is the sender.
inline constexpr char kScriptNoteDataUpdated[] = "Script Note Data Updated";
// The script is the sender.
inline constexpr char kAllScriptNoteDataUpdated[] = "All Script Note Data Updated";
inline constexpr char kWillInsertScriptNote[] = "Will Insert Script Note";
// Observed by the note manager.
inline constexpr char kScriptChanged[] = "Script Changed";
inline constexpr char kActiveDocumentChanged[] = "Active Document Changed";
inline constexpr char kScriptIsLoaded[] = "Script is loaded";
inline constexpr char kDocModified[] = "Doc Modified";

} // namespace sv::notes
