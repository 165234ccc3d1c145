#pragma once

#include "model/xml/paragraphs/SVXMLNodeReader.h"

class SVScene;
class SVSPText;
class SVSPXMLText;
class SVXML;

// "SceneProperties" of a scene heading's "Paragraph": the scene's page and length as text for
// other readers of the file (not read back), its title and colour as attributes, then "Summary",
// "SceneArcBeats" (always), "SubordinateTo" (when linked) and "AttributedTitle", the rich texts
// as paragraphs of rich text.
class SVXMLScenePropertiesNode {
public:
    SVXMLScenePropertiesNode(SVXML& xml, SVSPText& text) : mXML(xml), mText(text) {}

    // Adds "SceneProperties" under the current element and writes the scene into it.
    void Write(const SVScene& scene);

private:
    SVXML& mXML;
    SVSPText& mText;
};

// Reads the current "SceneProperties" into the scene headed by the paragraph being read; its
// children are not handed on, and it counts no progress.
class SVXMLScenePropertiesNodeReader : public SVXMLNodeReader {
public:
    SVXMLScenePropertiesNodeReader(SVSPXMLText& owner, SVXML& xml);

    void ReadNode() override;
    void ReadValue() override {}
    void ReadAttributes() override {}
    void Apply() override {}
    void ReportProgress() override {}

private:
    SVSPXMLText& mScriptOwner;
};
