#pragma once

#include <string>

// The project's fontconfig file (resources/fonts/scrivora-fonts.conf) made the current
// configuration, so that measuring and drawing use the same fonts on every machine: the script
// font "Courier Scrivora" is Courier Prime, each of its files with its true weight and slant.
// Call before the QGuiApplication is made: Qt reads the configuration once.
namespace sv::platform {

inline constexpr const char* kFontConfigurationFile = "fonts/scrivora-fonts.conf";

// Loads the file at the path; false (and the configuration left as it was) when it cannot be read.
bool LoadFontConfiguration(const std::string& path);
// Loads the file of the application's resources.
bool LoadFontConfiguration();
// The font file fontconfig gives for a family at a size with bold and italic; empty when none.
std::string MatchFontFile(const std::string& family, double size, bool bold, bool italic);

} // namespace sv::platform
