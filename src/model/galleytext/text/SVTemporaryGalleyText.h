#pragma once

#include "model/galleytext/text/SVGalleyText.h"

// A scratch text: stand-alone (no owner, change tracker or scroller, set up at once) or over an
// existing engine document it does not own. Its edits reach nobody: it sends no change notices,
// posts no notifications and records no undo steps.
class SVTemporaryGalleyText final : public SVGalleyText {
public:
    SVTemporaryGalleyText();
    explicit SVTemporaryGalleyText(memory_ref existing);
    ~SVTemporaryGalleyText() override;

    void ChangeNotice(int kind, bool flag) override;
    SVUndoMgr* GetUndoMgr() const override;

protected:
    void PostNotification(const std::string& name) override;
};
