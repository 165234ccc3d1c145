#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <string>
#include <vector>

// One member of an SVSet: an upper-case text and its check flag.
class SVSetMember : public SVStreamObject {
public:
    SVSetMember() = default;
    explicit SVSetMember(std::string text, bool checked = true) : mText(std::move(text)), mChecked(checked) {}

    const std::string& GetText() const { return mText; }
    bool IsChecked() const { return mChecked; }
    void SetChecked(bool checked) { mChecked = checked; }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    std::string mText;
    bool mChecked = true;
};

// A stored set of upper-case names with a check flag each, in the order they were first named.
// Names are upper-cased before they are compared; asking whether a name is checked adds it.
class SVSet : public SVStreamObject {
public:
    using const_iterator = std::vector<SVSetMember>::const_iterator;

    // Adds the upper-cased name, checked, unless a member has exactly that text.
    void Add(const std::string& name);
    // Adds the name, then answers its flag: a name not yet in the set answers true.
    bool IsChecked(const std::string& name);
    void Check(const std::string& name) { SetChecked(name, true); }
    void Uncheck(const std::string& name) { SetChecked(name, false); }
    void SetChecked(const std::string& name, bool checked);
    // Neither of these adds anything.
    bool Contains(const std::string& name) const;
    bool IsMemberChecked(const std::string& name) const;

    int GetCount() const { return static_cast<int>(mMembers.size()); }
    const_iterator begin() const { return mMembers.begin(); }
    const_iterator end() const { return mMembers.end(); }

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    SVSetMember* Find(const std::string& upperText);
    const SVSetMember* Find(const std::string& upperText) const;
    SVSetMember& Member(const std::string& name);

    std::vector<SVSetMember> mMembers;
};
