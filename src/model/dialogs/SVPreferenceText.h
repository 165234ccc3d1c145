#pragma once

#include <cstdint>
#include <string>

// The texts and text rules of the Preferences window: its alert messages, the number a field's
// text holds, and the host names of the speech service (reached over https only).
namespace sv::prefs::text {

// The whole number at the start of the text (after blanks, with its sign), as a number field
// reads it: 0 when none, clamped to the 32-bit range.
std::int32_t LeadingInteger(const std::string& text);

// "Enter a number of backups between 1 and 10000."
std::string BackupCountMessage(std::int32_t minimum, std::int32_t maximum);
std::string BackupFolderMissing(const std::string& path);
std::string BackupFolderNotWritable(const std::string& path);
std::string NotATemplate(const std::string& path);
std::string TimeOutMessage();
std::string GatewayMessage();
std::string SampleHostsMessage();

// A host name (letters, digits, "-" and ".", a ":port" allowed), written bare or as an
// "https://" address with nothing after the host but "/". Empty counts only when allowed. Any
// other scheme ("http://" included) is refused.
bool IsHostName(const std::string& text, bool allowEmpty);
// Host names separated by commas, each as IsHostName; empty is allowed.
bool AreHostNames(const std::string& text);
// The bare host of an accepted text; the comma-separated bare hosts of a list.
std::string HostOf(const std::string& text);
std::string HostsOf(const std::string& text);

} // namespace sv::prefs::text
