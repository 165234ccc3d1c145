// Writes the sample script the program ships (resources/Samples/Sample Script.svx): a short
// screenplay with a title page, numbered scenes, a speech that runs across a page, a transition,
// and locked pages with a revision that adds an "A" page, written by the document format's writer.
// Run by the "sample_script" target with the path to write; the file is replaced atomically.
#include "ScriptDocumentRows.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/characters/SVXMLCharactersNode.h"
#include "support/SVBuildTreePaths.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {

// These short names let each row of kScript read like a line of the script. They have the type of
// ScriptDocumentRow::element, so a row's braces take them directly.
constexpr SVElement::ClassType SH = SVElement::kSceneHeading;
constexpr SVElement::ClassType A = SVElement::kAction;
constexpr SVElement::ClassType C = SVElement::kCharacter;
constexpr SVElement::ClassType P = SVElement::kParenthetical;
constexpr SVElement::ClassType D = SVElement::kDialogue;
constexpr SVElement::ClassType T = SVElement::kTransition;

// The positions count, not just the text: sixteen empty lines put the title at index 16 and the
// author at index 20, and main passes 16 and 21 for the part to centre. A line added or removed
// above the author needs those two numbers changed with it.
const std::vector<std::string> kTitlePage = {
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "THE LAST FERRY",
    "",
    "Written by",
    "",
    "Ada Marlowe",
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
    "Sample script of Scrivora",
    "Draft of the locked pages, revision A",
};

// The length of these rows decides where the pages break, so an edit that moves a break can change
// the page labels and make main refuse to write the file. The row that starts with "Benches
// bolted" is also the mark main searches for to place the revision; its opening words must stay,
// and must not turn up earlier in the script.
const std::vector<ScriptDocumentRow> kScript = {
    {SH, "EXT. HARBOUR PIER - NIGHT"},
    {A, "Fog rolls off the black water. A single lamp swings above the ticket hut, its chain "
        "creaking. The timetable behind the glass has one line left on it: 23:40."},
    {A, "NELL VOSS (fifties, oilskin coat, a captain's cap gone soft with years) coils a rope "
        "around her forearm. She does not look up when footsteps come down the boards."},
    {A, "TOMAS REYES (twenties, a suitcase held together with a belt) stops at the edge of the "
        "lamplight."},
    {C, "TOMAS"},
    {D, "Is this the crossing to Saint Brannock?"},
    {C, "NELL"},
    {D, "It was. Tonight it is the last one. After tonight it is a car park and a plaque."},
    {C, "TOMAS"},
    {P, "(out of breath)"},
    {D, "Then I made it."},
    {A, "Nell finally looks at him. Then at the suitcase. Then at the fog."},
    {C, "NELL"},
    {D, "Twelve pounds. Cash. The card machine retired before I did."},
    {A, "He counts out coins and crumpled notes. She takes them without counting."},
    {SH, "INT. FERRY WHEELHOUSE - CONTINUOUS"},
    {A, "Brass, varnish and a radio that hums with nothing to say. Nell sets the throttle. The "
        "deck shudders as the engine catches."},
    {A, "Tomas leans in the doorway, dripping."},
    {C, "TOMAS"},
    {D, "Why did they stop it? The ferry."},
    {A, "Nell keeps her eyes on the bow lamp."},
    {C, "NELL"},
    {D, "They built a bridge upriver. Four minutes by car, they said, and they were right. "
        "Nobody waits forty minutes in the rain when they can do it in four. I do not blame them. "
        "My father ran this boat for thirty years and I have run it for twenty-six, and in all "
        "that time I learnt one thing about people: they will always take the quicker road home, "
        "even when the slow one is the only one that lets them think on the way. The bridge does "
        "not let you think. It lets you arrive. So the council counted the tickets, and the "
        "tickets lost, and here we are. One more crossing, one passenger, and a fog so thick I "
        "could sell it by the yard. That is the whole story, and it is not much of one."},
    {A, "Tomas takes that in. He sets the suitcase down at last."},
    {C, "TOMAS"},
    {D, "My grandmother took this boat. Every week, she said."},
    {C, "NELL"},
    {P, "(a beat)"},
    {D, "What was her name?"},
    {C, "TOMAS"},
    {D, "Rosa Reyes."},
    {A, "Nell's hand stops on the wheel."},
    {T, "CUT TO:"},
    {SH, "EXT. OPEN WATER - NIGHT"},
    {A, "The ferry slides through the fog, a smear of yellow light on a grey world. A bell buoy "
        "tolls somewhere to port."},
    {SH, "INT. FERRY CABIN - LATER"},
    {A, "Benches bolted to the floor. A tea urn. Nell pours two cups and sets one in front of "
        "Tomas, who has opened the suitcase: letters, hundreds of them, tied in bundles with "
        "ribbon."},
    {C, "NELL"},
    {D, "She wrote to someone on the island."},
    {C, "TOMAS"},
    {D, "Every week for forty years. She never posted one. She said the ferry was slow enough "
        "that she could change her mind on the way, and she always did."},
    {A, "Nell picks up a bundle. Reads the name on the top envelope. Puts it down very gently."},
    {C, "NELL"},
    {D, "That is my father's name."},
    {A, "The engine drones. Neither of them moves."},
    {C, "TOMAS"},
    {D, "Then I suppose I have come to deliver them."},
    {C, "NELL"},
    {P, "(almost a smile)"},
    {D, "On the last boat. She would have liked that."},
    {SH, "EXT. SAINT BRANNOCK JETTY - NIGHT"},
    {A, "The fog thins. Lights on the shore: a dozen windows, a pub sign, a church that has lost "
        "its spire. The ferry bumps against old tyres."},
    {A, "Tomas steps off with the suitcase. Nell stays at the rail."},
    {C, "TOMAS"},
    {D, "Will you come up? Somebody should read them who knew him."},
    {A, "Nell looks back at the wheelhouse, at the empty benches, at the dark water behind them. "
        "Then she kills the engine."},
    {C, "NELL"},
    {D, "The boat is not going anywhere. Not any more."},
    {A, "She climbs onto the jetty. They walk up towards the lights together."},
    {T, "FADE OUT."},
};

