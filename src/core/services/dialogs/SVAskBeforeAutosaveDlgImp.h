#pragma once

#include <string>

// The question the autosave manager asks before it saves a modified document: a title, a
// message and a save button (whose title the caller may give), with two check boxes, one that
// stops the question and one that turns autosave off. The dialog factory makes the platform's
// form; the autosave manager runs it once and then reads both check boxes.
class SVAskBeforeAutosaveDlgImp {
public:
    // Run's answers.
    static constexpr int kSave = 2;
    static constexpr int kDontSave = 3;

    // Keeps the texts; both check boxes start off.
    SVAskBeforeAutosaveDlgImp(std::string message, std::string title, std::string saveButtonTitle);
    SVAskBeforeAutosaveDlgImp(const SVAskBeforeAutosaveDlgImp&) = delete;
    SVAskBeforeAutosaveDlgImp& operator=(const SVAskBeforeAutosaveDlgImp&) = delete;
    virtual ~SVAskBeforeAutosaveDlgImp() = default;

    // Runs the dialog modally: kSave when the writer chose to save, kDontSave for any other end.
    virtual int Run() = 0;
    virtual void ApplyTitle(const std::string& title) = 0;
    virtual void ApplyMessage(const std::string& message) = 0;
    virtual void ApplySaveButtonTitle(const std::string& title) = 0;

    const std::string& GetTitle() const { return mTitle; }
    const std::string& GetMessage() const { return mMessage; }
    const std::string& GetSaveButtonTitle() const { return mSaveButtonTitle; }

    bool GetDontAskAgain() const { return mDontAskAgain; }
    void SetDontAskAgain(bool dontAsk) { mDontAskAgain = dontAsk; }
    bool GetTurnOffAutosave() const { return mTurnOffAutosave; }
    void SetTurnOffAutosave(bool turnOff) { mTurnOffAutosave = turnOff; }

protected:
    // Applies the title, the message and, when it is not empty, the save button's title. The
    // platform's form calls it once its window exists (at the end of its constructor).
    void ApplyTexts();

private:
    bool mDontAskAgain = false;
    bool mTurnOffAutosave = false;
    std::string mTitle;
    std::string mMessage;
    std::string mSaveButtonTitle;
};
