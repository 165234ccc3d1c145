/*
 * Lets callers use commands and UI objects through holders that may be empty, and validates a UI
 * object against its command. The holders forward to a shared implementation, so copies of a
 * holder act on the same command or item. Validation clears the answer stored in the item, runs
 * the update, and reads back what SetEnabled recorded there.
 */
#include "core/services/commands/SVCommand.h"

#include "core/services/app/SVApp.h"

// --- Commands ------------------------------------------------------------------------------

bool SVCommandImp::Update(SVCommandUIObject&) { return false; }

bool SVCommand::IsAvailable() const { return mCommand && mCommand->IsAvailable(); }

bool SVCommand::Execute() const { return mCommand && mCommand->Execute(); }

bool SVCommand::Update(SVCommandUIObject& uiObject) const {
    if (!mCommand) {
        // Only the state is set; SetEnabled is not called, so a validation that ends here keeps
        // its answer of false.
        uiObject.SetState(0);
        return false;
    }
    return mCommand->Update(uiObject);
}

// Const because only the shared command changes, not the holder; each copy of the holder sees the
// new origin.
void SVCommand::SetOrigin(std::int32_t origin) const {
    if (mCommand)
        mCommand->SetOrigin(origin);
}

std::int32_t SVCommand::GetOrigin() const { return mCommand ? mCommand->GetOrigin() : 0; }

bool SVDisabledCommand::Update(SVCommandUIObject& uiObject) {
    // Goes through the holder, which also records the validation answer.
    uiObject.SetEnabled(false);
    return true;
}

// --- UI objects ----------------------------------------------------------------------------

void SVCommandUIObjectImp::SetChecked(bool) {}

void SVCommandUIObjectImp::SetToolTip(const std::string&) {}

void SVCommandUIObject::SetTitle(const std::string& title) const {
    if (mImp)
        mImp->SetTitle(title);
}

std::string SVCommandUIObject::GetTitle() const { return mImp ? mImp->GetTitle() : std::string(); }

void SVCommandUIObject::SetEnabled(bool enabled) const {
    if (mImp) {
        // The answer is recorded beside the platform call because the item's interface has no way
        // to read its enabled state back. Calling SetEnabled on the implementation directly would
        // leave the answer as it was.
        mImp->SetValidationAnswer(enabled);
        mImp->SetEnabled(enabled);
    }
}

void SVCommandUIObject::SetState(int state) const {
    if (mImp)
        mImp->SetState(state);
}

void SVCommandUIObject::SetChecked(bool checked) const {
    if (mImp)
        mImp->SetChecked(checked);
}

int SVCommandUIObject::GetCommandID() const { return mImp ? mImp->GetCommandID() : 0; }

bool SVCommandUIObject::IsToolbarItem() const { return mImp && mImp->IsToolbarItem(); }

void SVCommandUIObject::SetOnImageProvider(ImageProvider provider) const {
    if (mImp)
        mImp->SetOnImageProvider(std::move(provider));
}

void SVCommandUIObject::SetOffImageProvider(ImageProvider provider) const {
    if (mImp)
        mImp->SetOffImageProvider(std::move(provider));
}

SVCommandUIObject::ImageProvider SVCommandUIObject::GetOnImageProvider() const {
    // An empty holder gives an empty function, which must be tested before it is called.
    return mImp ? mImp->GetOnImageProvider() : ImageProvider();
}

SVCommandUIObject::ImageProvider SVCommandUIObject::GetOffImageProvider() const {
    return mImp ? mImp->GetOffImageProvider() : ImageProvider();
}

// --- Validation ----------------------------------------------------------------------------

bool sv::ValidateCommandUIObject(SVCommandUIObject& uiObject,
                                 const std::function<bool(SVCommandUIObject&)>& update) {
    SVApp* app = SVApp::GetInstance();
    // Asked before the holder is checked, so an empty holder is looked up under command id 0.
    if (app && app->IsCommandBlocked(uiObject.GetCommandID())) {
        uiObject.SetEnabled(false);
        return false;
    }
    const std::shared_ptr<SVCommandUIObjectImp>& imp = uiObject.GetImp();
    if (!imp)
        return false;
    // The item may still carry true from an earlier validation; without this reset, an update that
    // never calls SetEnabled would repeat that answer. The platform item's own enabled state is
    // not touched here.
    imp->SetValidationAnswer(false);
    if (update)
        update(uiObject);
    // An update that calls SetEnabled(true) and returns false still gives true.
    return imp->GetValidationAnswer();
}
