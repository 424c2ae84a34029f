#pragma once
// The table of translated texts: one row per term key, one column per language. Labels and
// hints look their text up here by key, so translators only ever touch the CSV file.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class LocalizationTable {
  public:
    // English is what every empty cell falls back to and what an unknown language becomes.
    static constexpr std::string_view kEnglish = "en";

    // Replaces the table. Rows that cannot be read are logged with file and line and skipped;
    // false (and an error line) only when nothing usable loaded: unreadable file, no header.
    bool LoadFile(const std::filesystem::path& csv);
    bool LoadText(std::string_view csv, std::string_view sourceName);

    // Accepts "fr" as well as a locale name such as "fr_FR.UTF-8"; a language the table has
    // no column for is logged and English is used.
    void SetLanguage(std::string_view languageCode);
    const std::string& Language() const;
    // Counts every change of the shown language (and every reload of the table), so texts
    // already on screen can tell when to translate themselves again.
    int Revision() const { return revision_; }
    // Language codes in column order.
    std::vector<std::string> Languages() const;

    // The current language's text, else the English text, else the key itself (logged once
    // per key, so a label drawn every frame does not flood the log).
    std::string Translate(std::string_view key) const;

    // From LC_ALL, LC_MESSAGES, then LANG, the first one set: "fr_FR.UTF-8" gives "fr";
    // "C", "POSIX" or nothing set gives "en".
    static std::string SystemLanguage();

  private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    using KeySet = std::unordered_set<std::string, StringHash, std::equal_to<>>;

    int ColumnOf(std::string_view languageCode) const;

    std::string source_;
    std::vector<std::string> languages_;
    // Row texts, one entry per language column, found by term key.
    std::unordered_map<std::string, std::vector<std::string>, StringHash, std::equal_to<>> rows_;
    std::string language_ = std::string(kEnglish);
    int languageColumn_ = -1;
    int englishColumn_ = -1;
    int revision_ = 0;
    mutable KeySet reportedKeys_;
};

}  // namespace engine
