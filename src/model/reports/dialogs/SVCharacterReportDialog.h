#pragma once

#include "model/reports/SVReportDialog.h"

#include <memory>
#include <string>
#include <vector>

class SVCharacterReportPrefs;

// The character report's dialog model: the character, picked from the script's cast (sorted in
// byte order, the stored one selected when the list holds it, else the first), the report font
// and the scene-heading, dialogue and arc-beat parts.
class SVCharacterReportDialog : public SVReportDialog {
public:
    SVCharacterReportDialog(int kind, SVSPDocument* document);
    ~SVCharacterReportDialog() override;

    void LoadControls() override;
    void SaveControls() override;
    std::shared_ptr<SVReportPrefs> GetPrefs() const override;

    virtual void SetCharacterList(const std::vector<std::string>& names) = 0;
    virtual void SelectCharacter(const std::string& name) = 0;
    // Empty with no character selected.
    virtual std::string GetSelectedCharacter() const = 0;
    virtual void SetSceneHeadingChk(bool on) = 0;
    virtual bool GetSceneHeadingChk() const = 0;
    virtual void SetDialogueChk(bool on) = 0;
    virtual bool GetDialogueChk() const = 0;
    virtual void SetArcBeatsChk(bool on) = 0;
    virtual bool GetArcBeatsChk() const = 0;

    // The names of the document's cast, sorted ascending in byte order.
    std::vector<std::string> GetCastNames() const;

private:
    std::shared_ptr<SVCharacterReportPrefs> mPrefs;
};
