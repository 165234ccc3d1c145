#pragma once

#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLNodeWriter.h"

#include "core/kernel/SVUUID.h"

#include <cstdint>
#include <memory>

class SVEmbeddedImage;
class SVGalleyText;

// "Picture" inside a paragraph: the picture's identity ("Id") and size ("Width", "Height"). The
// bytes travel once per identity in the document's "Images" node.
class SVXMLPictureReader : public SVXMLNodeReader {
public:
    SVXMLPictureReader(SVXMLText& owner, SVXML& xml, SVGalleyText& text) : SVXMLNodeReader(owner, xml), mText(text) {}

    // The size (-1 for a missing or non-numeric value) and the identity (nil when empty, a new
    // one for text that does not parse).
    void ReadAttributes() override;
    // A picture of the identity and size at the start of the text's selection (replacing a
    // selection); its image entry is made empty when the store has none.
    void ReadValue() override;
    void Apply() override {}

    // Reads "Picture" for every paragraph list (process start-up).
    static void Register();
    static void Unregister();

private:
    std::int32_t mWidth = -1;
    std::int32_t mHeight = -1;
    SVGalleyText& mText;
    SVUUID mID{SVUUID::Nil()};
};

// Writes the picture of a paragraph's embedded-object run and notes its identity for "Images".
class SVXMLPictureWriter : public SVXMLNodeWriter {
public:
    SVXMLPictureWriter(SVXML& xml, const SVEmbeddedImage& picture);
    ~SVXMLPictureWriter() override;

    void Write() override;

    // Writes the pictures of every paragraph list (process start-up).
    static void Register();
    static void Unregister();

private:
    std::unique_ptr<SVEmbeddedImage> mPicture;
};
