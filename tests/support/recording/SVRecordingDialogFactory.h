#pragma once

#include "core/services/dialogs/SVDialogFactory.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One alert as the dialog factory was asked to show it.
struct SVRecordedAlert {
    std::string message;
    std::string informative;
    int buttonSet;
    bool hasDialogType;
    bool hasParent;
    std::string firstTitle;
    std::string secondTitle;
    std::string key; // the don't-show-again preference key
    std::string thirdTitle; // a three-button alert's (RunSheetAlert) third title
};

// A dialog factory for core tests: records every alert and answers each with the scripted answer
// (a three-button alert, whose button set is recorded as -1, with the scripted sheet answer).
// Install it with SVScopedDialogFactory.
class SVRecordingDialogFactory : public SVDialogFactory {
public:
    int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                  const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent,
                  const std::string& firstTitle, const std::string& secondTitle,
                  const std::string& dontShowAgainKey) override {
        alerts.push_back({message, informative, buttonSet, dialogType != nullptr, parent != nullptr, firstTitle,
                          secondTitle, dontShowAgainKey, std::string()});
        return answer;
    }
    int RunSheetAlert(const std::string&, const std::string& message, const std::string& informative,
                      const std::string& secondTitle, const std::string& firstTitle, const std::string& thirdTitle,
                      bool, bool, bool, SVWindow* parent, SheetCompletion) override {
        alerts.push_back({message, informative, -1, false, parent != nullptr, firstTitle, secondTitle, std::string(),
                          thirdTitle});
        return sheetAnswer;
    }

    std::vector<SVRecordedAlert> alerts;
    int answer = 0;
    int sheetAnswer = 0; // kSheetFirstButton, kSheetSecondButton, kSheetThirdButton or 0
};

// Makes a fresh factory (a recording one unless another is named) the dialog factory singleton
// while it lives, then resets the singleton, so a failed assertion leaves no factory behind.
template <class Factory = SVRecordingDialogFactory>
class SVScopedDialogFactory {
public:
    SVScopedDialogFactory() {
        auto factory = std::make_unique<Factory>();
        mFactory = factory.get();
        SVDialogFactory::GetInstance(std::move(factory));
    }
    ~SVScopedDialogFactory() { SVDialogFactory::Reset(); }
    SVScopedDialogFactory(const SVScopedDialogFactory&) = delete;
    SVScopedDialogFactory& operator=(const SVScopedDialogFactory&) = delete;

    Factory& operator*() const { return *mFactory; }
    Factory* operator->() const { return mFactory; }
    Factory* get() const { return mFactory; }

private:
    Factory* mFactory;
};
