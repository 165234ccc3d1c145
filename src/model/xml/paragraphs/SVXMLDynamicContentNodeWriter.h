#pragma once

#include "model/xml/paragraphs/SVXMLTextParagraphNodeWriter.h"

// The paragraph writer of header, footer and watermark texts: a run that holds a header field
// is written as a "DynamicLabel" with the field's type and the run's font; every other run as the
// rich-text paragraph writer writes it.
class SVXMLDynamicContentNodeWriter : public SVXMLTextParagraphNodeWriter {
public:
    using SVXMLTextParagraphNodeWriter::SVXMLTextParagraphNodeWriter;

    std::unique_ptr<SVXMLNodeWriter> CreateEmbeddedWriter(const SVGenericRange<int>& run, int kind,
                                                          memory_ref embedRecord) override;

    // Whether paragraphs under a holder of that name are written by this writer.
    static bool IsDynamicContentHolder(std::string_view holderName);
};
