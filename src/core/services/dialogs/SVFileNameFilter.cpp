/*
 * Judges a file name only when the entry is confirmed; edits before that pass unexamined. A
 * refusal shows its alert first and then answers false.
 */
#include "core/services/dialogs/SVFileNameFilter.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/dialogs/SVDialogTypeImp.h"

#include <regex>

namespace {

void Refuse(const std::string& message) { ShowAlert(message, std::string(), kAlertOK, kWarningDialogType); }

} // namespace

bool SVFileNameFilter::Validate(const std::string&, std::int32_t, std::int32_t, const std::string& replacement,
                                bool final) const {
    if (!final)
        return true;
    if (replacement.empty()) {
        Refuse("Please provide a file name.");
        return false;
    }
    // Built once, on the first confirmed name that is not empty. The search finds a forbidden
    // character at any place, so "a:b" is refused as well as ":".
    static const std::regex forbidden("[!?><:\\\\/|*\"]+");
    // "." and ".." name folders, not files.
    if (std::regex_search(replacement, forbidden) || replacement == "." || replacement == "..") {
        Refuse("The file name is invalid. The following characters are not allowed: !?><:\\/|*");
        return false;
    }
    return true;
}
