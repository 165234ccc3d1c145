#pragma once

#include "model/reports/SVReportDialog.h"

#include <memory>

class SVStatisticsReportPrefs;

// The statistics report's dialog model: the report font and the three optional sections
// (characters, scenes, profanity).
class SVStatReportSheet : public SVReportDialog {
public:
    SVStatReportSheet(int kind, SVSPDocument* document);
    ~SVStatReportSheet() override;

    void LoadControls() override;
    void SaveControls() override;
    std::shared_ptr<SVReportPrefs> GetPrefs() const override;

    virtual void SetCharacterChk(bool on) = 0;
    virtual void SetSceneChk(bool on) = 0;
    virtual void SetProfanityChk(bool on) = 0;
    virtual bool GetCharacterChk() const = 0;
    virtual bool GetSceneChk() const = 0;
    virtual bool GetProfanityChk() const = 0;

private:
    std::shared_ptr<SVStatisticsReportPrefs> mPrefs;
};
