/*
 * Moves the script print choices between plain fields and the application preferences. Load clears
 * the fields and then overlays what is stored; changes to the fields stay in memory until Save,
 * except that ClearCharacterSides writes its one key itself. The format-assistant and keep-colors
 * questions bypass the fields and go straight to the preferences.
 */
#include "platform/print/SCPrintOptions.h"

#include "core/services/prefs/SVPreferences.h"
#include "core/services/print/SVFormatAssistantFactory.h"

namespace {

// These strings are the keys under which choices are stored, so changing one makes the value
// already saved under it unreachable.
constexpr char kBackwards[] = "Print Backwards";
constexpr char kColoredText[] = "Print Colored Text";
constexpr char kColoredBackground[] = "Print Colored Background";
constexpr char kWhichPages[] = "Print Which Pages";
constexpr char kRevisionSet[] = "Print Revision Set";
constexpr char kColoredTextRevisions[] = "Print Colored Text Revisions";
constexpr char kColoredRevisions[] = "Print Colored Revisions";
constexpr char kTitlePage[] = "Print Title Page";
constexpr char kCharacterSides[] = "Print Character Sides";
constexpr char kPreserveColors[] = "Print Preserve Colors";
// The two assistant keys are taken from the factory's constants so that both places name the same
// preference.
constexpr const char* kRunFormatAssistant = SVFormatAssistantFactory::kRunBeforePrintKey;
constexpr const char* kRunFormatAssistantAsk = SVFormatAssistantFactory::kAskBeforePrintKey;
constexpr char kKeepColorsSuppressAsk[] = "Print Keep Colors Suppress Ask";

bool ReadBool(const char* key, bool absent) {
    bool value = absent;
    // The call leaves the value alone when the key is absent, which is how the caller's default
    // comes through.
    SVPreferences().GetBool(key, value);
    return value;
}

} // namespace

SCPrintOptions::SCPrintOptions() {
    Load();
}

SCPrintOptions& SCPrintOptions::GetInstance() {
    // Built once, on the first call, so a preference changed elsewhere later is not seen here
    // until Load runs again.
    static SCPrintOptions options;
    return options;
}

void SCPrintOptions::Reset() {
    printBackwards = colouredRevisionText = colouredRevisionPages = preserveColors = false;
    // The fields kept only in memory are cleared too, so Load also drops the revision name,
    // topOfPage and sceneRange.
    titlePage = colouredText = colouredBackground = topOfPage = sceneRange = false;
    whichPages = revisionSet = 0;
    revisionName.clear();
    characterSides.clear();
}

void SCPrintOptions::Load() {
    // Needed because an absent key leaves its field untouched; without the reset, a value from
    // before would survive the load.
    Reset();
    const SVPreferences preferences;
    preferences.GetBool(kBackwards, printBackwards);
    preferences.GetBool(kColoredText, colouredText);
    preferences.GetBool(kColoredBackground, colouredBackground);
    preferences.GetInt(kWhichPages, whichPages);
    preferences.GetInt(kRevisionSet, revisionSet);
    preferences.GetBool(kColoredTextRevisions, colouredRevisionText);
    preferences.GetBool(kColoredRevisions, colouredRevisionPages);
    preferences.GetBool(kTitlePage, titlePage);
    preferences.GetString(kCharacterSides, characterSides);
    preferences.GetBool(kPreserveColors, preserveColors);
}

void SCPrintOptions::Save() const {
    SVPreferences preferences;
    preferences.SetBool(kBackwards, printBackwards);
    preferences.SetBool(kColoredText, colouredText);
    preferences.SetBool(kColoredBackground, colouredBackground);
    // The two numbers are written through SetIntAsData and read back in Load through GetInt. A
    // field added here needs its counterpart in Load under the same key.
    preferences.SetIntAsData(kWhichPages, whichPages);
    preferences.SetIntAsData(kRevisionSet, revisionSet);
    preferences.SetBool(kColoredTextRevisions, colouredRevisionText);
    preferences.SetBool(kColoredRevisions, colouredRevisionPages);
    preferences.SetBool(kTitlePage, titlePage);
    preferences.SetString(kCharacterSides, characterSides);
    preferences.SetBool(kPreserveColors, preserveColors);
}

void SCPrintOptions::ClearCharacterSides() {
    characterSides.clear();
    // Writes this key alone, so unsaved changes in the other fields stay unsaved.
    SVPreferences().SetString(kCharacterSides, characterSides);
}

int SCPrintOptions::WhichPagesFromMenuIndex(int index) {
    // Index 2 gives 2, while 3 or -1 (no selection) gives 0.
    return index == 1 || index == 2 ? index : 0;
}

bool SCPrintOptions::GetRunFormatAssistant() { return ReadBool(kRunFormatAssistant, true); }
void SCPrintOptions::SetRunFormatAssistant(bool value) { SVPreferences().SetBool(kRunFormatAssistant, value); }
bool SCPrintOptions::GetRunFormatAssistantAsk() { return ReadBool(kRunFormatAssistantAsk, true); }
void SCPrintOptions::SetRunFormatAssistantAsk(bool value) { SVPreferences().SetBool(kRunFormatAssistantAsk, value); }
bool SCPrintOptions::GetKeepColorsSuppressAsk() { return ReadBool(kKeepColorsSuppressAsk, false); }
void SCPrintOptions::SetKeepColorsSuppressAsk(bool value) { SVPreferences().SetBool(kKeepColorsSuppressAsk, value); }
