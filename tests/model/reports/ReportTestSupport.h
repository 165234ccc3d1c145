#pragma once

// What the report tests share: a report factory whose documents have a platform document and
// whose string table answers each id as its own text ("<294>", "<A150>"), and a reader that
// dumps a report text as paragraphs with their formats.

#include "core/strings/SVStringID.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/reports/SVReportFactory.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "support/fakes/SVFakePlatformDocument.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace report_tests {

class TestReportFactory : public SVReportFactory {
public:
    void ShowReportDialog(int kind, SVWindow*, SVSPDocument* document) override {
        dialogs.emplace_back(kind, document);
    }
    SVReportDocument CreateTextDocument() override {
        platforms.push_back(std::make_unique<SVFakePlatformDocument>(std::make_unique<SVRTDocument>()));
        return {static_cast<SVGalleyDocument*>(platforms.back()->GetDocument()), nullptr};
    }
    SVReportDocument CreateScriptDocument() override {
        platforms.push_back(std::make_unique<SVFakePlatformDocument>(std::make_unique<SVSPDocument>()));
        return {static_cast<SVGalleyDocument*>(platforms.back()->GetDocument()), nullptr};
    }
    // The table's text of the id; else "<n>" for the main set and "<An>" for the second.
    std::string GetString(const SVStringID& id) const override {
        const std::string key = (id.GetSetName() == sv::strings::kAdditionalSet ? "A" : "") +
                                std::to_string(id.GetIndex());
        const auto found = table.find(key);
        return found != table.end() ? found->second : "<" + key + ">";
    }

    std::map<std::string, std::string> table;
    std::vector<std::pair<int, SVSPDocument*>> dialogs;
    std::vector<std::unique_ptr<SVFakePlatformDocument>> platforms;
};

// Installs a test factory while it lives and puts the headless one back after.
class ScopedTestFactory {
public:
    ScopedTestFactory() : factory(new TestReportFactory) {
        SVReportFactory::GetInstance(std::unique_ptr<SVReportFactory>(factory));
    }
    ~ScopedTestFactory() { SVReportFactory::GetInstance(std::make_unique<SVReportFactory>()); }
    ScopedTestFactory(const ScopedTestFactory&) = delete;
    ScopedTestFactory& operator=(const ScopedTestFactory&) = delete;
    TestReportFactory* factory;
};

struct ReportParagraph {
    std::string text;
    int size = 0;
    std::uint64_t style = 0;
    int alignment = 0;
    int left = 0;
    int first = 0;
    int right = 0;
    std::vector<int> tabs;
    std::string font;
    // The report element whose size, style bits and alignment the paragraph has (0 for none; the
    // first of several that share them).
    int element = 0;
};

// The paragraphs of a text, each with the font of its first character (of its end mark when it
// is empty) and its paragraph format.
inline std::vector<ReportParagraph> ReadReport(const SVGalleyText& text) {
    std::vector<ReportParagraph> paragraphs;
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    const std::u16string units = text.GetText16(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    int start = 0;
    std::size_t byteStart = 0;
    while (start <= static_cast<int>(units.size())) {
        int end = start;
        while (end < static_cast<int>(units.size()) && units[static_cast<std::size_t>(end)] != u'\r')
            ++end;
        std::size_t byteEnd = all.find('\r', byteStart);
        if (byteEnd == std::string::npos)
            byteEnd = all.size();
        ReportParagraph paragraph;
        paragraph.text = all.substr(byteStart, byteEnd - byteStart);
        const SVFontSpec font = text.GetFontSpec(SVRangeSpec(start, std::min(start + 1, text.GetTextSize())));
        paragraph.size = font.GetSize();
        paragraph.style = font.GetStyle();
        paragraph.font = font.GetName();
        const SVParagraphDesc desc = text.GetParagraphDesc(SVRangeSpec(start, start));
        paragraph.alignment = desc.GetAlignment();
        paragraph.left = desc.GetLeftIndent();
        paragraph.first = desc.GetFirstIndent();
        paragraph.right = desc.GetRightIndent();
        for (const SVTabStop& stop : text.GetTabStops(SVRangeSpec(start, start)))
            paragraph.tabs.push_back(stop.GetPosition());
        const SVReportElementPrefs defaults;
        for (const SVReportElement& element : defaults.GetElements()) {
            const SVFontSpec format = element.GetFontSpec();
            if (format.GetSize() == paragraph.size && format.GetStyle() == paragraph.style &&
                element.GetParagraphDesc().GetAlignment() == paragraph.alignment) {
                paragraph.element = element.GetKind();
                break;
            }
        }
        paragraphs.push_back(paragraph);
        if (end >= static_cast<int>(units.size()))
            break;
        start = end + 1;
        byteStart = byteEnd + 1;
    }
    return paragraphs;
}

// The texts alone.
inline std::vector<std::string> Texts(const std::vector<ReportParagraph>& paragraphs) {
    std::vector<std::string> texts;
    for (const ReportParagraph& paragraph : paragraphs)
        texts.push_back(paragraph.text);
    return texts;
}

inline std::string PlainText(const SVGalleyText& text) {
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

} // namespace report_tests
