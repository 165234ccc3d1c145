#include "model/exchange/pdfimport/SVPDFImporterHelper.h"

#include "core/files/SVFileSpec.h"
#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/strings/SVCase.h"
#include "model/exchange/pdfimport/SVPDFRunningBands.h"
#include "model/exchange/pdfimport/SVPDFText.h"
#include "model/xml/SVRomanNumeral.h"

#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <regex>
#include <string_view>

using sv::pdfimport::PageWord;

namespace {

constexpr int kLastTitleCandidate = 4;   // pages before it may be the title page
constexpr int kLastFrontMatter = 8;      // pages before it may be front matter
constexpr int kFrontMatterWords = 75;    // fewer words make a page front matter
constexpr int kHeadingWords = 15;        // words examined for a front-matter heading
constexpr int kContentStartWords = 10;   // words in which a content start keeps a page in the body
constexpr int kLinesPerPage = 54;
constexpr int kLastTitleLine = 53;
constexpr int kTitleLineSize = 12;
constexpr double kRevisionColumnReach = 60;
constexpr std::size_t kSeamReach = 120;
constexpr char kWhite[] = " \t\r";

std::string TrimBlanks(const std::string& text) {
    const std::size_t first = text.find_first_not_of(kWhite);
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(kWhite);
    return text.substr(first, last - first + 1);
}

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string WithoutLastFullStop(std::string text) {
    const std::size_t dot = text.rfind('.');
    if (dot != std::string::npos)
        text.erase(dot, 1);
    return text;
}

bool IsRomanNumeral(const std::string& text) { return ParseRomanNumeral(WithoutLastFullStop(text)) > 0; }

std::string PageText(SVPDFTextDoc* document, int page) {
    std::int64_t length = 0;
    const SVPDFTextBuffer text = SVPDFText_GetText(document, page, page, &length);
    return text ? std::string(text.get(), static_cast<std::size_t>(length)) : std::string();
}

std::string AreaText(SVPDFTextDoc* document, int page, double x1, double y1, double x2, double y2) {
    std::int64_t length = 0;
    const SVPDFTextBuffer text = SVPDFText_GetTextInArea(document, page, &length, x1, y1, x2, y2);
    std::string out = text ? std::string(text.get(), static_cast<std::size_t>(length)) : std::string();
    // Straight quotes, and valid UTF-8 whatever the file held.
    sv::StraightenQuotes(out);
    std::string valid;
    icu::UnicodeString::fromUTF8(out).toUTF8String(valid);
    return valid;
}

int HalfWidth(SVPDFTextDoc* document, int page) {
    return static_cast<int>(SVPDFText_GetPageWidth(document, page) / 2);
}

// ---- title page and front matter ----

int FindTitlePage(SVPDFTextDoc* document, int pageCount) {
    for (int page = 1; page < std::min(pageCount, kLastTitleCandidate); ++page) {
        SVPDFText_BuildWordList(document, page);
        const PageWord first = sv::pdfimport::CurrentWord(document, 0);
        const double centre = (first.top + first.bottom) / 2;
        if (first.present && centre > 117 && centre < 447)
            return page;
    }
    return 0;
}

bool IsFrontMatterHeading(const std::string& word) {
    static constexpr std::array<std::string_view, 19> kHeadings = {
        "LIST",  "CAST",     "CASTS",     "SET",        "SETS",       "SETTING", "INFO",
        "LOCATION", "LOCATIONS", "CHARACTER", "CHARACTERS", "ACKNOWLEDGMENTS", "NOTES", "SONG",
        "SONGS", "EPIGRAPH", "REVISION",  "INTERIORS",  "EXTERIORS"};
    return std::find(kHeadings.begin(), kHeadings.end(), word) != kHeadings.end();
}

// The word that completes a two-word heading begun by the word, or null.
const char* SecondHeadingWord(const std::string& word) {
    if (word == "SET" || word == "LOCATION" || word == "CHARACTER" || word == "SONG")
        return "LIST";
    if (word == "SETTING")
        return "INFO";
    if (word == "REVISION")
        return "HISTORY";
    return nullptr;
}

bool IsFrontMatter(SVPDFTextDoc* document, int page) {
    SVPDFText_BuildWordList(document, page);
    const int count = SVPDFText_GetWordCount(document);
    const std::vector<PageWord> words = sv::pdfimport::CurrentWords(document, std::max(kHeadingWords, kContentStartWords));
    // A page whose first words start the script's content is the body, however short.
    for (std::size_t i = 0; i < words.size() && i < static_cast<std::size_t>(kContentStartWords); ++i)
        if (sv::pdfimport::IsContentStartWord(words[i].text))
            return false;
    if (count < kFrontMatterWords)
        return true;
    if (!words.empty() && IsRomanNumeral(words.front().text))
        return true;
    const int half = HalfWidth(document, page);
    for (std::size_t i = 0; i < words.size() && i < static_cast<std::size_t>(kHeadingWords); ++i) {
        const std::string upper = AsciiUpper(words[i].text);
        if (!IsFrontMatterHeading(upper))
            continue;
        if (const char* second = SecondHeadingWord(upper); second && static_cast<int>(i) + 1 < count) {
            const PageWord next = i + 1 < words.size() ? words[i + 1] : sv::pdfimport::CurrentWord(document, static_cast<int>(i) + 1);
            if (AsciiUpper(next.text) == second)
                return true;
            continue;
        }
        const double centre = (words[i].left + words[i].right) / 2;
        if (centre > half - 18 && centre < half + 18)
            return true;
    }
    return false;
}

// ---- title-page lines ----

void AppendTitleLines(SVPDFTextDoc* document, int page, int offset, std::vector<SVTitlePageLine>& lines) {
    const bool continuation = offset > 0;
    std::string remaining = PageText(document, page);
    SVPDFText_BuildWordList(document, page);
    const int count = SVPDFText_GetWordCount(document);
    const int half = HalfWidth(document, page);
    const int leftLimit = half - 180;
    const int rightLimit = half + 180;
    int wordIndex = 0;
    int previous = -1;
    bool firstLine = true;
    static const std::string kGap(10, ' ');
    while (wordIndex < count) {
        const std::size_t start = remaining.find_first_not_of('\n');
        if (start == std::string::npos)
            break;
        remaining.erase(0, start);
        const std::size_t end = remaining.find('\n');
        const std::string untrimmed = remaining.substr(0, end);
        const PageWord word = sv::pdfimport::CurrentWord(document, wordIndex);
        int number = 0;
        if (!word.present) {
            number = previous + 1;
        } else {
            const int row = static_cast<int>(word.top / 12 - 5);
            number = continuation ? kLinesPerPage * offset + (firstLine ? 0 : row) : row;
            if (number == previous)
                ++number;
        }
        const std::size_t gap = untrimmed.find(kGap);
        const bool leadingGap = gap == 0;
        const std::string trimmed = TrimBlanks(untrimmed);
        const int words = SVPDFImporterHelper::GetNumWordsInString(trimmed);
        if (const std::size_t split = trimmed.find(kGap); split != std::string::npos) {
            std::string right = trimmed.substr(split);
            right.erase(0, right.find_first_not_of(' '));
            lines.push_back({number, kTitleLineSize, 0, trimmed.substr(0, split)});
            lines.push_back({number, kTitleLineSize, 2, "\t" + right});
        } else {
            PageWord deciding = word;
            if (leadingGap && trimmed.size() > 43)
                deciding = sv::pdfimport::CurrentWord(document, wordIndex + words / 2);
            std::string text = trimmed;
            int alignment = 1;
            if (continuation && text.size() > 20 && text.find(std::string(21, '.')) != std::string::npos) {
                alignment = 3;
                if (text.size() > 66)
                    text.erase(text.find(".."), text.size() - 66);
            } else if (!word.present || !deciding.present) {
                alignment = 0;
            } else if (!leadingGap && deciding.left < leftLimit) {
                alignment = 0;
            } else if (deciding.left > rightLimit) {
                alignment = 2;
            }
            if (!IsRomanNumeral(text))
                lines.push_back({number, kTitleLineSize, alignment, text});
        }
        remaining.erase(0, end == std::string::npos ? remaining.size() : end);
        wordIndex += words;
        previous = number;
        firstLine = false;
    }
}

// ---- body ----

bool IsRepeatedCue(std::string_view line) {
    return line.size() >= 4 && line.substr(0, 4) == "    " && line.find('(') != std::string_view::npos;
}

void TrimEnd(std::string& text, const char* characters) {
    const std::size_t last = text.find_last_not_of(characters);
    text.erase(last == std::string::npos ? 0 : last + 1);
}

// Removes a "(MORE)" near the end of the body; when the page starts with the repeated cue of the
// speech, the cue goes too and the page continues the speech. True when the page continues it.
bool JoinSeam(std::string& body, std::string& page) {
    const std::size_t tailStart = body.size() > kSeamReach ? body.size() - kSeamReach : 0;
    const std::size_t found = AsciiUpper(std::string_view(body).substr(tailStart)).rfind("(MORE)");
    if (found == std::string::npos)
        return false;
    body.erase(tailStart + found);
    const std::size_t firstEnd = page.find('\n');
    const std::string_view first = std::string_view(page).substr(0, firstEnd);
    std::string_view second;
    if (firstEnd != std::string::npos) {
        const std::size_t secondEnd = page.find('\n', firstEnd + 1);
        second = std::string_view(page).substr(firstEnd + 1, secondEnd == std::string::npos ? std::string::npos
                                                                                         : secondEnd - firstEnd - 1);
    }
    const bool firstIsCue = IsRepeatedCue(first);
    if (!firstIsCue && !IsRepeatedCue(second))
        return false;
    TrimEnd(body, kWhite);
    TrimEnd(body, "\n");
    std::size_t cut = firstIsCue ? firstEnd : page.find('\n', firstEnd + 1);
    cut = cut == std::string::npos ? page.size() : page.find_first_not_of('\n', cut);
    page.erase(0, cut == std::string::npos ? page.size() : cut);
    const std::size_t n = body.size();
    if (n >= 2 && body[n - 1] == ')' && body[n - 2] >= 'a' && body[n - 2] <= 'z') {
        page.insert(0, "\n");
    } else {
        const std::size_t start = page.find_first_not_of(kWhite);
        page.erase(0, start == std::string::npos ? page.size() : start);
        page.insert(0, " ");
    }
    return true;
}

[[noreturn]] void Refuse(const char* alert, const char* message) {
    ShowAlert(alert, std::string(), 0);
    throw SVFileException(message);
}

std::string Convert(SVPDFTextDoc* opened, std::string& header, std::string& footer,
                    std::vector<SVTitlePageLine>& titlePage) {
    const SVPDFTextDocPtr document(opened);
    header.clear();
    footer.clear();
    titlePage.clear();
    if (!SVPDFText_CanCopy(document.get()))
        Refuse(SVPDFImporterHelper::kEncryptedAlert, SVPDFImporterHelper::kEncryptedMessage);
    SVPDFText_SetSimpleLayout(true);
    SVPDFText_SetPageBreaks(false);
    SVPDFText_SetDiscardDiagonalText(true);
    SVPDFText_ParseConfigLine("textEOL unix");
    SVPDFText_SetTextEncoding("UTF-8");
    SVPDFTextDoc* doc = document.get();
    const int pageCount = SVPDFText_GetPageCount(doc);

    const int title = FindTitlePage(doc, pageCount);
    int lastFrontMatter = 0;
    if (title > 0) {
        for (int page = title + 1; page < std::min(pageCount, kLastFrontMatter) && IsFrontMatter(doc, page); ++page)
            lastFrontMatter = page;
    }
    const int firstBody = lastFrontMatter > 0 ? lastFrontMatter + 1 : title + 1;
    if (title > 0) {
        AppendTitleLines(doc, title, 0, titlePage);
        if (!titlePage.empty() && titlePage.back().line > kLastTitleLine) {
            const int shift = titlePage.back().line - kLastTitleLine;
            for (SVTitlePageLine& line : titlePage)
                if (line.alignment != 1)
                    line.line -= shift;
        }
        for (int page = title + 1; page <= lastFrontMatter; ++page)
            AppendTitleLines(doc, page, page - title, titlePage);
    }

    const sv::pdfimport::Band head = sv::pdfimport::FindHeader(doc, pageCount);
    const sv::pdfimport::Band foot = sv::pdfimport::FindFooter(doc, pageCount, title);
    header = head.text;
    footer = foot.text;

    // Areas are measured in the crop box: its width and height bound the body.
    const double width = SVPDFText_GetPageWidth(doc, firstBody);
    const double height = SVPDFText_GetPageHeight(doc, firstBody);
    double rightLimit = width;
    const double bottom = foot.edge >= 0 ? foot.edge : height;
    bool revisionColumn = false;
    static const std::regex kAsteriskLine("\n {2,}\\*\n\n", std::regex::ECMAScript);
    std::string body;
    for (int page = firstBody; page <= pageCount; ++page) {
        std::string text = AreaText(doc, page, 0, head.edge, rightLimit, bottom);
        if (!revisionColumn) {
            const std::size_t mark = text.find("  *\n");
            bool cut = false;
            if (mark != std::string::npos) {
                const int before = SVPDFImporterHelper::GetNumWordsInString(text.substr(0, mark));
                const double cropTop = SVPDFText_GetPageBoxY2(doc, page, "crop");
                SVPDFText_BuildWordListInArea(doc, page, 0, cropTop - head.edge, rightLimit, cropTop - bottom);
                for (const int index : {before - 1, before, before - 2}) {
                    const PageWord word = sv::pdfimport::CurrentWord(doc, index);
                    if (word.present && word.text == "*" && width - word.right < kRevisionColumnReach) {
                        revisionColumn = true;
                        rightLimit = word.left;
                        text = AreaText(doc, page, 0, head.edge, rightLimit, bottom);
                        cut = true;
                        break;
                    }
                }
            }
            if (!cut)
                text = std::regex_replace(text, kAsteriskLine, "\n");
        }
        const bool continues = JoinSeam(body, text);
        if (!continues && (text.empty() || text.front() != '\n'))
            text.insert(0, "\n");
        body += text;
    }
    return body;
}

// The conversion of a document the open answered with the status for.
std::string ConvertOpened(int status, SVPDFTextDoc* document, std::string& header, std::string& footer,
                          std::vector<SVTitlePageLine>& titlePage) {
    if (status == kPDFTextErrorEncrypted)
        Refuse(SVPDFImporterHelper::kEncryptedAlert, SVPDFImporterHelper::kEncryptedMessage);
    if (status != 0)
        Refuse(SVPDFImporterHelper::kCannotOpenMessage, SVPDFImporterHelper::kCannotOpenMessage);
    return Convert(document, header, footer, titlePage);
}

} // namespace

std::string SVPDFImporterHelper::ConvertPDFData(const char* bytes, std::int64_t length, std::string& header,
                                                std::string& footer, std::vector<SVTitlePageLine>& titlePage) {
    SVPDFTextDoc* document = nullptr;
    const int status = SVPDFText_OpenMemory(document, bytes, length);
    return ConvertOpened(status, document, header, footer, titlePage);
}

std::string SVPDFImporterHelper::ConvertPDFFile(const SVFileSpec& file, std::string& header, std::string& footer,
                                                std::vector<SVTitlePageLine>& titlePage) {
    SVPDFTextDoc* document = nullptr;
    const int status = SVPDFText_OpenFile(document, file.GetPath());
    return ConvertOpened(status, document, header, footer, titlePage);
}

int SVPDFImporterHelper::GetNumWordsInString(const std::string& text) {
    const std::string trimmed = TrimBlanks(text);
    int words = 1;
    bool inWhite = false;
    for (const char c : trimmed) {
        const bool white = c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
        if (white && !inWhite)
            ++words;
        inWhite = white;
    }
    return words;
}
