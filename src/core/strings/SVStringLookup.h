#pragma once

#include <string>

class SVStringID;

// The program's texts by string id and by string number, for every folder that shows one. They
// are declared here, below the streams and files that need them, and answered by the string
// lists and tables of core/resources (SVStringResourceMgr, SVStringResource). Never throw.
namespace sv {

// The text of a string id from the process-wide string lists; empty when no list has it.
std::string GetString(const SVStringID& id);
std::string GetStringCopy(const SVStringID& id);
std::string LoadString(const SVStringID& id);

} // namespace sv

// The text of the numbered string resource; empty when the tables have none.
std::string GetStringResourceText(int number);
