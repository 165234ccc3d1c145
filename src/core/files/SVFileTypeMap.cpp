#include "core/files/SVFileTypeMap.h"

namespace sv::fs {

namespace {

struct Row {
    int type;
    const char* extension; // null: none
    const char* code;      // null: none
    bool codeLooksUp;      // the code also leads back to the type
};

// Ids 0 to 4 are the documents and templates of a sibling product. Their extensions and codes
// are this program's own choice: nothing reads or writes such files, they are only told apart.
constexpr Row kRows[] = {
    {0, "svsd", "SVsD", false},
    {1, "svst", "SVsT", false},
    {2, "svsx", "SVsX", true},
    {3, "svsxt", "SVsY", true},
    {4, "svsr", "SVsR", true},
    {5, "svr", "SVpG", true},
    {6, "svx", nullptr, false},
    {7, nullptr, "SVSc", true},
    {9, "svxt", nullptr, false},
    {10, "svt", "sVpG", true},
    {11, "key", "KEY ", true},
    {12, "kth", "KTH ", true},
    {13, "idx", "IDX", true},
    {14, "dat", "DAT", true},
    {15, "svdct", "UDCT", true},
    {17, "ths", "THES", true},
    {18, "fcf", "FCF2", true},
    {19, "rtf", "RTF ", true},
    {20, "txt", "TEXT", true},
    {21, "html", "MSIE", true},
    {22, "pdf", "PDF ", true},
    {25, "suit", "FFIL", true},
    {26, "gif", "GIF ", true},
    {27, "jpg", "JPG ", true},
    {28, "png", "PNG ", true},
};

} // namespace

SVFileTypeMap::SVFileTypeMap() {
    for (const Row& row : kRows) {
        if (row.extension) {
            mTypeByExtension.emplace(row.extension, row.type);
            mExtensionByType.emplace(row.type, row.extension);
        }
        if (row.code) {
            const SVFourCharCode code{std::string(row.code)};
            mCodeByType.emplace(row.type, code);
            if (row.codeLooksUp)
                mTypeByCode.emplace(code, row.type);
        }
    }
    // "jpeg" is a second extension of the JPEG type; the type's own extension stays "jpg".
    mTypeByExtension.emplace("jpeg", 27);
}

const SVFileTypeMap& SVFileTypeMap::Get() {
    static const SVFileTypeMap map;
    return map;
}

int SVFileTypeMap::GetTypeFromExtension(const std::string& extension) const {
    const auto found = mTypeByExtension.find(extension);
    return found == mTypeByExtension.end() ? kUnknown : found->second;
}

std::string SVFileTypeMap::GetExtensionFromType(int type) const {
    const auto found = mExtensionByType.find(type);
    return found == mExtensionByType.end() ? std::string() : found->second;
}

SVFourCharCode SVFileTypeMap::GetCodeFromType(int type) const {
    const auto found = mCodeByType.find(type);
    return found == mCodeByType.end() ? SVFourCharCode(kUnknown) : found->second;
}

int SVFileTypeMap::GetTypeFromCode(const SVFourCharCode& code) const {
    const auto found = mTypeByCode.find(code);
    return found == mTypeByCode.end() ? kUnknown : found->second;
}

} // namespace sv::fs
