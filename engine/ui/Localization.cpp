#include "engine/ui/Localization.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <unordered_set>

#include "engine/core/ContentFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Ignored header columns named one by one before the rest are only counted.
constexpr std::size_t kNamedIgnoredColumns = 5;

std::string_view TrimSpaces(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string Lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// "fr", "FR", "fr_FR.UTF-8", "fr-CA" and "fr_FR@euro" all name French; anything that is not
// a plain two- or three-letter language code is treated as no preference.
std::optional<std::string> LanguageOfLocale(std::string_view locale) {
    locale = TrimSpaces(locale);
    if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return std::nullopt;
    std::string code = Lowercase(locale.substr(0, locale.find_first_of("_-.@")));
    bool letters = std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!letters || code.size() < 2 || code.size() > 3) return std::nullopt;
    return code;
}

// One record of RFC 4180 text, with the line it starts on for error messages.
struct CsvRecord {
    std::vector<std::string> fields;
    int line = 0;
    std::string problem;  // set when the record could not be read; it is then skipped

    bool IsBlank() const { return problem.empty() && fields.size() == 1 && fields[0].empty(); }
};

// Reads records one at a time. Quoted fields may hold commas, doubled quotes and line
// breaks; line ends may be LF, CRLF or CR. A broken record is reported and reading picks up
// again on the line after the one it started on, so one stray quote costs one row, not the
// rest of the file.
class CsvReader {
  public:
    explicit CsvReader(std::string_view text) : text_(text) {
        if (text_.starts_with(kByteOrderMark)) pos_ = kByteOrderMark.size();
    }

    bool Next(CsvRecord& record) {
        if (pos_ >= text_.size()) return false;
        record = CsvRecord{};
        record.line = line_;
        const std::size_t start = pos_;
        std::string field;
        while (true) {
            if (Peek() == '"') {
                ++pos_;
                const bool closed = ReadQuoted(field);
                // A cell that ran over line breaks into text after its "closing" quote most
                // likely paired a stray quote with one from a later row.
                if (!closed || (!AtFieldEnd() && line_ != record.line)) {
                    record.problem = "quote opened here is never closed";
                    pos_ = start;
                    line_ = record.line;
                    SkipRestOfLine();
                    return true;
                }
                if (!AtFieldEnd()) {
                    record.problem = "text after a closing quote";
                    SkipRestOfLine();
                    return true;
                }
            } else {
                while (!AtFieldEnd())
                    field += text_[pos_++];
            }
            record.fields.push_back(std::move(field));
            field.clear();
            if (pos_ >= text_.size()) return true;
            if (text_[pos_] == ',') {
                ++pos_;
                continue;
            }
            ConsumeLineBreak();
            return true;
        }
    }

