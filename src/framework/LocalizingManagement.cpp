#include "framework/LocalizingManagement.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/SafeFile.h"
#include "platform/Services.h"

#ifndef CUBEDIVE_CONTENT_DIR
#define CUBEDIVE_CONTENT_DIR "content"
#endif

namespace Vostrel {

std::map<std::string, std::string, std::less<>> LocalizingManagement::LocalizationDic;
LocalLanguageEnum LocalizingManagement::LocalizationLanguage = LocalLanguageEnum::EN;
bool LocalizingManagement::HasInItData = false;

namespace {

constexpr int kMaxPlaceholders = 100;  // "[V_0]" .. "[V_99]"

struct TableSource {
    std::filesystem::path contentDirectory = CUBEDIVE_CONTENT_DIR;
    std::filesystem::path tablePath;  // empty: the one under the content directory
    std::optional<std::string> text;
};

TableSource& Source() {
    static TableSource source;
    return source;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    std::size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        pos += to.size();
    }
}

std::string_view TrimQuotes(std::string_view text) {
    const std::size_t first = text.find_first_not_of(LocalizingManagement::TRIM_CHARS);
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(LocalizingManagement::TRIM_CHARS);
    return text.substr(first, last - first + 1);
}

std::string CleanText(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (char c : TrimQuotes(field)) {
        if (c != '\\') {
            out += c;
        }
    }
    return out;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The table's text, or nullopt after logging why it could not be read.
std::optional<std::string> ReadTableText(const std::filesystem::path& path) {
    std::string text;
    if (std::string error = SafeFile::ReadDataFile(path, path.string(), text); !error.empty()) {
        Log::Error("Localization table could not be read: " + error);
        return std::nullopt;
    }
    // Editors like to start UTF-8 files with a byte-order mark; it is not part of the header.
    if (text.starts_with(kByteOrderMark)) {
        text.erase(0, kByteOrderMark.size());
    }
    return text;
}

}  // namespace

namespace {

// The table's lines and fields as views into its text: a table is split twice at every start
// (checked with the content, parsed for the language), and copying every field into its own
// string was most of that.
std::vector<std::string_view> LineViews(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // "\r\n" and "\n\r" are one break each; a lone "\r" or "\n" is one break.
        const bool pair = i + 1 < text.size() && ((c == '\r' && text[i + 1] == '\n') ||
                                                  (c == '\n' && text[i + 1] == '\r'));
        i += pair ? 2 : 1;
        start = i;
    }
    lines.push_back(text.substr(start));
    return lines;
}

// A comma separates fields only when the quotes after it, up to the end of the line, come
// in pairs. Walking from the end keeps the count of quotes to the right; `fields` is reused
// from line to line.
void FieldViews(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t quotesAfter = 0;
    std::size_t end = line.size();
    for (std::size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"') {
            ++quotesAfter;
        } else if (line[i] == ',' && quotesAfter % 2 == 0) {
            fields.push_back(line.substr(i + 1, end - i - 1));
            end = i;
        }
    }
    fields.push_back(line.substr(0, end));
    std::reverse(fields.begin(), fields.end());
}

}  // namespace

std::vector<std::string> LocalizingManagement::SplitLines(std::string_view text) {
    const std::vector<std::string_view> views = LineViews(text);
    return {views.begin(), views.end()};
}

std::vector<std::string> LocalizingManagement::SplitFields(std::string_view line) {
    std::vector<std::string_view> views;
    FieldViews(line, views);
    return {views.begin(), views.end()};
}

int LocalizingManagement::ParseTable(std::string_view text, std::string_view column,
                                     std::map<std::string, std::string, std::less<>>& out) {
    out.clear();
    const std::vector<std::string_view> lines = LineViews(text);
    if (lines.size() <= 1) {
        return 0;
    }
    std::vector<std::string_view> fields;
    FieldViews(lines[0], fields);
    std::size_t index = 0;
    for (std::size_t i = 1; i < fields.size(); ++i) {
        if (fields[i] == column) {
            index = i;  // the last matching header field wins
        }
    }
    int shortLines = 0;
    for (std::size_t n = 1; n < lines.size(); ++n) {
        FieldViews(lines[n], fields);
        const std::string_view key = fields[0];
        if (key.empty() || out.contains(key)) {
            continue;  // the first line of a key wins
        }
        if (index >= fields.size()) {
            // A line cut short shows its key, like a missing column does.
            ++shortLines;
            out.emplace(key, key);
            continue;
        }
        out.emplace(key, CleanText(fields[index]));
    }
    return shortLines;
}

std::string LocalizingManagement::CheckTable(std::string_view text, std::string_view fileName) {
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    const std::vector<std::string_view> lines = LineViews(text);
    const auto at = [&](std::size_t n, const std::string& problem) {
        return std::string(fileName) + ":" + std::to_string(n + 1) + ": " + problem;
    };
    std::vector<std::string_view> fields;
    FieldViews(lines[0], fields);
    const std::size_t columns = fields.size();
    if (columns < 2 || fields[0] != "Key") {
        return at(0, "the header must be \"Key\" followed by one column a language");
    }
    std::unordered_map<std::string, std::size_t> seen;
    seen.reserve(lines.size());
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        if (line.empty()) {
            continue;
        }
        if (std::count(line.begin(), line.end(), '"') % 2 != 0) {
            return at(n, "unbalanced quote");
        }
        FieldViews(line, fields);
        if (fields.size() != columns) {
            return at(n, std::to_string(fields.size()) + " fields, the header has " +
                             std::to_string(columns));
        }
        std::string key = CleanText(fields[0]);
        if (key.empty()) {
            return at(n, "no key");
        }
        if (const auto [it, added] = seen.emplace(std::move(key), n); !added) {
            return at(n, "the key \"" + Util::Printable(it->first) + "\" is already on line " +
                             std::to_string(it->second + 1));
        }
    }
    if (seen.empty()) {
        return at(0, "the table has no texts, only its header");
    }
    return {};
}

