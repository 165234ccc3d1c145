#pragma once

#include "core/geometry/SVGenericRange.h"
#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVMessage.h"

#include <string>

// Messages about text, its watermark and the documents that hold it.

// "Watermark Changed": the new watermark text.
class SVWatermarkChangedMessage : public SVMessage {
public:
    explicit SVWatermarkChangedMessage(std::string text);
    std::string GetName() const override;
    const std::string& GetText() const { return mText; }

private:
    std::string mText;
};

// "Tab Key Received": whether Shift was held with Tab.
class SVTabKeyMessage : public SVMessage {
public:
    explicit SVTabKeyMessage(bool shift);
    std::string GetName() const override;
    bool IsShiftDown() const { return mShift; }

private:
    bool mShift;
};

// "Did Replace All": the replaced text and its replacement.
class SVDidReplaceAllMessage : public SVMessage {
public:
    SVDidReplaceAllMessage(std::string firstText, std::string secondText);
    std::string GetName() const override;
    const std::string& GetFirstText() const { return mFirstText; }
    const std::string& GetSecondText() const { return mSecondText; }

private:
    std::string mFirstText;
    std::string mSecondText;
};

// "Cast List Changed": a character renamed; the first text is the old name, the second the new.
class SVCharacterNameChangeMessage : public SVDidReplaceAllMessage {
public:
    SVCharacterNameChangeMessage(std::string oldName, std::string newName);
    std::string GetName() const override;
};

// "Text Updated Range": the range of text that was updated.
class SVTextUpdateRangeMessage : public SVMessage {
public:
    explicit SVTextUpdateRangeMessage(const SVGenericRange<int>& range);
    std::string GetName() const override;
    const SVGenericRange<int>& GetRange() const { return mRange; }

private:
    SVGenericRange<int> mRange;
};

// "did save document as": the saved document's id and the destination given to save-as.
class SVDidSaveDocMessage : public SVMessage {
public:
    SVDidSaveDocMessage(const SVUUID& documentID, std::string destination);
    std::string GetName() const override;
    const SVUUID& GetDocumentID() const { return mDocumentID; }
    const std::string& GetDestination() const { return mDestination; }

private:
    SVUUID mDocumentID;
    std::string mDestination;
};
