/*
 * Adds an extension to a file name or a path by comparing text alone, without looking at the disk.
 */
#include "core/services/dialogs/SVGenericSaveAsDialog.h"

std::string SVGenericSaveAsDialog::NameWithExtension(const std::string& name, const std::string& extension) {
    const std::string suffix = "." + extension;
    // The size test comes first so that the subtraction cannot wrap around for a name shorter than
    // the suffix.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        return name;
    return name + suffix;
}

std::string SVGenericSaveAsDialog::PathWithExtension(const std::string& path, const std::string& extension) {
    // Only the part after the last slash is examined, so a dot in a folder's name is not taken for
    // the start of an extension.
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A name that starts with its only "." (".csv") has no extension.
    const std::string own = dot == std::string::npos || dot == 0 ? std::string() : name.substr(dot + 1);
    return own == extension ? path : path + "." + extension;
}
