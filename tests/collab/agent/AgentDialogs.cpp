/*
 * Answers the agent's alerts without a user: each one goes to the recording base class, gets its
 * answer from the rules and is printed as an event.
 */
#include "AgentDialogs.h"

#include "AgentEvent.h"

#include "core/services/dialogs/SVProgressDialog.h"

int AgentDialogs::AnswerFor(const std::string& message) const
{
    // Rules are tried in the order they were added, so with "lost" before "lost room" the second
    // never answers. An empty text matches every message.
    for (const auto& [text, answer] : mRules)
        if (message.find(text) != std::string::npos)
            return answer;
    return mDefaultAnswer;
}

int AgentDialogs::ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                            const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                            const std::string& firstTitle, const std::string& secondTitle, const std::string& key)
{
    // Called for the recording alone; its result is dropped, and the rules decide.
    SVRecordingDialogFactory::ShowAlert(message, informative, buttonSet, dialogType, parent, firstTitle, secondTitle,
                                        key);
    const int answer = AnswerFor(message);
    AgentEvent("alert")
        .Text("message", message)
        .Text("first", firstTitle)
        .Text("second", secondTitle)
        .Number("answer", answer)
        .Print();
    return answer;
}

int AgentDialogs::RunSheetAlert(const std::string& caption, const std::string& message, const std::string& informative,
                                const std::string& secondTitle, const std::string& firstTitle,
                                const std::string& thirdTitle, bool a, bool b, bool c, SVWindow* parent,
                                SheetCompletion completion)
{
    // The completion is handed over here and can't be used below. The caller gets the scripted
    // answer as the return value.
    SVRecordingDialogFactory::RunSheetAlert(caption, message, informative, secondTitle, firstTitle, thirdTitle, a, b, c,
                                            parent, std::move(completion));
    // Only the message is matched, not the caption or the informative text.
    const int answer = AnswerFor(message);
    AgentEvent("alert").Text("message", message).Number("answer", answer).Print();
    return answer;
}

std::unique_ptr<SVBaseProgressDialog> AgentDialogs::StartProgressDialog(const std::string& title, const std::string&,
                                                                        std::function<void()>)
{
    // No window: the wait it stands for runs on without one.
    AgentEvent("progress").Text("title", title).Print();
    // Callers must cope with null, and the cancel callback is never called.
    return nullptr;
}
