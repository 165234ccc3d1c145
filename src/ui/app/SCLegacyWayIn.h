#pragma once

#include <memory>
#include <string>
#include <string_view>

class SCDocument;
class SCNSDocument;
class SCScrivoraDocumentFactory;

// The way in of the older binary documents (".svr", code 5) and templates (".svt", code 10).
namespace sv::ui {

// The preference that holds the address of the technical-support site, and the page opened
// under it.
inline constexpr char kSupportAddressKey[] = "Technical Support Address";
inline constexpr char kDefaultSupportAddress[] = "https://support.scrivora.example";
inline constexpr char kSupportPagePath[] = "/contact/contact-technical-support";
inline constexpr char kOldFormatMessage[] = "This is an old file format. Please contact Technical Support for assistance";

// A script read from the data under the older data mode, after the import notice (when the
// writer wants it), marked modified. An old binary text document shows the old-format alert,
// whose first button opens the support page, and opens nothing; anything else shows message 159.
std::unique_ptr<SCDocument> OpenLegacyDocument(SCNSDocument* owner, std::string_view data,
                                               const std::string& displayName);
// Registers the way in for codes 5 and 10, and the reader with the script document.
void RegisterLegacyWaysIn(SCScrivoraDocumentFactory& factory);

} // namespace sv::ui
