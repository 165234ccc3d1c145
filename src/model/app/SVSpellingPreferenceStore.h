#pragma once

#include "model/spelling/SVSpellingOptionsStore.h"

// The spelling options as the application keeps them: the preference record "SpeL". A damaged
// record leaves the defaults and is replaced at the next save.
class SVSpellingPreferenceStore : public SVSpellingOptionsStore {
public:
    void Load(SVStreamObject& record, const std::function<void()>& resetToDefaults) override;
    void Save(const SVStreamObject& record) override;
};
