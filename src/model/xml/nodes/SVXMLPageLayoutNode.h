#pragma once

class SVMultiPageText;
class SVXML;

// "PageLayout": the page settings of a document's text (margins, document leading, smart quotes,
// the three display colours and the page size). Writing records the text's colours as the
// process-wide page colours, which the element settings writer compares with. Values from the
// file that would leave no page to lay out (a page below one inch or above 200 inches, margins
// beyond the page or leaving no room for a line) are refused and the default kept.
class SVXMLPageLayoutNode {
public:
    explicit SVXMLPageLayoutNode(SVXML& xml) : mXML(xml) {}
    SVXMLPageLayoutNode(const SVXMLPageLayoutNode&) = delete;
    SVXMLPageLayoutNode& operator=(const SVXMLPageLayoutNode&) = delete;
    virtual ~SVXMLPageLayoutNode() = default;

    // Enters "PageLayout" when there is one (else reads the current element, where no attribute
    // stands, so every setting but the page size takes its default) and reads it.
    void Read();
    // Adds "PageLayout" and writes it.
    void Write();

    virtual void ReadContent();
    virtual void WriteContent();
    virtual SVMultiPageText& GetText() = 0;

    // The page sizes and margins read are taken in this range of points.
    static constexpr double kMinimumPagePoints = 72.0;
    static constexpr double kMaximumPagePoints = 14400.0;
protected:
    SVXML& mXML;
};

// The page layout node of rich-text documents, over the document's text.
class SVXMLTextPageLayoutNode : public SVXMLPageLayoutNode {
public:
    SVXMLTextPageLayoutNode(SVXML& xml, SVMultiPageText& text) : SVXMLPageLayoutNode(xml), mText(text) {}

    SVMultiPageText& GetText() override { return mText; }

private:
    SVMultiPageText& mText;
};
