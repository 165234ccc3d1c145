#pragma once

#include "core/kernel/SVFourCharCode.h"

#include <map>
#include <string>

namespace sv::fs {

// The program's file-type ids, told from a lower-case extension or a four-character type code.
// 29 means unknown and 30 a folder; neither is in the tables.
class SVFileTypeMap {
public:
    static constexpr int kUnknown = 29;
    static constexpr int kFolder = 30;

    // The shared map, built once on first use.
    static const SVFileTypeMap& Get();

    // The lookup is exact: callers lower-case the extension first. Unknown gives 29.
    int GetTypeFromExtension(const std::string& extension) const;
    // The type's extension ("jpg" for 27); empty when it has none.
    std::string GetExtensionFromType(int type) const;
    // For a type without a code, a code with empty text and the value 29.
    SVFourCharCode GetCodeFromType(int type) const;
    int GetTypeFromCode(const SVFourCharCode& code) const;

    static int TypeFromExtension(const std::string& extension) { return Get().GetTypeFromExtension(extension); }
    static std::string ExtensionFromType(int type) { return Get().GetExtensionFromType(type); }
    static SVFourCharCode CodeFromType(int type) { return Get().GetCodeFromType(type); }
    static int TypeFromCode(const SVFourCharCode& code) { return Get().GetTypeFromCode(code); }

    SVFileTypeMap();

private:
    std::map<std::string, int> mTypeByExtension;
    std::map<int, std::string> mExtensionByType;
    std::map<int, SVFourCharCode> mCodeByType;
    std::map<SVFourCharCode, int> mTypeByCode; // ordered by the codes' values
};

} // namespace sv::fs
