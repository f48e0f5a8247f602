#pragma once

#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/LocalLanguageEnum.h"
#include "platform/TextFormat.h"

namespace Vostrel {

// Every text on screen is a key of one comma-separated table with a column per language.
// The table is loaded on the first lookup and again at every language change.
class LocalizingManagement {
public:
    using Arg = Util::FormatArg;

    // key -> text of the current language.
    static std::map<std::string, std::string, std::less<>> LocalizationDic;
    static LocalLanguageEnum LocalizationLanguage;
    static bool HasInItData;

    // The field separator: a comma outside double quotes, that is, a comma followed by an even
    // number of quotes up to the end of the line. SplitFields gives exactly this pattern's
    // split without running a backtracking regex over every line.
    static constexpr std::string_view SPLIT_RE = ",(?=(?:[^\"]*\"[^\"]*\")*(?![^\"]*\"))";
    // The line separator, tried in this order at each position.
    static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
    static constexpr std::string_view TRIM_CHARS = "\"";
    // The preference holding the chosen language; -1 or absent means none chosen.
    static constexpr std::string_view PrefKey = "LocalizationSave";

    // The lookup: the current language's text of `key` with "[V_n]" replaced by argument n
    // and "[COMMA]" / "[ENTER]" by a comma / a line break. An absent key gives the key itself
    // followed by "," and each argument.
    static std::string GetLocalizingTex(std::string_view key);
    static std::string GetLocalizingTex(std::string_view key, const Arg& arg);
    static std::string GetLocalizingTex(std::string_view key, std::initializer_list<Arg> args);
    static std::string GetLocalizingTex(std::string_view key, std::span<const Arg> args);

    // Whether a lookup of `key` would only make its text: the table is loaded and the key's
    // text has no placeholder whose argument could be missing, so nothing is loaded or logged.
    static bool LookupIsQuiet(std::string_view key);

    // Chooses the language (the stored choice, else the device's) and loads its column.
    static void InitData();
    // Changes the language, remembers it in the preferences and reloads the table.
    static void SetLocalizationCountry(LocalLanguageEnum language);

    // Table parsing, public so the shipped table can be checked column by column.
    static std::vector<std::string> SplitLines(std::string_view text);
    static std::vector<std::string> SplitFields(std::string_view line);
    // Parses a whole table for one column into `out` (cleared first); returns the number of
    // data lines that were too short for the column (each maps its key to the key itself).
    static int ParseTable(std::string_view text, std::string_view column,
                          std::map<std::string, std::string, std::less<>>& out);
    // The content check of a table: a "Key" header with at least one language, at least one
    // text line, and on every line a key, balanced quotes and exactly the header's fields.
    // "" when it is sound, else "<fileName>:<line>: <problem>".
    static std::string CheckTable(std::string_view text, std::string_view fileName);

    // Where the table comes from: `<content>/LocalizationCSV/Localization.csv`, the content
    // directory being CUBEDIVE_CONTENT_DIR unless set here. Tests point it at a fixture file
    // or hand the text in directly (which then wins over any file).
    static void SetContentDirectory(std::filesystem::path directory);
    static void SetTablePath(std::filesystem::path path);
    static void SetTableText(std::optional<std::string> text);
    static std::filesystem::path TablePath();

    // Back to the state of a fresh start: empty table, English, not loaded, default source.
    static void Reset();

private:
    static void LoadTable(std::string_view column);
};

}  // namespace Vostrel
