#pragma once

// The passes a script asks of its automatic CONT'D processor besides the periodic work: taking
// the CONT'Ds the writer typed into cues out once a document was read, and marking the cues of
// the whole script at once (when a document has finished opening, and before the script is
// printed or written to PDF, where no text is visible).
class SVAutoContinuedsPasses {
public:
    SVAutoContinuedsPasses() = default;
    SVAutoContinuedsPasses(const SVAutoContinuedsPasses&) = delete;
    SVAutoContinuedsPasses& operator=(const SVAutoContinuedsPasses&) = delete;
    virtual ~SVAutoContinuedsPasses() = default;

    virtual void RemoveTypedContinueds() = 0;
    virtual void ProcessWholeScript() = 0;
    // Once a document has finished opening: the two in turn, with nothing between them.
    virtual void ProcessOpenedScript()
    {
        RemoveTypedContinueds();
        ProcessWholeScript();
    }
};
