#pragma once

#include <QString>

#include <string>

// Base of the wrappers that describe themselves.
class SCCObject {
public:
    virtual ~SCCObject() = default;
    virtual std::string Describe() const { return "SCCObject has not description."; }
    virtual QString DescribeString() const { return QStringLiteral("SCCObject has no description."); }
};
