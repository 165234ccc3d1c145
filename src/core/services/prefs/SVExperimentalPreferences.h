#pragma once

#include <string>

// Experiment switches: each caller passes a flag key and the variant it runs (a decimal number
// string) and tests the answer against the variants it knows.

// Removes the stored preference "experimental." + key; nothing is reported, whether or not such a
// preference was stored (nor when no preference store is installed).
void RemoveExperimentalPreference(const std::string& key);
// Answers the built-in value: no stored preference is read. The first call of a run with a key
// removes that key's stored experimental preference and records the key (one set for the
// process); later calls only answer.
std::string ResetPreferenceOnce(const std::string& key, const std::string& builtInValue);
