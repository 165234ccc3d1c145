/*
 * Builds the list of template folders from disk, tracks which category and row are selected, and
 * acts on the files behind the rows. BuildCategories has to run first, as the selection calls work
 * on the list it fills. Selecting a category reads its folder afresh into the rows and then looks
 * for the default template among them. Opening and deleting take a position in those rows, so a
 * position is good until the next rebuild. The default template lives in the application
 * preferences: it steers the initial selection and is replaced after a successful open.
 */
#include "model/dialogs/SVTemplateCatalogue.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVStringLookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace {

struct BuiltIn {
    const char* title;
    std::int64_t sortDescriptor;
    const char* iconName;
};

// The titles are compared exactly, capitals included, with folder names on disk. The keys start at
// 1 because 0 belongs to the writer's own category, which therefore sorts ahead of these.
constexpr BuiltIn kBuiltIns[] = {
    {SVTemplateCatalogue::kStructure, 1, "Educational_Template"},
    {SVTemplateCatalogue::kScript, 2, "Film_Template"},
    {SVTemplateCatalogue::kTV, 3, "TV_Template"},
    {SVTemplateCatalogue::kGraphicNovel, 4, "GraphicNovel_Template"},
    {SVTemplateCatalogue::kText, 5, "Text_Template"},
};

// The inner size is that of the longer name: 25 characters and the terminating null. A longer name
// needs a larger size to compile.
constexpr char kPlotwallTemplates[][26] = {"Plotwall.svxt", "Plotwall for Outline.svxt"};

bool IsTemplateFile(const fs::directory_entry& entry) {
    std::error_code error;
    // The check follows links, so a link to a template file counts, while a folder that happens to
    // be named like a template does not.
    if (!entry.is_regular_file(error))
        return false;
    std::string extension = entry.path().extension().string();
    // Lowers A to Z alone, independent of the locale, so that "Play.SVXT" is listed too.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return extension == std::string(".") + SVTemplateCatalogue::kTemplateExtension;
}

// The path with its folder made canonical, the last component kept as it is: a link is compared
// (and moved) as the link, never as what it points at.
fs::path CanonicalParent(const fs::path& path) {
    std::error_code error;
    const fs::path parent = fs::weakly_canonical(path.parent_path(), error);
    return error ? fs::path() : parent;
}

void Alert(const std::string& message, const std::string& informative) {
    ShowAlert(message, informative, kAlertOK);
}

} // namespace

SVTemplateCatalogue::SVTemplateCatalogue(Folders folders, TrashFunction trash)
    : mFolders(std::move(folders)), mTrash(std::move(trash)) {}

SVTemplateCatalogue::Folders SVTemplateCatalogue::StandardFolders() {
    Folders folders;
    const SVDirectoryFactory& factory = SVDirectoryFactory::Instance();
    folders.application = factory.GetTemplatesDirectory().GetPath();
    folders.user = factory.GetUserTemplatesDirectory().GetPath();
    folders.userTitle = GetStringResourceText(kUserFolderString);
    // Without the string resource, the title falls back to the name of the folder that encloses
    // the templates folder.
    if (folders.userTitle.empty())
        folders.userTitle = fs::path(folders.user).parent_path().filename().string();
    return folders;
}

std::int64_t SVTemplateCatalogue::SortDescriptorOf(const std::string& title) {
    for (const BuiltIn& builtIn : kBuiltIns) {
        if (title == builtIn.title)
            return builtIn.sortDescriptor;
    }
    return -1;
}

std::string SVTemplateCatalogue::IconNameOf(const std::string& title) {
    for (const BuiltIn& builtIn : kBuiltIns) {
        if (title == builtIn.title)
            return builtIn.iconName;
    }
    return kOtherIcon;
}

// The names have to match the folders and files on disk exactly, as SelectTemplateFromFormat
// searches for them with plain comparisons. An empty category is its sign that the code selects
// nothing.
SVTemplateCatalogue::FormatTemplate SVTemplateCatalogue::TemplateOfFormat(int code) {
    switch (code) {
    case kScreenplay: return {kScript, "Screenplay.svxt"};
    case kSeries: return {kTV, "One-Hour Series.svxt"};
    case kStage: return {kScript, "Stage Play.svxt"};
    case kManuscript: return {kText, "Manuscript.svxt"};
    case kGraphicNovelFormat: return {kGraphicNovel, "Graphic Novel.svxt"};
    case kPodcast: return {kScript, "Podcast.svxt"};
    default: return {};
    }
}

