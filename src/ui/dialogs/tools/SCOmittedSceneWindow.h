#pragma once

#include "model/scripttext/omitted/SVOmittedSceneWindowFactory.h"
#include "ui/windows/support/SCTextDisplayProvider.h"

#include <QWidget>

#include <functional>
#include <memory>

class SCGalleyTextPP;
class SCGalleyTextView;
class SCWindowDecoration;
class SVGalleyText;

// What the window's text pane gets from the scene's script (the as-you-type spelling with the
// script's words): a decoration of the pane over the window's text, kept while the window shows
// it.
using SCOmittedSceneDecorator = std::function<std::unique_ptr<SCWindowDecoration>(
    SCGalleyTextPP& pane, const std::shared_ptr<SVGalleyText>& text, SVGalleyText& script)>;

// The window that shows the text of an omitted scene for editing, without un-omitting it: a copy
// of the scene's text in a text view of its own, resizable, opened centred on the screen at the
// size it last had (300 by 200 the first time, or when that frame would cover a floating
// window). Writing back copies the text and the frame into the scene object and puts it into the
// script's object it was read from, which marks the script modified; a scene deleted or
// un-omitted meanwhile is an alert and changes nothing. Closing the window writes back too.
// While it is the active window it is in front of the script's window for the display manager,
// so that Find and the Format Assistant work in its text; it shows the script's images when the
// script does.
class SCOmittedSceneWindow : public QWidget, public SVOmittedSceneWindow, public SCTextDisplayProvider {
    Q_OBJECT

public:
    static constexpr int kDefaultWidth = 300;
    static constexpr int kDefaultHeight = 200;
    // The window title's string.
    static constexpr int kTitleString = 393;

    explicit SCOmittedSceneWindow(SCOmittedSceneDecorator decorator = nullptr);
    ~SCOmittedSceneWindow() override;

    void Open(std::weak_ptr<SVScriptNoteMgr> manager, std::unique_ptr<SVEmbeddedOmittedScene> scene,
              const SVGenericRect<int>& at) override;
    void WriteBack() override;
    bool Close() override;

    // The frame the window opens at: the stored one, unless it is empty or would cover a floating
    // window, when it is 300 by 200 beside the marker.
    SVGenericRect<int> ChooseFrame(const SVGenericRect<int>& stored, const SVGenericRect<int>& marker) const;
    // Whether the frame (screen co-ordinates) would cover a shown floating window (the find
    // window, the Format Assistant, the navigator and the other tool windows).
    virtual bool IsFrameObscured(const SVGenericRect<int>& frame) const;
    // The window's size taken from the frame, centred on the screen's available area.
    void SetFrame(const SVGenericRect<int>& frame);
    SVGenericRect<int> GetFrame() const;

    // The pane of the window's text view while the window shows a scene.
    SVTextDisplay* GetProvidedTextDisplay() const override;

    SCGalleyTextView* GetTextView() const { return mView; }
    const std::shared_ptr<SVGalleyText>& GetText() const { return mText; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The lines wrap at the view's width.
    void FitTextToView();
    // Takes the window out of the display manager's front.
    void LeaveFront();

    SCOmittedSceneDecorator mDecorator;
    std::unique_ptr<SCWindowDecoration> mDecoration;
    std::weak_ptr<SVScriptNoteMgr> mManager;
    std::unique_ptr<SVEmbeddedOmittedScene> mScene;
    std::shared_ptr<SVGalleyText> mText;
    SCGalleyTextView* mView;
    bool mClosing = false;
};

// Makes the omitted scene windows.
class SCOmittedSceneWindowFactory : public SVOmittedSceneWindowFactory {
public:
    explicit SCOmittedSceneWindowFactory(SCOmittedSceneDecorator decorator = nullptr)
        : mDecorator(std::move(decorator))
    {
    }
    std::unique_ptr<SVOmittedSceneWindow> CreateOmittedSceneWindow() override;

private:
    SCOmittedSceneDecorator mDecorator;
};

namespace sv::ui {
// Installs SCOmittedSceneWindowFactory as the windows' factory, now and after a reset.
void InstallOmittedSceneWindowFactory(SCOmittedSceneDecorator decorator = nullptr);
} // namespace sv::ui
