/*
 * Ties a preferences object to its stored record by passing the object and its key to
 * SVPreferenceRecord, with a variant of the store for destructors that logs exceptions.
 */
#include "model/reports/prefs/SVReportPrefsRecord.h"

#include "core/services/logs/SVErrorHandler.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "model/app/SVPreferenceRecord.h"

#include <exception>
#include <iostream>

void SVReportPrefsRecord::Load() {
    // Runs inside the most derived constructor, where the virtual ResetToDefaults already reaches
    // that class; from this class's constructor it would still be pure.
    SVPreferenceRecord::Load(*this, mKey, [this] { ResetToDefaults(); });
}

bool SVReportPrefsRecord::Store() const { return SVPreferenceRecord::Save(*this, mKey); }

void SVReportPrefsRecord::StoreQuietly() const noexcept {
    std::string failure;
    try {
        // A false result is dropped without a message; only an exception goes on to the logging
        // below.
        Store();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = "unknown failure";
    }
    // Building the text and logging can throw too, and an exception leaving a noexcept function
    // ends the program.
    try {
        const std::string text = "The record \"" + mKey + "\" could not be stored (" + failure + ").";
        std::cerr << "Preferences: " << text << std::endl;
        SVErrorHandler().LogError("Preferences", text);
    } catch (...) {
        // The log is a courtesy; the preferences go either way.
    }
}

std::string SVReportPrefsRecord::DefaultText(int index) {
    return sv::GetString(SVStringID(sv::strings::kScrivoraSet, index));
}