void SVTemplateCatalogue::BuildCategories() {
    mCategories.clear();
    mRows.clear();
    mSelectedCategory = -1;
    mSelectedRow = -1;
    std::error_code error;
    const fs::path root(mFolders.application);
    // Returning here leaves the list without even the writer's category, a state that OpenRow and
    // ApplyRow test for.
    if (mFolders.application.empty() || !fs::is_directory(root, error))
        return;
    for (fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, error), end;
         !error && it != end; it.increment(error)) {
        // An error code of its own: an entry whose type can't be read is skipped, whereas an error
        // in the outer code would end the whole walk.
        std::error_code kind;
        if (!it->is_directory(kind))
            continue;
        const std::string title = it->path().filename().string();
        mCategories.push_back({IconNameOf(title), title, it->path().string(), SortDescriptorOf(title)});
    }
    fs::create_directories(mFolders.user, error);
    std::string userFolder = fs::path(mFolders.user).lexically_normal().string();
    // A path ending in a slash has an empty file name, and SelectDefaultCategory finds the
    // writer's category by that name. The length test leaves the root "/" as it is.
    if (userFolder.size() > 1 && userFolder.back() == '/')
        userFolder.pop_back();
    mCategories.push_back({kUserIcon, mFolders.userTitle, userFolder, 0});
    // Unknown folders (key -1) after the built-in ones, by name; a stable sort keeps twins in
    // the order the walk met them.
    std::stable_sort(mCategories.begin(), mCategories.end(),
                     [](const SVTemplateCategory& a, const SVTemplateCategory& b) {
                         // Keys 0 to 5 count as known. Folders Zoo (-1), Text (5) and Script (2)
                         // with the writer's (0) come out as writer's, Script, Text, Zoo.
                         // Comparing the raw keys would put Zoo first.
                         const bool aKnown = a.sortDescriptor >= 0;
                         const bool bKnown = b.sortDescriptor >= 0;
                         if (aKnown != bKnown)
                             return aKnown;
                         if (aKnown)
                             return a.sortDescriptor < b.sortDescriptor;
                         return sv::LessIgnoreCase(a.title, b.title);
                     });
}

int SVTemplateCatalogue::FindCategory(const std::string& title) const {
    for (std::size_t i = 0; i < mCategories.size(); ++i) {
        if (mCategories[i].title == title)
            return static_cast<int>(i);
    }
    return -1;
}

void SVTemplateCatalogue::SelectDefaultCategory() {
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    const SVFileSpec defaultTemplate = prefs ? prefs->GetDefaultTemplate() : SVFileSpec();
    if (defaultTemplate.IsEmpty() || !defaultTemplate.Exists()) {
        SelectCategory(FindCategory(kScript));
        return;
    }
    // By the name of the folder: the writer's category is found by its folder's own name, which
    // its title need not be.
    std::string folder = fs::path(defaultTemplate.GetPath()).parent_path().filename().string();
    // A default template stored under a folder of this name is looked up in the Structure category
    // instead.
    if (folder == kEducational)
        folder = kStructure;
    int found = -1;
    for (std::size_t i = 0; i < mCategories.size() && found < 0; ++i) {
        if (fs::path(mCategories[i].folder).filename() == folder)
            found = static_cast<int>(i);
    }
    SelectCategory(found);
}

// The rows have to be rebuilt before the default row is sought, since the search runs over them. A
// position outside the list becomes -1, which leaves the rows empty.
void SVTemplateCatalogue::SelectCategory(int position) {
    mSelectedCategory = position >= 0 && position < static_cast<int>(mCategories.size()) ? position : -1;
    RebuildRows();
    SelectDefaultRow();
}

const SVTemplateCategory* SVTemplateCatalogue::GetSelectedCategoryEntry() const {
    return mSelectedCategory >= 0 ? &mCategories[static_cast<std::size_t>(mSelectedCategory)] : nullptr;
}

bool SVTemplateCatalogue::IsUserCategorySelected() const {
    const SVTemplateCategory* category = GetSelectedCategoryEntry();
    return category && category->sortDescriptor == 0 && category->iconName == kUserIcon;
}

// The walk goes into sub-folders, and each sub-folder of the application's templates is a category
// as well, so a template there is listed under its own folder and under the enclosing one.
void SVTemplateCatalogue::RebuildRows() {
    mRows.clear();
    mSelectedRow = -1;
    const SVTemplateCategory* category = GetSelectedCategoryEntry();
    if (!category)
        return;
    std::error_code error;
    for (fs::recursive_directory_iterator it(category->folder, fs::directory_options::skip_permission_denied, error),
         end;
         !error && it != end; it.increment(error)) {
        if (IsTemplateFile(*it))
            mRows.push_back({it->path().filename().string(), it->path().string()});
    }
    std::stable_sort(mRows.begin(), mRows.end(),
                     [](const SVTemplateRow& a, const SVTemplateRow& b) { return sv::LessIgnoreCase(a.name, b.name); });
}

