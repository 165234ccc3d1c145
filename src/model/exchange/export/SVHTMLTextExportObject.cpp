/*
 * Wraps the layout text of the base class in one HTML page. DoStep writes the head before the
 * first layout step and the foot after the step that reaches the total, so the script lies inside
 * the preformatted block. Script text goes through WriteText and is escaped there, while the
 * page's own markup goes directly to the stream and stays as it is.
 */
#include "model/exchange/export/SVHTMLTextExportObject.h"

#include "core/streams/text/SVOTextStream.h"
#include "core/strings/SVStringLookup.h"

#include <utility>

namespace {

constexpr int kApplicationNameString = 85;
constexpr int kCreatedWithSuffixString = 336;

} // namespace

SVHTMLTextExportObject::SVHTMLTextExportObject(SVDocument* document, SVTextInterface* text,
                                               std::unique_ptr<SVOTextStream> stream, std::string name,
                                               const SVMemObject* block)
    : SVLayoutTextExportObjectBase(document, text, std::move(stream), std::move(name), 1, block) {
    SetPageHeaders(false);
}

// Each input character is handled once, so the ampersand of a reference just written is not
// escaped again; a second call on the result would do that. Quotes stay unchanged, so the result
// suits text but not attribute values.
std::string SVHTMLTextExportObject::Escape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

// Text without special characters skips the copy. The calls name the base class because an
// unqualified call would come back here without end.
void SVHTMLTextExportObject::WriteText(std::string_view text) {
    if (text.find_first_of("&<>") == std::string_view::npos)
        SVLayoutTextExportObjectBase::WriteText(text);
    else
        SVLayoutTextExportObjectBase::WriteText(Escape(text));
}

std::string SVHTMLTextExportObject::CreatedWith() const {
    return "<center> Script created with " + Escape(GetStringResourceText(kApplicationNameString)) +
           Escape(GetStringResourceText(kCreatedWithSuffixString)) + " </center> \r";
}

void SVHTMLTextExportObject::WriteHead() {
    SVOTextStream& out = GetOutputStream();
    out.WriteString("<html>\r<head>\r<meta charset=\"utf-8\">\r</head>\r<body>\r\r");
    out.WriteString("<A NAME=\"top\"> </A>\r" + CreatedWith() + "<hr>\r");
    out.WriteString("<center>\r[\r<A HREF=\"#bottom\">bottom</A>\r]\r</center>\r");
    out.WriteString("<pre>\r");
}

void SVHTMLTextExportObject::WriteFoot() {
    SVOTextStream& out = GetOutputStream();
    out.WriteString("</pre>\r");
    out.WriteString("<center>\r[\r<A HREF=\"#top\">top</A>\r]\r</center>\r");
    out.WriteString("<A NAME=\"bottom\"> </A>\r<hr>\r");
    out.WriteString(CreatedWith());
    out.WriteString("</body>\r</html>\r");
}

bool SVHTMLTextExportObject::DoStep(int& position) {
    if (position == 0)
        WriteHead();
    LayoutStep(position);
    // The same comparison decides the foot and the answer, so the step that writes the foot is
    // also the last. A text finished in one step gets head, text and foot in that one call.
    const int total = GetTotal();
    if (position >= total)
        WriteFoot();
    return position < total;
}
