#include "platform/fonts/SCFontconfigFamilies.h"

#include "galley/glue/gal_font_match_cache.h"

#include <QString>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>

namespace {

int CompareNames(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive); }

struct ListedFamily {
    QString name;
    std::vector<QString> foundries;
};

// The family of the name, made in its sorted place when missing; names that differ only in case
// are one family, under the spelling seen first, as in the database.
ListedFamily& FamilyNamed(std::vector<ListedFamily>& families, const QString& name) {
    const auto at = std::lower_bound(families.begin(), families.end(), name,
                                     [](const ListedFamily& family, const QString& wanted) {
                                         return CompareNames(family.name, wanted) < 0;
                                     });
    if (at != families.end() && CompareNames(at->name, name) == 0)
        return *at;
    return *families.insert(at, ListedFamily{name, {}});
}

// A font of the foundry in the family, as the database counts foundries: by name without case;
// a font without a foundry joins a family's only foundry.
void AddFoundry(ListedFamily& family, const QString& foundry) {
    if (foundry.isNull() && family.foundries.size() == 1)
        return;
    for (const QString& known : family.foundries)
        if (CompareNames(known, foundry) == 0)
            return;
    family.foundries.push_back(foundry);
}

QString StringOf(FcPattern* font, const char* object, int index) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(font, object, index, &value) != FcResultMatch)
        return QString();
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

struct FontSetDeleter {
    void operator()(FcFontSet* fonts) const { FcFontSetDestroy(fonts); }
};

// The fonts of the current configuration, one per family name, style, language of the names and
// foundry; the named instances of variable fonts, not the fonts they vary, as the database lists.
std::unique_ptr<FcFontSet, FontSetDeleter> ListFonts() {
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FAMILYLANG, FC_FOUNDRY, nullptr);
    FcPattern* pattern = FcPatternCreate();
    std::unique_ptr<FcFontSet, FontSetDeleter> fonts;
    if (objects && pattern) {
#ifdef FC_VARIABLE
        FcPatternAddBool(pattern, FC_VARIABLE, FcFalse);
#endif
        fonts.reset(FcFontList(nullptr, pattern, objects));
    }
    if (pattern)
        FcPatternDestroy(pattern);
    if (objects)
        FcObjectSetDestroy(objects);
    return fonts;
}

// The families as the header describes them.
std::vector<std::string> ListFamilies();

} // namespace

std::vector<std::string> SCFontconfigFamilies::GetAvailableFontFamilies() const {
    // The list kept under fontconfig's state when there is one (galley/glue/gal_font_match_cache.h).
    static constexpr char kRequest[] = "families";
    if (auto kept = gal_font_match_cache::find_list(kRequest))
        return std::move(*kept);
    std::vector<std::string> names = ListFamilies();
    gal_font_match_cache::keep_list(kRequest, names);
    return names;
}

namespace {

std::vector<std::string> ListFamilies() {
    std::vector<ListedFamily> families;
    const std::unique_ptr<FcFontSet, FontSetDeleter> fonts = ListFonts();
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcPattern* font = fonts->fonts[i];
        FcChar8* first = nullptr;
        if (FcPatternGetString(font, FC_FAMILY, 0, &first) != FcResultMatch)
            continue;
        const QString style = StringOf(font, FC_STYLE, 0);
        const QString language = StringOf(font, FC_FAMILYLANG, 0);
        FcChar8* foundryValue = nullptr;
        const QString foundry = FcPatternGetString(font, FC_FOUNDRY, 0, &foundryValue) == FcResultMatch
                                    ? QString::fromLatin1(reinterpret_cast<const char*>(foundryValue))
                                    : QString();
        AddFoundry(FamilyNamed(families, QString::fromUtf8(reinterpret_cast<const char*>(first))), foundry);
        // Further names: a subfamily is a family of its own, any other name an alias that the
        // database does not list.
        FcChar8* other = nullptr;
        for (int k = 1; FcPatternGetString(font, FC_FAMILY, k, &other) == FcResultMatch; ++k) {
            QString otherStyle = StringOf(font, FC_STYLE, k);
            if (otherStyle.isNull())
                otherStyle = style;
            QString otherLanguage = StringOf(font, FC_FAMILYLANG, k);
            if (otherLanguage.isNull())
                otherLanguage = language;
            if (otherLanguage == language && otherStyle != style)
                AddFoundry(FamilyNamed(families, QString::fromUtf8(reinterpret_cast<const char*>(other))), foundry);
        }
    }
    for (const char* generic : {"Serif", "Sans Serif", "Monospace"})
        AddFoundry(FamilyNamed(families, QString::fromLatin1(generic)), QString());

    std::vector<std::string> names;
    for (ListedFamily& family : families) {
        if (family.foundries.size() == 1) {
            names.push_back(family.name.toStdString());
            continue;
        }
        std::sort(family.foundries.begin(), family.foundries.end(), [](const QString& a, const QString& b) {
            const int order = CompareNames(a, b);
            return order != 0 ? order < 0 : a < b;
        });
        for (const QString& foundry : family.foundries)
            names.push_back((foundry.isEmpty() ? family.name : family.name + " [" + foundry + "]").toStdString());
    }
    return names;
}

} // namespace

void sv::platform::InstallFontconfigFamilies() {
    SVFontManagerImp::SetCreator([] { return std::make_unique<SCFontconfigFamilies>(); });
    SVFontManagerImp::GetInstance(std::make_unique<SCFontconfigFamilies>());
}
