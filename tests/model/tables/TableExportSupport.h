#pragma once

// Header only: the table tests and the table benchmarks include it.
#include "core/files/SVFileSpec.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"
#include "core/services/dialogs/SVGenericSaveAsDialog.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

// What the tables' CSV export needs of the platform, and how a test reads its files back.
namespace tableexport {

// What the save panel was asked, and what it answers: the path chosen, or a cancel.
struct SavePanelScript {
    bool confirm = true;
    std::string path;
    std::vector<std::string> proposed;
    std::vector<std::string> extensions;
    std::vector<std::string> types;
};

class ScriptedSavePanel : public SVGenericSaveAsDialog {
public:
    explicit ScriptedSavePanel(SavePanelScript& script) : mScript(script) {}
    bool Run() override { return mScript.confirm; }
    SVFileSpec GetFileSpec() const override { return SVFileSpec(mScript.path); }
    SVFileSpec GetFileSpec(const std::string& extension) const override
    {
        return SVFileSpec(PathWithExtension(mScript.path, extension));
    }
    void SetFileTypes(const std::string& types) override { mScript.types.push_back(types); }

private:
    SavePanelScript& mScript;
};

class ScriptedDialogFactory : public SVCommonDialogFactory {
public:
    explicit ScriptedDialogFactory(SavePanelScript& script) : mScript(script) {}
    int RunScriptFontDialog() override { return 0; }
    std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string& name) override
    {
        return NewGenericSaveAsDialog(name, std::string());
    }
    std::unique_ptr<SVGenericSaveAsDialog> NewGenericSaveAsDialog(const std::string& name,
                                                                  const std::string& extension) override
    {
        mScript.proposed.push_back(name);
        mScript.extensions.push_back(extension);
        return std::make_unique<ScriptedSavePanel>(mScript);
    }

private:
    SavePanelScript& mScript;
};

// Installs the scripted save panel as the common-dialog factory while it lives.
class ScopedSavePanel {
public:
    ScopedSavePanel() { SVCommonDialogFactory::GetInstance(std::make_unique<ScriptedDialogFactory>(script)); }
    ~ScopedSavePanel() { SVCommonDialogFactory::Reset(); }
    ScopedSavePanel(const ScopedSavePanel&) = delete;
    ScopedSavePanel& operator=(const ScopedSavePanel&) = delete;

    SavePanelScript script;
};

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

using Records = std::vector<std::vector<std::string>>;

// Reads comma-separated records as RFC 4180 has them (records end with CRLF or LF, a quoted field
// holds anything, a quote inside it doubled); nothing for text that breaks the rules (a quote in
// an unquoted field, text after a closing quote, a quoted field left open).
inline std::optional<Records> ReadRFC4180(const std::string& text)
{
    Records records;
    std::vector<std::string> record;
    std::string field;
    std::size_t at = 0;
    const std::size_t size = text.size();
    bool fieldStarted = false;
    const auto endRecord = [&] {
        record.push_back(std::move(field));
        field.clear();
        records.push_back(std::move(record));
        record.clear();
        fieldStarted = false;
    };
    while (at < size) {
        const char c = text[at];
        if (c == '"' && !fieldStarted) {
            ++at;
            for (;;) {
                if (at >= size)
                    return std::nullopt;
                if (text[at] == '"') {
                    if (at + 1 < size && text[at + 1] == '"') {
                        field += '"';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                field += text[at++];
            }
            fieldStarted = true;
            if (at < size && text[at] != ',' && text[at] != '\n' && !(text[at] == '\r' && at + 1 < size && text[at + 1] == '\n'))
                return std::nullopt;
            continue;
        }
        if (c == ',') {
            record.push_back(std::move(field));
            field.clear();
            fieldStarted = false;
            ++at;
        } else if (c == '\n' || (c == '\r' && at + 1 < size && text[at + 1] == '\n')) {
            at += c == '\r' ? 2 : 1;
            endRecord();
        } else {
            if (c == '"')
                return std::nullopt;
            field += c;
            fieldStarted = true;
            ++at;
        }
    }
    if (fieldStarted || !record.empty())
        endRecord();
    return records;
}

} // namespace tableexport
