#include "ui/app/SCDefaultTemplate.h"

#include "model/documents/SVSPDocument.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "ui/app/SCSPDocument.h"

#include <stdexcept>

std::string sv::ui::MakeDefaultTemplateText() {
    // Windowless and unowned: nothing of the document reaches the program's other documents.
    SCSPDocument document(nullptr);
    // A script made from the template starts with the built-in character traits, as one opened
    // from a file without characters data does.
    sv::xml::v6::SVXMLCharactersNode::AddDefaultTraits(*document.GetSPDocument()->GetScript());
    return document.WriteDocumentText(true);
}

std::string sv::ui::MakePlotwallTemplateText() {
    std::string text = MakeDefaultTemplateText();
    // A windowless document writes no layout: the one its window opens with goes in after the
    // window's frame, as a window's own save writes it.
    static constexpr char kFrame[] = "  <WindowState ";
    const std::size_t frame = text.find(kFrame);
    const std::size_t after = frame == std::string::npos ? frame : text.find('\n', frame);
    if (after == std::string::npos)
        throw std::runtime_error("the template has no window state");
    text.insert(after + 1, "  <SplitState SplitMode=\"None\" ActivePanel=\"1\" SplitterPosition=\"0\" CardsAcross=\"2\" "
                           "ShowSceneTitle=\"Yes\" ShowSummary=\"Yes\" ShowAction=\"Yes\">\n"
                           "    <PlotwallPanel DisplayMode=\"Page\" ScrollOrigin=\"0,0\" />\n"
                           "  </SplitState>\n");
    return text;
}