void SVTemplateCatalogue::SelectDefaultRow() {
    const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance();
    if (!prefs || prefs->GetDefaultTemplate().IsEmpty())
        return;
    const SVFileSpec& defaultTemplate = prefs->GetDefaultTemplate();
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        if (SVFileSpec(mRows[i].path) == defaultTemplate) {
            mSelectedRow = static_cast<int>(i);
            return;
        }
    }
}

void SVTemplateCatalogue::SelectRow(int row) {
    mSelectedRow = row >= 0 && row < static_cast<int>(mRows.size()) ? row : -1;
}

int SVTemplateCatalogue::FindRow(const std::string& name) const {
    for (std::size_t i = 0; i < mRows.size(); ++i) {
        if (mRows[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

bool SVTemplateCatalogue::SelectTemplateFromFormat(int code) {
    const FormatTemplate wanted = TemplateOfFormat(code);
    if (wanted.category.empty())
        return false;
    const int category = FindCategory(wanted.category);
    if (category < 0)
        return false;
    const int before = mSelectedCategory;
    const int beforeRow = mSelectedRow;
    // FindRow sees the rows of the selected category alone, so the category has to be switched
    // before it is known whether the template exists.
    SelectCategory(category);
    const int row = FindRow(wanted.name);
    if (row < 0) {
        // Going back selects the default template's row, so the earlier row has to be restored
        // after the category, not before.
        SelectCategory(before);
        SelectRow(beforeRow);
        return false;
    }
    mSelectedRow = row;
    return true;
}

bool SVTemplateCatalogue::OpenRow(int row) {
    if (mCategories.empty() || row < 0 || row >= static_cast<int>(mRows.size())) {
        Alert(GetStringResourceText(kNoTemplateString) + kOKSuffix, std::string());
        return false;
    }
    // A copy, so that the name and path stay usable even if the rows are rebuilt while the
    // document opens.
    const SVTemplateRow chosen = mRows[static_cast<std::size_t>(row)];
    const SVFileSpec file(chosen.path);
    if (!file.Exists()) {
        Alert(kMissingMessage, kMissingInformative);
        RebuildRows();
        SelectDefaultRow();
        return false;
    }
    SVApp* app = SVApp::GetInstance();
    if (!app || !app->OpenDocument(file))
        return false;
    if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
        prefs->SetDefaultTemplate(file);
    CountTemplateUse(chosen.name);
    return true;
}

std::string SVTemplateCatalogue::ApplyRow(int row) const {
    if (mCategories.empty() || row < 0 || row >= static_cast<int>(mRows.size()))
        return std::string();
    return mRows[static_cast<std::size_t>(row)].path;
}

bool SVTemplateCatalogue::DeleteRow(int row) {
    if (!IsUserCategorySelected() || row < 0 || row >= static_cast<int>(mRows.size()))
        return false;
    const int selected = mSelectedRow;
    // Copied out of the row, because the rebuild below empties the list.
    const fs::path path(mRows[static_cast<std::size_t>(row)].path);
    std::error_code error;
    // Both folders are resolved before they are compared, so a writer's folder reached through a
    // link still matches. The parent has to equal it, so a template in a sub-folder is refused.
    const fs::path userFolder = fs::weakly_canonical(fs::path(mFolders.user), error);
    const fs::path parent = CanonicalParent(path);
    bool trashed = false;
    std::string reason;
    // Asks about the link itself, so a link whose target has gone can still be moved to the trash.
    if (!fs::exists(fs::symlink_status(path, error)))
        Alert(kMissingMessage, kMissingInformative);
    else if (parent.empty() || userFolder.empty() || parent != userFolder.lexically_normal())
        Alert(kNotTrashedMessage, kNotMineInformative);
    else if (!(trashed = mTrash && mTrash(path.string(), reason)))
        Alert(kNotTrashedMessage, reason);
    // The list is read again either way: a file that stayed is shown again.
    RebuildRows();
    const int count = static_cast<int>(mRows.size());
    // With row 3 selected, trashing row 1 gives 2, the same template as before. Trashing the
    // selected last row 4 of five leaves four rows, and the clamp gives 3.
    const int wanted = trashed && row < selected ? selected - 1 : selected;
    // The empty list is handled apart because std::clamp needs an upper bound not below the lower
    // one, and count - 1 would be -1.
    mSelectedRow = count == 0 ? -1 : std::clamp(wanted, 0, count - 1);
    return trashed;
}

// The name is compared whole, with its extension and capitals.
void SVTemplateCatalogue::CountTemplateUse(const std::string& fileName) {
    for (const char* name : kPlotwallTemplates) {
        if (fileName == name) {
            CountFeatureUse(kFeature, {{"category", "Plotwall"}, {"trigger.source", "New From Template"}});
            return;
        }
    }
}
