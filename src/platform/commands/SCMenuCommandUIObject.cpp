#include "platform/commands/SCMenuCommandUIObject.h"

#include <QAction>
#include <QIcon>

#include <algorithm>

std::string sv::platform::StripMnemonics(const std::string& title) {
    std::string stripped = title;
    stripped.erase(std::remove(stripped.begin(), stripped.end(), '&'), stripped.end());
    return stripped;
}

std::string sv::platform::EscapeMenuTitle(const std::string& title) {
    std::string escaped;
    escaped.reserve(title.size());
    for (char c : title) {
        escaped.push_back(c);
        if (c == '&')
            escaped.push_back('&');
    }
    return escaped;
}

void SCMenuCommandUIObject::SetTitle(const std::string& title) {
    if (mAction)
        mAction->setText(QString::fromStdString(sv::platform::StripMnemonics(title)));
}

std::string SCMenuCommandUIObject::GetTitle() const { return mAction ? mAction->text().toStdString() : std::string(); }

void SCMenuCommandUIObject::SetState(int state) {
    if (!mAction)
        return;
    if (mAction->isCheckable()) {
        mAction->setChecked(state != 0);
        return;
    }
    const ImageProvider& provider = state != 0 ? GetOnImageProvider() : GetOffImageProvider();
    if (!provider)
        return;
    if (const auto* icon = static_cast<const QIcon*>(provider()))
        mAction->setIcon(*icon);
}

int SCMenuCommandUIObject::GetCommandID() const { return mAction ? mAction->data().toInt() : 0; }
