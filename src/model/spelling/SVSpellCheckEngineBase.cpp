/*
 * Holds the spelling options shared by engines, along with the choice of language. The three
 * switches are members, saved through the options store and announced by OptionsChanged, while the
 * language lives in the preferences and is changed by restarting the engine. Preferences that
 * cannot be used count as absent entries, so the getters still answer.
 */
#include "model/spelling/SVSpellCheckEngineBase.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/spelling/SVSpellingLanguages.h"

#include <stdexcept>

namespace {

// An entry of the preferences; absent (or no preferences at all) is false.
bool GetFlag(const std::string& key) {
    try {
        SVPreferences preferences;
        bool value = false;
        if (!preferences.HasKey(key))
            return false;
        preferences.GetBool(key, value);
        return value;
    } catch (const std::logic_error&) {
        return false;
    }
}

} // namespace

void SVSpellCheckEngineBase::SetOptionsStore(std::unique_ptr<SVSpellingOptionsStore> store) {
    mStore = std::move(store);
    // ResetOptions suits a callback during loading because it sets the members directly; the
    // setters would save and notify halfway through.
    if (mStore)
        mStore->Load(*this, [this] { ResetOptions(); });
}

void SVSpellCheckEngineBase::SaveOptions() {
    if (mStore)
        mStore->Save(*this);
}

bool SVSpellCheckEngineBase::GetCheckAsYouType() {
    // While accessibility is running both switches must be on; an absent accessibility entry
    // counts as off.
    if (GetFlag(sv::prefs::kAccessibilityIsRunning))
        return mCheckAsYouType && GetFlag(sv::prefs::kAccessibilitySpellcheck);
    return mCheckAsYouType;
}

void SVSpellCheckEngineBase::SetCheckAsYouType(bool on) {
    if (GetFlag(sv::prefs::kAccessibilityIsRunning)) {
        try {
            SVPreferences preferences;
            if (preferences.HasKey(sv::prefs::kAccessibilitySpellcheck))
                preferences.SetBool(sv::prefs::kAccessibilitySpellcheck, on);
        } catch (const std::logic_error&) {
        }
    }
    mCheckAsYouType = on;
    OptionsChanged();
}

void SVSpellCheckEngineBase::SetCheckRepeatedWords(bool on) {
    mCheckRepeatedWords = on;
    OptionsChanged();
}

void SVSpellCheckEngineBase::SetCheckCapitalization(bool on) {
    mCheckCapitalization = on;
    OptionsChanged();
}

std::string SVSpellCheckEngineBase::GetSpellingLanguage() {
    std::string language = sv::spelling::kDefaultSpellingLanguage;
    try {
        SVPreferences preferences;
        if (preferences.HasKey(kLanguageKey))
            preferences.GetString(kLanguageKey, language);
    } catch (const std::logic_error&) {
    }
    if (sv::spelling::GetDictionaryStem(language).empty())
        return sv::spelling::kDefaultSpellingLanguage;
    return language;
}

void SVSpellCheckEngineBase::SetSpellingLanguage(const std::string& language) {
    // The comparison is with the language in effect, so choosing the default while nothing is
    // stored does not restart the engine.
    if (sv::spelling::GetDictionaryStem(language).empty() || language == GetSpellingLanguage())
        return;
    // The engine is stopped before the entry changes and started after it, so an Initialize that
    // asks GetSpellingLanguage gets the new language.
    Terminate();
    try {
        SVPreferences().SetString(kLanguageKey, language);
    } catch (const std::logic_error&) {
    }
    Initialize();
    SVNotificationCenter::GetInstance().PostNotification(kOptionsChanged);
}

void SVSpellCheckEngineBase::Read(SVIStream& stream) {
    // Write puts a string first; it must be read, though unused, for the three flags to line up.
    // Both methods have to keep the same order.
    std::string unused;
    stream.ReadString(unused);
    stream.ReadBool(mCheckCapitalization);
    stream.ReadBool(mCheckRepeatedWords);
    stream.ReadBool(mCheckAsYouType);
}

void SVSpellCheckEngineBase::Write(SVOStream& stream) const {
    stream.WriteString(std::string());
    stream.WriteBool(mCheckCapitalization);
    stream.WriteBool(mCheckRepeatedWords);
    // Writes the member, not the answer of GetCheckAsYouType, so a switch held off for
    // accessibility is not saved as off.
    stream.WriteBool(mCheckAsYouType);
}

void SVSpellCheckEngineBase::ResetOptions() {
    mCheckAsYouType = true;
    mCheckRepeatedWords = true;
    mCheckCapitalization = true;
}

void SVSpellCheckEngineBase::OptionsChanged() {
    SaveOptions();
    SVNotificationCenter::GetInstance().PostNotification(kOptionsChanged);
}
