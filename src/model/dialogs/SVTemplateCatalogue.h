#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One category of the new-document dialog: a folder of templates.
struct SVTemplateCategory {
    std::string iconName; // the named image shown for it
    std::string title;    // the folder's name, or the title of the writer's own folder
    std::string folder;   // the folder's path
    std::int64_t sortDescriptor = -1; // the order key of a built-in category, -1 for any other
};

// One template of the selected category: its file name and the whole path it was found at, so
// that a template of a sub-folder is opened or deleted where it lies.
struct SVTemplateRow {
    std::string name;
    std::string path;
};

// The template catalogue behind the new-document dialog, apart from its widgets: the categories
// (the application's template folders and the writer's own folder), their order, the templates of
// the selected category, the default selection, the template of each writing format, and opening,
// applying and deleting a template. Main thread only, inside the dialog's modal loop.
//
// Categories are addressed by title (a folder's name), never by position: a folder the program
// does not know sorts after the built-in ones, by name, and shifts none of them.
class SVTemplateCatalogue {
public:
    // Moves a file to the desktop's trash; false with a reason when it could not.
    using TrashFunction = std::function<bool(const std::string& path, std::string& error)>;

    struct Folders {
        std::string application; // the application's templates folder ("Data/Templates")
        std::string user;        // the writer's templates folder, made when missing
        std::string userTitle;   // the writer's category's title
    };

    // Built-in category titles and the template file names the writing formats select.
    static constexpr char kStructure[] = "Structure";
    static constexpr char kEducational[] = "Educational";
    static constexpr char kScript[] = "Script";
    static constexpr char kTV[] = "TV";
    static constexpr char kGraphicNovel[] = "Graphic Novel";
    static constexpr char kText[] = "Text";
    static constexpr char kUserIcon[] = "MyTemplate";
    static constexpr char kOtherIcon[] = "appicon";
    static constexpr char kTemplateExtension[] = "svxt";

    // The alert of an open request without a template (its text is followed by kOKSuffix), of a
    // template whose file has gone, and of a template that could not be moved to the trash.
    static constexpr int kNoTemplateString = 61604;
    static constexpr int kUserFolderString = 61603;
    static constexpr char kOKSuffix[] = " \"OK\"";
    static constexpr char kMissingMessage[] = "The template could not be found.";
    static constexpr char kMissingInformative[] = "It may have been moved or deleted. The list shows the templates there are now.";
    static constexpr char kNotTrashedMessage[] = "The template could not be moved to the Trash.";
    static constexpr char kNotMineInformative[] = "Only templates of your own templates folder can be deleted.";

    // The feature counted when a Plotwall template opens, with its attributes.
    static constexpr char kFeature[] = "New Document Created";

    // The writing format codes (shared with the onboarding's persona).
    enum WritingFormat { kNoFormat = 0, kScreenplay = 1, kSeries = 2, kStage = 3, kManuscript = 4,
                         kGraphicNovelFormat = 5, kPodcast = 6 };

    // The category title and template file name of a writing format; both empty for a code that
    // selects nothing.
    struct FormatTemplate {
        std::string category;
        std::string name;
    };
    static FormatTemplate TemplateOfFormat(int code);

    SVTemplateCatalogue(Folders folders, TrashFunction trash);

    // The application's folders: the templates folder of the directory factory and the writer's
    // folder titled by string 61603.
    static Folders StandardFolders();

    // The order key and icon of a folder name.
    static std::int64_t SortDescriptorOf(const std::string& title);
    static std::string IconNameOf(const std::string& title);

    // Walks the application's folder (every folder below it is a category; nothing when it does
    // not exist), adds the writer's category (its folder made when missing) and sorts them. The
    // selection is cleared.
    void BuildCategories();
    const std::vector<SVTemplateCategory>& GetCategories() const { return mCategories; }
    // The position of the first category of that title; -1 when none.
    int FindCategory(const std::string& title) const;

    // Selects the category that holds the default template ("Educational" counting as
    // "Structure"; none when no category has its folder's name), or "Script" when the default
    // template's file is gone.
    void SelectDefaultCategory();
    // Selects a category (-1 for none) and rebuilds its templates, selecting the default
    // template's row when it is there.
    void SelectCategory(int position);
    int GetSelectedCategory() const { return mSelectedCategory; }
    const SVTemplateCategory* GetSelectedCategoryEntry() const;
    // Whether the writer's own category is selected.
    bool IsUserCategorySelected() const;

    const std::vector<SVTemplateRow>& GetRows() const { return mRows; }
    int GetSelectedRow() const { return mSelectedRow; }
    // Selects a row, -1 (or any row outside the list) for none.
    void SelectRow(int row);
    // The row of that file name; -1 when none.
    int FindRow(const std::string& name) const;

    // Selects the category and template of a writing format; false, with nothing changed, for a
    // code without a template or a template the catalogue does not hold.
    bool SelectTemplateFromFormat(int code);

    // Opens the template of the row as a new script through the application. A row outside the
    // list, or no categories, is alerted (the no-template text); a file that has gone is alerted
    // and the list rebuilt. Only an opened template becomes the default and is counted.
    bool OpenRow(int row);
    // The path of the row's template for the caller to apply; empty for none. The default
    // template stays.
    std::string ApplyRow(int row) const;
    // Moves the template of the row to the trash, when it lies in the writer's folder, rebuilds
    // the list and reselects: the row before the old selection when the deleted row was above it,
    // else the same position, within the list. A failure is alerted and the list rebuilt all the
    // same. Answers whether the file went.
    bool DeleteRow(int row);

    // Counts one use of a Plotwall template; other names count nothing.
    static void CountTemplateUse(const std::string& fileName);

private:
    void RebuildRows();
    void SelectDefaultRow();

    Folders mFolders;
    TrashFunction mTrash;
    std::vector<SVTemplateCategory> mCategories;
    std::vector<SVTemplateRow> mRows;
    int mSelectedCategory = -1;
    int mSelectedRow = -1;
};
