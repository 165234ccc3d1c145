/*
 * Compares a table of preference keys kept by hand with the keys that regular expressions pick out
 * of the program's .h and .cpp files. SourceScan first loads those files into memory, then gathers
 * string constants by name, and only then collects keys, because a call may name a constant that
 * another file defines. The test checks both directions: a key found by the scan must have a row
 * in the table, and a row's text must still occur in the sources. The matching is textual and goes
 * line by line, so the way a source line is written decides whether its key is seen.
 */
#include "support/SVBuildTreePaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Where every preference the program reads is set by the writer: in the Preferences window, in
// another window (named), or nowhere because the program keeps it for itself. The keys are found
// in the sources: those the core declares for the whole program, the texts and constants handed
// to a preference read or write, the constants named "...Key" beside code that reads the
// preferences, and the records kept in the preference data store. A key the sources gain fails
// the test until it is placed here.
namespace {

// The test compares no Place value; the choice tells the reader where to look, and only the text
// beside it is checked for being filled in.
enum class Place { Here, Elsewhere, Internal };

// For Here, the text names the section of the Preferences window. It is a plain pointer to a
// string literal and must not be null, since the test builds a std::string from it.
struct Placed {
    Place place;
    const char* where; // the window (elsewhere) or what the program keeps it for (internal)
};

// Keys are matched exactly, including case and blanks. A key listed twice raises no error: the map
// keeps the first row and drops the later one, so look for an existing row before adding one.
const std::map<std::string, Placed>& Places() {
    static const std::map<std::string, Placed> places{
        // ---- the Preferences window: General ----
        {"Use Speech Commands", {Place::Here, "General"}},
        {"Navigation Keys Mimic Word", {Place::Here, "General"}},
        {"Capitalize Sentence Starts", {Place::Here, "General"}},
        {"AppP", {Place::Here, "General: function-key element shortcuts (the rest of the record is reserved or internal)"}},
        {"Use System Mode", {Place::Here, "General: appearance"}},
        {"Current Theme", {Place::Here, "General: appearance"}},
        {"Track Writing Stats", {Place::Here, "General"}},
        {"Auto Create Flow Lines", {Place::Here, "General"}},
        {"Automatically check for updates", {Place::Here, "General"}},
        {"OptIn", {Place::Here, "General"}},
        {"RcnT", {Place::Here, "General: recent documents"}},
        {"Writer Name", {Place::Here, "General"}},
        {"Writer Color", {Place::Here, "General"}},
        {"Workspace", {Place::Here, "General"}},
        {"Default Template", {Place::Here, "General"}},
        {"Productivity Time Out Interval", {Place::Here, "General"}},
        {"Trackpad Magnification Disabled", {Place::Here, "General, written at once"}},
        // ---- Autosave and backup ----
        {"AutO", {Place::Here, "Autosave and backup"}},
        {"Backup Active", {Place::Here, "Autosave and backup"}},
        {"Backup Maximum Files", {Place::Here, "Autosave and backup"}},
        {"Backup Directory", {Place::Here, "Autosave and backup"}},
        // ---- Autocorrect ----
        {"Autocorrect", {Place::Here, "Autocorrect"}},
        {"Print Run Format Assistant", {Place::Here, "Autocorrect"}},
        {"Print Run Format Assistant Ask", {Place::Here, "Autocorrect"}},
        // ---- Spelling ----
        {"SpeL", {Place::Here, "Spelling: as you type, repeated words, capitals"}},
        {"Spelling Language", {Place::Here, "Spelling"}},
        {"Spelling Dictionary Folder", {Place::Here, "Spelling"}},
        // ---- Speech ----
        {"tableRead.voices.level", {Place::Here, "Speech"}},
        {"tableRead.voices.gateway", {Place::Here, "Speech"}},
        {"tableRead.voices.service", {Place::Here, "Speech"}},
        {"tableRead.voices.sampleHosts", {Place::Here, "Speech"}},
        // ---- Accessibility ----
        {"Accessibility:Is Running", {Place::Here, "Accessibility"}},
        {"Accessibility:Spellcheck", {Place::Here, "Accessibility"}},
        {"Accessibility:ScriptNotes", {Place::Here, "Accessibility"}},
        {"Accessibility:Other Script Views", {Place::Here, "Accessibility"}},
        {"Accessibility:Alts", {Place::Here, "Accessibility"}},
        {"Accessibility:Outline Editor", {Place::Here, "Accessibility"}},
        {"Accessibility:Launch Recent Files", {Place::Here, "Accessibility"}},
        // ---- Advanced ----
        {"SVLOG", {Place::Here, "Advanced"}},
        {"SVLOGLevel", {Place::Here, "Advanced"}},
        {"Send Crash Reports", {Place::Here, "Advanced"}},
        {"Offline Mode", {Place::Here, "Advanced"}},
        // ---- Reset Warnings ----
        {"dontaskagain.legacy.summary.warning", {Place::Here, "Reset Warnings"}},
        {"dontaskagain.rename.character", {Place::Here, "Reset Warnings"}},
        {"DoNotShowWhatsNewDialog", {Place::Here, "Reset Warnings"}},
        {"Print Keep Colors Suppress Ask", {Place::Here, "Reset Warnings"}},

        // ---- other windows ----
        {"Ruler Shown", {Place::Elsewhere, "View menu: Ruler"}},
        {"Alts Shown", {Place::Elsewhere, "View menu: alternates"}},
        {"typewriter.view", {Place::Elsewhere, "View menu: typewriter mode"}},
        {"typewriter.scroll", {Place::Elsewhere, "View menu: typewriter mode"}},
        {"Display Mode", {Place::Elsewhere, "View menu: display modes"}},
        {"Show Two Pages Preview", {Place::Elsewhere, "Print Preview"}},
        {"Snap To Grid", {Place::Elsewhere, "Plotwall"}},
        {"ScenesTabHideCastList", {Place::Elsewhere, "Navigator: scene properties"}},
        {"NavTags.DefListType", {Place::Elsewhere, "Navigator: tags"}},
        {"custom.nav.zoom", {Place::Elsewhere, "Navigator: tables"}},
        {"custom.nav.text.wrap", {Place::Elsewhere, "Navigator: tables"}},
        {"Navigator Visible", {Place::Elsewhere, "Navigator: shown or hidden"}},
        {"Navigator Splitter Position", {Place::Elsewhere, "Navigator: the divider above the bottom pane"}},
        {"Navigator Open Tab", {Place::Elsewhere, "Navigator: its tabs"}},
        {"NavigatorWindow.topmost", {Place::Elsewhere, "Navigator: always on top"}},
        {"NavTagsSplitView", {Place::Elsewhere, "Navigator: tags, the divider between its tables"}},
        {"Sprint Timer Twitter Msg", {Place::Elsewhere, "Sprint timer"}},
        {"Dictation Toggle", {Place::Elsewhere, "Status bar"}},
        {"page.number", {Place::Elsewhere, "Status bar"}},
        {"scene.number", {Place::Elsewhere, "Status bar"}},
        {"document.status", {Place::Elsewhere, "Status bar"}},
        {"sprint.timer", {Place::Elsewhere, "Status bar"}},
        {"focus", {Place::Elsewhere, "Status bar"}},
        {"theme", {Place::Elsewhere, "Status bar"}},
        {"zoom.slider", {Place::Elsewhere, "Status bar"}},
        {"zoom", {Place::Elsewhere, "Status bar"}},
        {"Cuewise Auto Position Window", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise Character", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise Color", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise Guess Characters", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise List Sort Order", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise Scene Heading", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise Sort Characters By Number of Dialogues", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise Tab To Character Extension", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise Transition", {Place::Elsewhere, "Cuewise settings"}},
        {"Cuewise Use Cuewise Window", {Place::Elsewhere, "Cuewise settings"}},
        {"Print Backwards", {Place::Elsewhere, "Print"}},
        {"Print Character Sides", {Place::Elsewhere, "Print"}},
        {"Print Colored Background", {Place::Elsewhere, "Print"}},
        {"Print Colored Revisions", {Place::Elsewhere, "Print"}},
        {"Print Colored Text", {Place::Elsewhere, "Print"}},
        {"Print Colored Text Revisions", {Place::Elsewhere, "Print"}},
        {"Print Preserve Colors", {Place::Elsewhere, "Print"}},
        {"Print Revision Set", {Place::Elsewhere, "Print"}},
        {"Print Title Page", {Place::Elsewhere, "Print"}},
        {"Print Which Pages", {Place::Elsewhere, "Print"}},
        {"Preserve BG and Text Colors in PDF", {Place::Elsewhere, "Save as PDF"}},
        {"ddEdit.mode", {Place::Elsewhere, "Dual dialogue: editing mode"}},

        // ---- kept by the program ----
        {":", {Place::Internal, "the group separator of entry keys"}},
        {"Accessibility", {Place::Internal, "the group of the accessibility entries"}},
        {"Name", {Place::Internal, "an entry of the display mode's dictionary"}},
        {"Ruler", {Place::Internal, "an entry of the display mode's dictionary"}},
        {"Fullscreen", {Place::Internal, "an entry of the display mode's dictionary"}},
        {"Themes", {Place::Internal, "the theme table"}},
        {"Writer ID", {Place::Internal, "identity"}},
        {"Collaboration Server Host", {Place::Internal, "the collaboration server a session connects to"}},
        {"FuS", {Place::Internal, "the feature switches (a test hook that refuses every collaborator's version)"}},
        {"Install ID", {Place::Internal, "identity"}},
        {"tableRead.voices.identity", {Place::Internal, "identity"}},
        {"First Run", {Place::Internal, "first-run mark"}},
        {"DisableEULADlg", {Place::Elsewhere, "the license agreement (Agree)"}},
        {"WhatsNewLearnMoreLink", {Place::Internal, "configuration"}},
        {"First Run Writing Stats", {Place::Internal, "first-run mark"}},
        {"RecentDocuments/Paths", {Place::Internal, "the recent documents themselves"}},
        {"Cuewise Window Rect", {Place::Internal, "frame"}},
        {"NSWindow Frame Navigator", {Place::Internal, "frame"}},
        {"Crash Report Endpoint", {Place::Internal, "configuration"}},
        {"Crash Report Test Endpoint", {Place::Internal, "configuration"}},
        {"debug.crash.env", {Place::Internal, "configuration"}},
        {"Analytics Endpoint", {Place::Internal, "configuration"}},
        {"Analytics API Key", {Place::Internal, "configuration"}},
        {"Telemetry Collector", {Place::Internal, "configuration"}},
        {"Analytics ID", {Place::Internal, "identity, made with consent and deleted with it"}},
        {"Analytics Secret", {Place::Internal, "identity, made with consent and deleted with it"}},
        {"Technical Support Address", {Place::Internal, "configuration"}},
        {"ShareLink", {Place::Internal, "configuration"}},
        {"RegisterScriptLink", {Place::Internal, "configuration"}},
        {"WritingSprintLink", {Place::Internal, "configuration"}},
        {"SprintShareAccount", {Place::Internal, "configuration"}},
        {"onboard.experience.writing", {Place::Elsewhere, "Onboarding"}},
        {"onboard.experience.sv", {Place::Elsewhere, "Onboarding"}},
        {"onboard.format", {Place::Elsewhere, "Onboarding"}},
        {"Account Preferences", {Place::Internal, "the account store of this machine"}},
        {"Online Preferences", {Place::Internal, "this machine's copy of the account's values"}},
        {"Onboarding Media Folder", {Place::Internal, "configuration"}},
    };
    return places;
}

// Returns the whole file as one string. A file that can't be opened gives an empty string rather
// than an error, and so adds neither constants nor keys to the scan.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Does its work in the constructor; afterwards the object is only queried. Keys() returns a
// reference into it, so the scan must outlive the use of that map.
class SourceScan {
public:
    // The directory iterator throws if the src folder does not exist, so a wrong source path ends
    // the test here, before its own check for an empty scan.
    SourceScan() {
        const std::filesystem::path src = std::filesystem::path(sv::buildtree::Path("source")) / "src";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp"))
                mFiles[entry.path().string()] = Read(entry.path());
        }
        // Two full passes are needed: files are visited in path order, and a file may use a
        // constant whose definition stands in a file that sorts after it. With one pass such a key
        // would be missed.
        for (const auto& [path, text] : mFiles)
            CollectDefinitions(path, text);
        for (const auto& [path, text] : mFiles)
            CollectKeys(path, text);
    }

