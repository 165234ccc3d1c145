#pragma once

class SVCuewiseLists;
class SVXML;

// "Cuewise" of a script document: the six Cuewise lists of the script text ("Characters" to
// "Transitions", one item element per entry with the entry's name as text) and the two
// separators, on "SceneIntros" and "TimesOfDay". Both operations leave the cursor where they
// found it.
class SVXMLCuewiseNode {
public:
    SVXMLCuewiseNode(SVXML& xml, SVCuewiseLists& lists) : mXML(xml), mLists(lists) {}

    // All six lists, an empty list as an empty element, and both separators.
    void Write();
    // When "Cuewise" exists every list is emptied and filled from its element (a missing one
    // stays empty, an item with empty text is skipped) and the separators are replaced (a
    // missing one becomes empty); without it nothing changes.
    void Read();

private:
    SVXML& mXML;
    SVCuewiseLists& mLists;
};
