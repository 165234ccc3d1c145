#pragma once

#include "model/exchange/export/SVLayoutTextExportObjectBase.h"

// The layout text (scene numbers as the script shows them, no page headers) in the preformatted
// block of one HTML page, with a fixed head and foot and anchors for the top and the bottom. The
// page declares UTF-8, and the text's "&", "<" and ">" are written as character references, so
// that every character of the script shows as text.
class SVHTMLTextExportObject : public SVLayoutTextExportObjectBase {
public:
    SVHTMLTextExportObject(SVDocument* document, SVTextInterface* text, std::unique_ptr<SVOTextStream> stream,
                           std::string name, const SVMemObject* block = nullptr);

    bool DoStep(int& position) override;

    static std::string Escape(std::string_view text);

protected:
    void WriteText(std::string_view text) override;

private:
    void WriteHead();
    void WriteFoot();
    std::string CreatedWith() const;
};