    // True when src exists but holds no .h or .cpp file.
    bool Empty() const { return mFiles.empty(); }
    const std::map<std::string, std::string>& Keys() const { return mKeys; }
    // Whether the text appears in the sources as a string literal (or as an entry "Group:Entry").
    bool Mentions(const std::string& key) const {
        // The quotes are part of the search, so "Ruler" is not satisfied by "Ruler Shown". The
        // search covers the whole file text, comments included.
        const std::string literal = "\"" + key + "\"";
        const auto colon = key.find(':');
        // A grouped key may be put together at run time, so its last part alone also counts: for
        // "Accessibility:Alts" either that literal or "Alts" will do. The key ":" is exempt,
        // because cutting after its colon would leave an empty literal, which matches far too
        // easily.
        const std::string entry = colon == std::string::npos || key.size() == 1 ? literal : "\"" + key.substr(colon + 1) + "\"";
        for (const auto& [path, text] : mFiles)
            if (text.find(literal) != std::string::npos || text.find(entry) != std::string::npos)
                return true;
        return false;
    }

private:
    // Cuts at the last dot, so "prefs/Foo.h" and "prefs/Foo.cpp" share the stem "prefs/Foo". The
    // folder stays in it, so files of the same name in different folders are not twins.
    static std::string Stem(const std::string& path) { return path.substr(0, path.rfind('.')); }

