#pragma once

#include <array>
#include <string_view>

// The type identifiers of the exports, in the order the export-object factory compares them
// (the first match wins; an identifier of no row gets the plain-text export).
namespace sv::exporttypes {

inline constexpr char kLayoutText[] = "example.scrivora.layout.text";
inline constexpr char kScriptBasedEditing[] = "example.scrivora.asbe.txt";
inline constexpr char kHTML[] = "public.html";
inline constexpr char kFileConverter[] = "example.scrivora.fcf";
inline constexpr char kRichText[] = "public.rtf";
inline constexpr char kTabDelimited[] = "example.scrivora.tabdelimited.txt";
inline constexpr char kScheduling[] = "example.scrivora.scheduling.sex";
inline constexpr char kPlainText[] = "public.plain-text";

// Every identifier the factory makes an export object of, in table order, the plain text last.
inline constexpr std::array<std::string_view, 8> kMadeTypes = {kLayoutText,   kScriptBasedEditing, kHTML,
                                                               kFileConverter, kRichText,          kTabDelimited,
                                                               kScheduling,    kPlainText};

} // namespace sv::exporttypes