  private:
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }

    bool AtFieldEnd() const {
        return pos_ >= text_.size() || text_[pos_] == ',' || text_[pos_] == '\n' || text_[pos_] == '\r';
    }

    // After the opening quote; false when the text ends first.
    bool ReadQuoted(std::string& field) {
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '"') {
                if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
                    field += '"';
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                return true;
            }
            if (c == '\r' || c == '\n') {
                // A cell's own line breaks read the same whichever way the file ends its lines.
                ConsumeLineBreak();
                field += '\n';
                continue;
            }
            field += c;
            ++pos_;
        }
        return false;
    }

    void ConsumeLineBreak() {
        if (Peek() == '\r') ++pos_;
        if (Peek() == '\n') ++pos_;
        ++line_;
    }

    void SkipRestOfLine() {
        while (pos_ < text_.size() && text_[pos_] != '\n' && text_[pos_] != '\r')
            ++pos_;
        if (pos_ < text_.size()) ConsumeLineBreak();
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

bool LocalizationTable::LoadFile(const std::filesystem::path& csv) {
    std::string error;
    std::optional<std::string> text = ReadContentFile(csv, error);
    if (!text) {
        log::Error("Localisation: {}", error);
        return false;
    }
    return LoadText(*text, csv.string());
}

bool LocalizationTable::LoadText(std::string_view csv, std::string_view sourceName) {
    CsvReader reader(csv);
    CsvRecord header;
    while (reader.Next(header) && header.IsBlank()) {
    }
    if (!header.problem.empty()) {
        log::Error("Localisation: {}:{}: header row unreadable: {}", sourceName, header.line, header.problem);
        return false;
    }
    if (header.fields.empty() || header.IsBlank()) {
        log::Error("Localisation: {} has no header row", sourceName);
        return false;
    }
    if (Lowercase(TrimSpaces(header.fields[0])) != "key") {
        log::Error("Localisation: {}:{}: the header must start with 'key', not '{}'", sourceName, header.line,
                   header.fields[0]);
        return false;
    }

    // Which kept language each file column feeds; -1 for columns that are ignored.
    std::vector<int> columnTarget(header.fields.size(), -1);
    std::vector<std::string> languages;
    std::unordered_set<std::string> seen;
    std::size_t ignored = 0;
    for (std::size_t column = 1; column < header.fields.size(); ++column) {
        std::string code = Lowercase(TrimSpaces(header.fields[column]));
        if (code.empty() || !seen.insert(code).second) {
            // A damaged header may repeat a column without end: name the first few, count the rest.
            if (++ignored <= kNamedIgnoredColumns) {
                log::Error("Localisation: {}:{}: column {} ('{}') is empty or repeated; ignored", sourceName,
                           header.line, column + 1, header.fields[column]);
            }
            continue;
        }
        columnTarget[column] = static_cast<int>(languages.size());
        languages.push_back(std::move(code));
    }
    if (ignored > kNamedIgnoredColumns) {
        log::Error("Localisation: {}:{}: {} more empty or repeated columns ignored", sourceName, header.line,
                   ignored - kNamedIgnoredColumns);
    }
    if (std::find(languages.begin(), languages.end(), kEnglish) == languages.end()) {
        log::Error("Localisation: {} has no '{}' column; texts missing in a language will show their keys",
                   sourceName, kEnglish);
    }

    decltype(rows_) rows;
    std::unordered_map<std::string, int> firstLine;
    CsvRecord record;
    while (reader.Next(record)) {
        if (record.IsBlank()) continue;
        if (!record.problem.empty()) {
            log::Error("Localisation: {}:{}: {}; row skipped", sourceName, record.line, record.problem);
            continue;
        }
        if (record.fields.size() != header.fields.size()) {
            log::Error("Localisation: {}:{}: {} fields where the header has {}; row skipped", sourceName,
                       record.line, record.fields.size(), header.fields.size());
            continue;
        }
        std::string key(TrimSpaces(record.fields[0]));
        if (key.empty()) {
            log::Error("Localisation: {}:{}: empty key; row skipped", sourceName, record.line);
            continue;
        }
        if (auto [first, added] = firstLine.emplace(key, record.line); !added) {
            log::Error("Localisation: {}:{}: key '{}' already defined on line {}; row skipped", sourceName,
                       record.line, key, first->second);
            continue;
        }
        std::vector<std::string> texts(languages.size());
        for (std::size_t column = 1; column < record.fields.size(); ++column) {
            if (columnTarget[column] >= 0) texts[columnTarget[column]] = std::move(record.fields[column]);
        }
        rows.emplace(std::move(key), std::move(texts));
    }

    source_ = std::string(sourceName);
    languages_ = std::move(languages);
    rows_ = std::move(rows);
    reportedKeys_.clear();
    englishColumn_ = ColumnOf(kEnglish);
    std::string system = SystemLanguage();
    language_ = ColumnOf(system) >= 0 ? system : std::string(kEnglish);
    languageColumn_ = ColumnOf(language_);
    ++revision_;
    log::Info("Localisation: {} terms in {} languages from {}; showing '{}'", rows_.size(), languages_.size(),
              source_, language_);
    return true;
}

void LocalizationTable::SetLanguage(std::string_view languageCode) {
    std::optional<std::string> code = LanguageOfLocale(languageCode);
    if (!code || ColumnOf(*code) < 0) {
        log::Error("Localisation: no '{}' language in {}; using English", languageCode,
                   source_.empty() ? "the (empty) table" : source_);
        code = std::string(kEnglish);
    }
    language_ = *code;
    languageColumn_ = ColumnOf(language_);
    ++revision_;
}

const std::string& LocalizationTable::Language() const {
    return language_;
}

std::vector<std::string> LocalizationTable::Languages() const {
    return languages_;
}

std::string LocalizationTable::Translate(std::string_view key) const {
    auto row = rows_.find(key);
    if (row != rows_.end()) {
        const std::vector<std::string>& texts = row->second;
        if (languageColumn_ >= 0 && !texts[languageColumn_].empty()) return texts[languageColumn_];
        if (englishColumn_ >= 0 && !texts[englishColumn_].empty()) return texts[englishColumn_];
    }
    if (reportedKeys_.insert(std::string(key)).second) {
        if (row == rows_.end()) {
            log::Error("Localisation: unknown key '{}'", key);
        } else {
            log::Error("Localisation: key '{}' has no text in '{}' or English", key, language_);
        }
    }
    return std::string(key);
}

std::string LocalizationTable::SystemLanguage() {
    // The POSIX order of precedence: the first variable that is set decides, even as "C".
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return LanguageOfLocale(value).value_or(std::string(kEnglish));
    }
    return std::string(kEnglish);
}

int LocalizationTable::ColumnOf(std::string_view languageCode) const {
    auto found = std::find(languages_.begin(), languages_.end(), languageCode);
    return found == languages_.end() ? -1 : static_cast<int>(found - languages_.begin());
}

}  // namespace engine