// Added after the pages were locked: the new lines on the second page push its end onto a page
// of its own, labelled "2A".
const std::string kRevision =
    "Nell unties a bundle with clumsy fingers. The first letter is dated the week she was born. She "
    "reads it in silence, then reads it again, and the tea goes cold beside her.\r"
    "Tomas watches the fog press against the portholes like something that wants to come in out of "
    "the cold.\r";

// The script's pages as they read back.
const std::vector<std::string> kPageLabels = {"1", "2", "2A", "3"};

} // namespace

// Builds the script in one document, passes it through a second one as text, and writes the file
// only if the second shows the expected pages. Answers 0 when the file is written, 2 for wrong
// arguments, 3 when the fonts do not load, and 4 when building, checking or writing fails.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <sample path>\n";
        return 2;
    }
    // The engine has to run before the first document is made, because filling, locking and
    // paginating the text all work on it.
    if (!script_rows::StartEngine(sv::buildtree::SourceResources())) {
        std::cerr << "cannot load the project's font configuration\n";
        return 3;
    }
    int status = 0;
    // Both documents live inside this block, so they are destroyed before StopEngine runs, also
    // when an exception leaves the block early.
    try {
        SVSPDocument document;
        // Made from the template, a script starts with the built-in character traits.
        sv::xml::v6::SVXMLCharactersNode::AddDefaultTraits(*document.GetScript());
        // Index 16 is the title and 20 the author; 21 is an empty line, so the centred part shows
        // the same whether or not the end is counted in.
        script_rows::FillTitlePage(document, kTitlePage, 16, 21);
        script_rows::FillScript(document, kScript);
        // The revision adds only action paragraphs, so the numbers given here still fit the script
        // after it goes in.
        script_rows::NumberScenes(document);
        SVSPText& text = *document.GetScriptText();
        // Locking has to come before the insertion. With the revision already in, its lines would
        // belong to the pages being locked, no "2A" would arise and the label check below would
        // fail.
        text.GetLockedPageMgr().LockPages();
        // The revision goes in before the cabin's first action.
        const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
        // The row begins with these words, so the offset found is the start of its paragraph. It
        // is used below directly as a position in the text.
        const std::size_t cabin = all.find("Benches bolted");
        if (cabin == std::string::npos)
            throw std::runtime_error("the cabin scene is missing");
        const int at = static_cast<int>(cabin);
        // The range is empty, so nothing is replaced. Each of the revision's two paragraphs ends
        // in its own "\r", which leaves the cabin's action as a separate paragraph after them.
        text.InsertText(kRevision, SVRangeSpec(at, at), false, false);
        // The end, at + size - 1, is the position of the revision's last "\r". The range therefore
        // touches both new paragraphs and stops short of the action that follows.
        script_rows::SetElement(document, SVElement::kAction, at, at + static_cast<int>(kRevision.size()) - 1);
        // The file is what a document read from it writes again, and it reads with its "A" page.
        SVSPDocument reopened;
        script_rows::ReadDocumentText(reopened, script_rows::DocumentText(document), "Sample Script");
        const std::vector<std::string> labels = script_rows::PageLabels(reopened);
        // The comparison covers the number of pages, their order and their labels. A mismatch
        // throws before the write, so a sample already at the path stays as it was.
        if (labels != kPageLabels)
            throw std::runtime_error("the script does not read back with its locked pages and the page 2A");
        sv::WriteFileAtomically(argv[1], script_rows::DocumentText(reopened), 0644);
        // On success the line reads as the path followed by ": 1 2 2A 3".
        std::cout << argv[1] << ":";
        for (const std::string& label : labels)
            std::cout << " " << label;
        std::cout << "\n";
    } catch (const std::exception& e) {
        // Failures of building and checking end up here too, such as a missing cabin scene; the
        // text after the path tells which it was.
        std::cerr << "cannot write " << argv[1] << ": " << e.what() << "\n";
        status = 4;
    }
    script_rows::StopEngine();
    return status;
}
