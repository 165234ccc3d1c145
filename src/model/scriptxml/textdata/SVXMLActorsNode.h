#pragma once

class SVSPText;
class SVXML;

// "Actors" of a script document: the script text's actor list, each "Actor" with its name, its
// two voice names as display names and its speed and pitch as words ("Very Slow" … "Very Fast",
// "Very Low" … "Very High"). Gender and age are not stored. Voice names go through the speech
// engine when one is installed; without one (the command line, tests) the stored texts pass
// unchanged both ways, and no engine is made for it. Both operations leave the cursor where
// they found it.
class SVXMLActorsNode {
public:
    SVXMLActorsNode(SVXML& xml, SVSPText& text) : mXML(xml), mText(text) {}

    // Always writes "Actors"; a speed or pitch outside 0 to 4 is written "".
    void Write();
    // When "Actors" exists the list is replaced: an actor without a name or with the name of one
    // read before is skipped, an unknown speed or pitch word reads 2; without it the list stays.
    void Read();

private:
    SVXML& mXML;
    SVSPText& mText;
};
