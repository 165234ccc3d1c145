#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class SVCommandUIObject;

// One command, made by a command factory for a command id. The origin is a value the holder may
// set before running the command (the text edit passes its mode through it).
class SVCommandImp {
public:
    SVCommandImp() = default;
    SVCommandImp(const SVCommandImp&) = default;
    SVCommandImp& operator=(const SVCommandImp&) = default;
    virtual ~SVCommandImp() = default;

    // Whether the command can run now.
    virtual bool IsAvailable() { return true; }
    // Runs the command; true when it handled it.
    virtual bool Execute() = 0;
    // Sets the UI object's title, enabled state or check state; true when it handled the
    // validation. The base leaves the object alone.
    virtual bool Update(SVCommandUIObject& uiObject);

    std::int32_t GetOrigin() const { return mOrigin; }
    void SetOrigin(std::int32_t origin) { mOrigin = origin; }

private:
    std::int32_t mOrigin = 0;
};

// A value holder of a command; empty when a factory knows no command for the id.
class SVCommand {
public:
    SVCommand() = default;
    // Takes ownership of the command.
    explicit SVCommand(SVCommandImp* command) : mCommand(command) {}
    explicit SVCommand(std::shared_ptr<SVCommandImp> command) : mCommand(std::move(command)) {}

    bool IsEmpty() const { return !mCommand; }
    // False when empty.
    bool IsAvailable() const;
    // False when empty (nothing runs).
    bool Execute() const;
    // When empty, sets the UI object's state to off and answers false.
    bool Update(SVCommandUIObject& uiObject) const;
    void SetOrigin(std::int32_t origin) const;
    std::int32_t GetOrigin() const;

    const std::shared_ptr<SVCommandImp>& GetImp() const { return mCommand; }

private:
    std::shared_ptr<SVCommandImp> mCommand;
};

// A command that does nothing: documents return it for commands they do not support in their
// current state. Executing answers true; updating disables the UI object and answers true.
class SVDisabledCommand : public SVCommandImp {
public:
    bool Execute() override { return true; }
    bool Update(SVCommandUIObject& uiObject) override;
};

// The platform object being validated or updated for a command: a menu item, a toolbar item or
// a segmented control. Its two image providers give the platform image of the "on" and the
// "off" state, used by a menu item whose menu shows no state column.
class SVCommandUIObjectImp {
public:
    using ImageProvider = std::function<void*()>;

    SVCommandUIObjectImp() = default;
    SVCommandUIObjectImp(const SVCommandUIObjectImp&) = default;
    SVCommandUIObjectImp& operator=(const SVCommandUIObjectImp&) = default;
    virtual ~SVCommandUIObjectImp() = default;

    virtual void SetTitle(const std::string& title) = 0;
    // Empty when the item has none.
    virtual std::string GetTitle() const = 0;
    // The validation answer: whether the item is enabled.
    virtual void SetEnabled(bool enabled) = 0;
    // 0 off, anything else on (a segmented control selects or deselects its segment).
    virtual void SetState(int state) = 0;
    // A menu item sets its check state through SetState; other items ignore it.
    virtual void SetChecked(bool checked);
    // The item's help text; no item of the program shows one, so the base ignores it.
    virtual void SetToolTip(const std::string& toolTip);
    virtual int GetCommandID() const = 0;
    virtual bool IsToolbarItem() const { return false; }

    void SetOnImageProvider(ImageProvider provider) { mOnImage = std::move(provider); }
    void SetOffImageProvider(ImageProvider provider) { mOffImage = std::move(provider); }
    const ImageProvider& GetOnImageProvider() const { return mOnImage; }
    const ImageProvider& GetOffImageProvider() const { return mOffImage; }

    // The validation answer: what the holder's SetEnabled last wrote, false until then.
    bool GetValidationAnswer() const { return mValidationAnswer; }
    void SetValidationAnswer(bool enabled) { mValidationAnswer = enabled; }

private:
    ImageProvider mOnImage;
    ImageProvider mOffImage;
    bool mValidationAnswer = false;
};

// A value holder of the UI object being validated; an empty holder ignores what it is told and
// answers neutral values.
class SVCommandUIObject {
public:
    using ImageProvider = SVCommandUIObjectImp::ImageProvider;

    SVCommandUIObject() = default;
    explicit SVCommandUIObject(std::shared_ptr<SVCommandUIObjectImp> imp) : mImp(std::move(imp)) {}

    void SetTitle(const std::string& title) const;
    std::string GetTitle() const;
    void SetEnabled(bool enabled) const;
    void SetState(int state) const;
    void SetChecked(bool checked) const;
    int GetCommandID() const;
    bool IsToolbarItem() const;

    void SetOnImageProvider(ImageProvider provider) const;
    void SetOffImageProvider(ImageProvider provider) const;
    ImageProvider GetOnImageProvider() const;
    ImageProvider GetOffImageProvider() const;

    const std::shared_ptr<SVCommandUIObjectImp>& GetImp() const { return mImp; }

private:
    std::shared_ptr<SVCommandUIObjectImp> mImp;
};

namespace sv {
// Validates a UI object as menus and toolbars do. The answer starts false. When the application
// blocks the item's command, the item is disabled, the command is not asked, and the answer is
// false; otherwise the update (the responder chain's, reaching the command made for the id) runs,
// and the answer is whatever it last passed to SetEnabled, whatever the update itself returns.
bool ValidateCommandUIObject(SVCommandUIObject& uiObject, const std::function<bool(SVCommandUIObject&)>& update);
} // namespace sv
