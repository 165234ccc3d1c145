#pragma once

#include "platform/dialogs/SCSaveAsDialogBase.h"

#include <string>
#include <vector>

class SVGalleyDocument;

// The save panel that writes the document as a template anywhere the writer chooses: it offers
// only the template extension ("svxt") and writes through the template format, leaving the
// document's own file, name and unsaved-changes state alone. A write that fails, or that the
// format declines, is told to the writer in an alert and makes the run answer 0.
class SCSaveScriptAsTemplateDialog : public SCSaveAsDialogBase {
public:
    // The panel's title and the name it proposes.
    SCSaveScriptAsTemplateDialog(SVGalleyDocument& document, std::string title, std::string proposedName);

    // {"*.svxt"} and {"svxt"}.
    static const std::vector<std::string>& TemplateFilters();
    static const std::vector<std::string>& TemplateExtensions();
    // The first of the filters; empty without filters.
    std::string GetDefaultFilter() const;

    // The alert shown when nothing was written: the message names the file.
    static constexpr char kNotSavedPrefix[] = "The template \"";
    static constexpr char kNotSavedSuffix[] = "\" could not be saved.";
    static constexpr char kNothingWritten[] = "Nothing was written.";

protected:
    void Save(const SVFileSpec& destination) override;

private:
    SVGalleyDocument& mDocument;
};
