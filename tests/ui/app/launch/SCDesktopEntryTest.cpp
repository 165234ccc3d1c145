// The desktop entry and the MIME description the program installs (read, never registered): the
// entry offers the program for every script type the description declares and for the
// "scrivora" links, and starts it with the files or links as arguments.
#include "support/SVBuildTreePaths.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

TEST(SCDesktopEntryTest, TheEntryOpensTheDeclaredScriptTypesAndLinks) {
    std::ifstream entry(sv::buildtree::SourceResources() + "/linux/scrivora.desktop");
    ASSERT_TRUE(entry);
    std::set<std::string> offered;
    std::string exec;
    for (std::string line; std::getline(entry, line);) {
        if (line.starts_with("Exec="))
            exec = line.substr(5);
        if (!line.starts_with("MimeType="))
            continue;
        std::istringstream types(line.substr(9));
        for (std::string type; std::getline(types, type, ';');)
            offered.insert(type);
    }
    EXPECT_EQ(exec, "scrivora %U");

    QFile file(QString::fromStdString(sv::buildtree::SourceResources() + "/linux/scrivora-mime.xml"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::set<std::string> declared = {"x-scheme-handler/scrivora"};
    std::set<std::string> globs;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"mime-type")
            declared.insert(xml.attributes().value("type").toString().toStdString());
        else if (xml.name() == u"glob")
            globs.insert(xml.attributes().value("pattern").toString().toStdString());
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(offered, declared);
    EXPECT_EQ(globs, (std::set<std::string>{"*.svr", "*.svx", "*.svxt"}));
}

} // namespace
