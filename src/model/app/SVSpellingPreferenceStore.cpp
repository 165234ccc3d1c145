/*
 * Loads and saves the spelling options through SVPreferenceRecord, both under kSpelling, so a load
 * reads what the last save wrote.
 */
#include "model/app/SVSpellingPreferenceStore.h"

#include "model/app/SVPreferenceRecord.h"

void SVSpellingPreferenceStore::Load(SVStreamObject& record, const std::function<void()>& resetToDefaults) {
    SVPreferenceRecord::Load(record, sv::prefrecords::kSpelling, resetToDefaults);
}

void SVSpellingPreferenceStore::Save(const SVStreamObject& record) {
    SVPreferenceRecord::Save(record, sv::prefrecords::kSpelling);
}