    // The file, with its header or source twin.
    std::string WithTwin(const std::string& path) const {
        // The loop below tries both extensions, one of which is the file's own; the comparison
        // with path keeps the file from being appended to itself. A file without a twin comes back
        // alone.
        std::string text = mFiles.at(path);
        for (const char* extension : {".h", ".cpp"})
            if (const auto twin = mFiles.find(Stem(path) + extension); twin != mFiles.end() && twin->first != path)
                text += twin->second;
        return text;
    }

    void CollectDefinitions(const std::string& path, const std::string& text) {
        // Matches a name and its text on one line: kFoo[] = "Bar" gives kFoo and Bar. The raw
        // string needs its re tag because the pattern itself contains a parenthesis followed by a
        // quote, which would end an untagged one. Being static, the expression is compiled once
        // and not for each file.
        static const std::regex definition(R"re(\b(k[A-Z]\w*)\s*(?:\[\])?\s*=\s*"([^"]*)")re");
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Every match needs both characters, so this cheap test spares most lines the slow
            // expression without losing a definition.
            if (line.find('"') == std::string::npos || line.find('=') == std::string::npos)
                continue;
            // A line may hold several definitions, and a name may be defined in several files, so
            // each text is appended together with its file instead of replacing an earlier one.
            for (std::sregex_iterator m(line.begin(), line.end(), definition), end; m != end; ++m)
                mDefinitions[(*m)[1]].push_back({path, (*m)[2]});
        }
    }

    // emplace leaves an existing entry alone, so a key found in several files keeps the first path
    // in sorted order, the one shown in the failure message.
    void Add(const std::string& key, const std::string& path) { mKeys.emplace(key, path); }

    // The texts a constant named in the file stands for: its definition in the file or its twin
    // when there is one, else every definition of the name.
    void AddConstant(const std::string& qualified, const std::string& path) {
        // Drops the scope, as definitions are stored under bare names: SVFoo::kBar becomes kBar,
        // and a name without a colon is taken from position 0.
        const std::string name = qualified.substr(qualified.rfind(':') == std::string::npos ? 0 : qualified.rfind(':') + 1);
        const auto found = mDefinitions.find(name);
        // A constant without a collected text, such as a number, adds no key and reports nothing.
        if (found == mDefinitions.end())
            return;
        std::vector<std::string> local;
        for (const auto& [where, value] : found->second)
            if (Stem(where) == Stem(path))
                local.push_back(value);
        // With no definition close by, the name alone can't tell which one is meant, so each
        // candidate becomes a key. If two other files define kName as "A" and "B", both need a
        // place in the table.
        if (local.empty())
            for (const auto& [where, value] : found->second)
                local.push_back(value);
        for (const std::string& value : local)
            Add(value, path);
    }

    void CollectKeys(const std::string& path, const std::string& text) {
        // Takes the first argument of a typed Get, Set or Has call, or the sole argument of
        // Remove, if it is a k constant or a literal. The first kind lands in group 1, the second
        // in group 2: GetBool("Ruler Shown", false) fills group 1, Remove(kFoo) group 2. An
        // accessor with a new type suffix must be added to this list, or its keys go unnoticed.
        static const std::regex call(
            R"re(\b(?:Get|Set|Has)(?:Bool|Color|StringCached|String|Int|LongAsData|IntFromData|IntAsData|Directory|FileSpec|Rect|Dictionary|WindowFrame|Key)\(\s*((?:[A-Za-z_]\w*::)*k[A-Z]\w*|"[^"]*")\s*[,)]|\bRemove\(\s*((?:[A-Za-z_]\w*::)*k[A-Z]\w*|"[^"]*")\s*\))re");
        // Here the definition is enough, with no call needed: a constant whose name ends in Key
        // counts by itself, which covers keys that reach the preferences through a variable.
        static const std::regex keyConstant(R"re(\b(k\w*Key)\s*(?:\[\])?\s*=\s*"([^"]*)")re");
        // Needs exactly two arguments, a plain variable, with or without a star, and then the key,
        // as in Write(*data, "AppP").
        static const std::regex record(R"re(\b(?:Read|Write)\(\s*\*?\w+\s*,\s*((?:[A-Za-z_]\w*::)*k[A-Z]\w*|"[^"]*")\s*\))re");
        // In this header each definition counts as a key, whatever its name ends in. The step must
        // come before the early return below, so that it does not depend on the header or its twin
        // naming a preferences class.
        if (path.find("core/services/prefs/SVPreferenceKeys.h") != std::string::npos)
            for (const auto& [name, values] : mDefinitions)
                for (const auto& [where, value] : values)
                    if (where == path)
                        Add(value, path);
        // The twin is included because a header may define the keys while only its source file
        // names the preferences class. It serves this decision alone; the lines scanned below are
        // the file's own, and the twin gets its own turn.
        const std::string both = WithTwin(path);
        // Both names are tested because neither contains the other.
        const bool readsPreferences = both.find("SVPreferences") != std::string::npos ||
                                      both.find("SVPreferenceImp") != std::string::npos;
        const bool keepsRecords = both.find("SVPrefsDataStore") != std::string::npos;
        if (!readsPreferences && !keepsRecords)
            return;
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // The group parameter is the first of two alternatives: if it took no part in the
            // match, the next one holds the argument, as happens for Remove in the call pattern.
            const auto take = [&](const std::regex& pattern, int group) {
                for (std::sregex_iterator m(line.begin(), line.end(), pattern), end; m != end; ++m) {
                    std::string argument = (*m)[group].matched ? (*m)[group].str() : (*m)[group + 1].str();
                    if (argument.empty())
                        continue;
                    // A literal loses its two quotes, so the six characters of "AppP" become the
                    // four-letter key; anything else is a constant's name and is looked up.
                    if (argument.front() == '"')
                        Add(argument.substr(1, argument.size() - 2), path);
                    else
                        AddConstant(argument, path);
                }
            };
            // The word tests only save time, as each match of the call pattern contains a
            // parenthesis and one of these four words. A new verb in the pattern must be added
            // here too, or its lines are skipped before the pattern sees them.
            if (readsPreferences && line.find('(') != std::string::npos &&
                (line.find("Get") != std::string::npos || line.find("Set") != std::string::npos ||
                 line.find("Has") != std::string::npos || line.find("Remove") != std::string::npos))
                take(call, 1);
            // Applies to files that keep records as well as to those that read preferences, since
            // either kind gets past the return above.
            if (line.find("Key") != std::string::npos && line.find('"') != std::string::npos)
                for (std::sregex_iterator m(line.begin(), line.end(), keyConstant), end; m != end; ++m)
                    Add((*m)[2], path);
            if (keepsRecords && (line.find("Read(") != std::string::npos || line.find("Write(") != std::string::npos))
                take(record, 1);
        }
    }

    // Path to full text. Filled before the two passes and unchanged after that; its sorted order
    // also fixes the order in which the passes visit files.
    std::map<std::string, std::string> mFiles;
    // Constant name to pairs of defining file and text, in that order.
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> mDefinitions;
    std::map<std::string, std::string> mKeys; // key → the first file that reads it
};

TEST(SVPreferenceKeyPlacesTest, EveryKeyTheProgramReadsIsSetInThePreferencesWindowOrNamedWhereItLives) {
    const SourceScan scan;
    ASSERT_FALSE(scan.Empty());
    // Guards against a pattern that has stopped matching: with few keys found, the loop below
    // would pass while checking almost nothing.
    ASSERT_GT(scan.Keys().size(), 50u) << "the scan found too little to be trusted";
    // EXPECT rather than ASSERT lets one run list all the keys that lack a place.
    for (const auto& [key, path] : scan.Keys())
        EXPECT_TRUE(Places().contains(key)) << "\"" << key << "\" (read in " << path
                                           << ") has no place: set it in the Preferences window, or name the window "
                                              "that sets it, or mark it as kept by the program";
    // The opposite direction finds stale rows. After a key is renamed, the new text fails above
    // and the old one here. Mentions asks less than Keys does: the text may stand in any literal,
    // so a row such as ":" can stay without matching a call pattern.
    for (const auto& [key, placed] : Places()) {
        EXPECT_TRUE(scan.Mentions(key)) << "\"" << key << "\" is placed but no longer in the sources";
        EXPECT_NE(std::string(placed.where), "") << key;
    }
}

} // namespace
