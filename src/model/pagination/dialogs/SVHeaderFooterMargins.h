#pragma once

class SVMultiPageText;
class SVPrintContext;

namespace sv {

// The check of a text's header and footer margins against the paper of a print job: when the
// header margin is smaller than the margin the context's page setup cannot print at the top, or
// the footer margin smaller than the one at the bottom, an alert asks whether to fix them
// ("Fix" raises the margins that are too small to those values; "Ignore" changes nothing).
// Answers whether the margins were raised. Run before a script prints and from the document
// margins page.
bool CheckHeaderFooterMargins(SVMultiPageText& text, const SVPrintContext& context);

} // namespace sv