void LocalizingManagement::LoadTable(std::string_view column) {
    LocalizationDic.clear();
    // Marked loaded even when reading fails: lookups then show their keys instead of retrying
    // the file (and logging) on every text of every frame.
    HasInItData = true;

    std::optional<std::string> text = Source().text;
    std::filesystem::path path = TablePath();
    if (!text) {
        text = ReadTableText(path);
        if (!text) {
            return;
        }
    } else {
        path = "(table text)";
    }
    const int shortLines = ParseTable(*text, column, LocalizationDic);
    if (shortLines > 0) {
        Log::Warning("Localization table " + path.string() + ": " + std::to_string(shortLines) +
                     " line(s) have no \"" + std::string(column) + "\" text; they show their key");
    }
}

void LocalizingManagement::InitData() {
    IPreferences* preferences = Services::Get().preferences;
    const int stored = preferences != nullptr ? preferences->GetInt(PrefKey, -1) : -1;
    if (stored != -1) {
        LocalizationLanguage = static_cast<LocalLanguageEnum>(stored);
    } else {
        // Recomputed at every start until the player chooses; never stored.
        IDevice* device = Services::Get().device;
        LocalizationLanguage =
            LocalLanguageFromDeviceTag(device != nullptr ? device->Language() : std::string());
    }
    LoadTable(LocalLanguageColumn(LocalizationLanguage));
}

void LocalizingManagement::SetLocalizationCountry(LocalLanguageEnum language) {
    LocalizationLanguage = language;
    if (IPreferences* preferences = Services::Get().preferences) {
        preferences->SetInt(PrefKey, static_cast<int>(language));
        preferences->Flush();
    }
    // Loading the chosen column directly (rather than choosing again) keeps the choice even
    // when no preferences store is installed.
    LoadTable(LocalLanguageColumn(LocalizationLanguage));
}

bool LocalizingManagement::LookupIsQuiet(std::string_view key) {
    if (!HasInItData) {
        return false;
    }
    const auto found = LocalizationDic.find(key);
    return found == LocalizationDic.end() || found->second.find("[V_") == std::string::npos;
}

std::string LocalizingManagement::GetLocalizingTex(std::string_view key) {
    return GetLocalizingTex(key, std::span<const Arg>());
}

std::string LocalizingManagement::GetLocalizingTex(std::string_view key, const Arg& arg) {
    return GetLocalizingTex(key, std::span<const Arg>(&arg, 1));
}

std::string LocalizingManagement::GetLocalizingTex(std::string_view key,
                                                   std::initializer_list<Arg> args) {
    return GetLocalizingTex(key, std::span<const Arg>(args.begin(), args.size()));
}

std::string LocalizingManagement::GetLocalizingTex(std::string_view key,
                                                   std::span<const Arg> args) {
    if (!HasInItData) {
        InitData();
    }
    const auto found = LocalizationDic.find(key);
    if (found == LocalizationDic.end()) {
        std::string out(key);
        for (const Arg& arg : args) {
            out += ',';
            out += arg.ToString();
        }
        return out;
    }
    std::string text = found->second;
    // Most texts have no placeholder at all, and the rest one or two low ones: the searches
    // stop once no placeholder is left.
    for (int n = 0; n < kMaxPlaceholders && text.find("[V_") != std::string::npos; ++n) {
        char buffer[8] = "[V_";
        std::size_t length = 3;
        if (n >= 10) {
            buffer[length++] = static_cast<char>('0' + n / 10);
        }
        buffer[length++] = static_cast<char>('0' + n % 10);
        buffer[length++] = ']';
        const std::string_view placeholder(buffer, length);
        if (text.find(placeholder) == std::string::npos) {
            continue;
        }
        const auto index = static_cast<std::size_t>(n);
        if (index >= args.size() || args[index].IsNull()) {
            Log::Error("Custom_LocalizationValue Error!");
            continue;
        }
        ReplaceAll(text, placeholder, args[index].ToString());
    }
    // Both marks open with a bracket, which most texts never hold.
    if (text.find('[') != std::string::npos) {
        ReplaceAll(text, "[COMMA]", ",");
        ReplaceAll(text, "[ENTER]", "\n");
    }
    return text;
}

void LocalizingManagement::SetContentDirectory(std::filesystem::path directory) {
    Source().contentDirectory = std::move(directory);
}

void LocalizingManagement::SetTablePath(std::filesystem::path path) {
    Source().tablePath = std::move(path);
}

void LocalizingManagement::SetTableText(std::optional<std::string> text) {
    Source().text = std::move(text);
}

std::filesystem::path LocalizingManagement::TablePath() {
    const TableSource& source = Source();
    if (!source.tablePath.empty()) {
        return source.tablePath;
    }
    return source.contentDirectory / "LocalizationCSV" / "Localization.csv";
}

void LocalizingManagement::Reset() {
    LocalizationDic.clear();
    LocalizationLanguage = LocalLanguageEnum::EN;
    HasInItData = false;
    Source() = TableSource{};
}

}  // namespace Vostrel
