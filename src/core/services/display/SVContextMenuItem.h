#pragma once

#include "core/text/formats/SVAttributedString.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One entry of a context menu: a title, the command it runs, its enabled and checked states, the
// command's text name, data handed back with the choice, and the entries of its sub-menu. The
// caller dispatches on the command id of the chosen entry. Entries are shared: menus are lists
// of shared pointers to them.
class SVContextMenuItem {
public:
    using Ptr = std::shared_ptr<SVContextMenuItem>;
    using List = std::vector<Ptr>;

    // The name and title of a separator.
    static constexpr char kSeparatorName[] = "seperator";
    static constexpr char kSeparatorTitle[] = "-";

    // A separator: title "-", command 0, disabled, unchecked, named "seperator".
    SVContextMenuItem();
    SVContextMenuItem(SVAttributedString title, std::int32_t commandID, bool enabled, bool checked,
                      std::string name, std::string userData, List children = {});
    // The same with a plain-text title.
    SVContextMenuItem(const std::string& title, std::int32_t commandID, bool enabled, bool checked,
                      std::string name, std::string userData, List children = {});
    virtual ~SVContextMenuItem() = default;
    SVContextMenuItem(const SVContextMenuItem&) = default;
    SVContextMenuItem& operator=(const SVContextMenuItem&) = default;

    // A title and a command: what a chosen entry has, and what a dismissed menu's answer lacks.
    bool IsValid() const;
    // Shown as a separator line: not valid, or titled "-".
    bool IsSeparator() const;

    const SVAttributedString& GetTitle() const { return mTitle; }
    void SetTitle(const SVAttributedString& title) { mTitle = title; }
    std::int32_t GetCommandID() const { return mCommandID; }
    void SetCommandID(std::int32_t commandID) { mCommandID = commandID; }
    bool IsEnabled() const { return mEnabled; }
    void SetEnabled(bool enabled) { mEnabled = enabled; }
    bool IsChecked() const { return mChecked; }
    void SetChecked(bool checked) { mChecked = checked; }
    const std::string& GetName() const { return mName; }
    void SetName(const std::string& name) { mName = name; }
    const std::string& GetUserData() const { return mUserData; }
    void SetUserData(const std::string& userData) { mUserData = userData; }
    const List& GetChildren() const { return mChildren; }
    List& GetChildren() { return mChildren; }
    void SetChildren(List children) { mChildren = std::move(children); }
    bool HasChildren() const { return !mChildren.empty(); }

    // One enabled entry per text, in order: the i-th (from 0) runs the command -2 - i and is
    // checked by the i-th flag; texts beyond the flags are unchecked.
    static List MakeItemsFromStrings(const std::vector<std::string>& texts, const std::vector<bool>& checked = {});

private:
    SVAttributedString mTitle;
    std::int32_t mCommandID = 0;
    bool mEnabled = false;
    bool mChecked = false;
    std::string mName;
    std::string mUserData;
    List mChildren;
};
