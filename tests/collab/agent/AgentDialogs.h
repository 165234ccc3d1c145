#pragma once

#include "support/recording/SVRecordingDialogFactory.h"

#include <string>
#include <utility>
#include <vector>

// The agent's alerts, answered from a script: the first rule whose text the message contains
// gives the answer, else the default answer. Every alert is reported as an "alert" event with
// the answer given.
class AgentDialogs : public SVRecordingDialogFactory {
public:
    int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                  const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent, const std::string& firstTitle,
                  const std::string& secondTitle, const std::string& key) override;
    int RunSheetAlert(const std::string& caption, const std::string& message, const std::string& informative,
                      const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                      bool, bool, bool, SVWindow* parent, SheetCompletion completion) override;
    std::unique_ptr<SVBaseProgressDialog> StartProgressDialog(const std::string& title, const std::string& message,
                                                              std::function<void()> onCancel) override;

    // "text=answer": alerts whose message contains the text answer with it.
    void AddRule(const std::string& text, int answer) { mRules.emplace_back(text, answer); }
    void SetDefaultAnswer(int answer) { mDefaultAnswer = answer; }

private:
    int AnswerFor(const std::string& message) const;

    std::vector<std::pair<std::string, int>> mRules;
    int mDefaultAnswer = 0;
};
