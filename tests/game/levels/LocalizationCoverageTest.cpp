// Every term key the code or the content shows has a text in every language column of the
// shipped localisation table, so no player ever sees a key or an English fallback.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/core/Codec.h"
#include "engine/core/Json.h"
#include "game/core/LocalizeTerm.h"

namespace {

namespace fs = std::filesystem;

// One CSV record: fields split at commas outside quotes, doubled quotes inside them kept once.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starting with one empty field keeps back() valid and makes an empty line one empty field.
    // For example, a,"b ""c"", d", gives three fields: a, then b "c", d, then an empty one for the
    // trailing comma.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Tested before the plain quote below, which would otherwise close the quoting at the
        // first half of a pair. An empty quoted field still works: its first quote opens, and its
        // second, with no third after it, closes.
        if (quoted && c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
            fields.back() += '"';
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == ',' && !quoted) {
            fields.emplace_back();
        } else if (c != '\r') {
            // Leaving out the carriage return matters for CRLF files, where an empty last column
            // would otherwise hold one character and pass as a text.
            fields.back() += c;
        }
    }
    return fields;
}

// Both parts leave out the key column, so rows[key][i] is the text for languages[i]. A row may be
// shorter than languages, so check its size before indexing.
struct Table {
    std::vector<std::string> languages;
    std::map<std::string, std::vector<std::string>> rows;
};

Table ReadTable() {
    Table table;
    std::ifstream in(game_test::kGameContent / "localization.csv");
    std::string line;
    // If the file cannot be opened, the header is one empty field and both parts of the table stay
    // empty, which the assertions of both tests reject.
    std::getline(in, line);
    std::vector<std::string> header = CsvFields(line);
    table.languages.assign(header.begin() + 1, header.end());
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::vector<std::string> fields = CsvFields(line);
        // A key that occurs twice keeps only its last row, since assign replaces the earlier
        // texts.
        table.rows[fields[0]].assign(fields.begin() + 1, fields.end());
    }
    return table;
}

engine::Json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return engine::Json::parse(in, nullptr, false);
}

// Every "term" field of a LocalizedText component anywhere in a scene or prefab document.
void CollectLabelTerms(const engine::Json& node, std::set<std::string>& terms) {
    if (node.is_object()) {
        const auto type = node.find("type");
        // A label without a term is collected as an empty string instead of being skipped, so that
        // the coverage test fails on it.
        if (type != node.end() && *type == "LocalizedText" && node.contains("fields"))
            terms.insert(node["fields"].value("term", ""));
        for (const auto& item : node.items())
            CollectLabelTerms(item.value(), terms);
    } else if (node.is_array()) {
        for (const auto& item : node)
            CollectLabelTerms(item, terms);
    }
}

// Merges the terms from code, chapter files and labels into one set, so a term used in several
// places is checked once.
std::set<std::string> TermsInUse() {
    std::set<std::string> terms;
    for (const std::string* term : LocalizeTerm::All())
        terms.insert(*term);
    for (const auto& entry : fs::directory_iterator(game_test::kGameContent / "assets/chapters")) {
        // Copied out, because the parsed document is a temporary that ends with this statement.
        engine::Json chapter = ReadJson(entry.path())["fields"];
        terms.insert(chapter.value("chapterTitle", ""));
        for (const engine::Json& quest : chapter["allQuest"])
            terms.insert(quest.value("questHint", ""));
    }
    for (const char* folder : {"scenes", "prefabs"}) {
        for (const auto& entry : fs::recursive_directory_iterator(game_test::kGameContent / folder)) {
            if (entry.path().extension() == ".json") CollectLabelTerms(ReadJson(entry.path()), terms);
        }
    }
    return terms;
}

TEST(LocalizationCoverage, TheTableHasEnglishAndOneMoreLanguage) {
    Table table = ReadTable();
    // Must stop the test on failure, as front() on an empty list is undefined.
    ASSERT_GE(table.languages.size(), 2u);
    EXPECT_EQ(table.languages.front(), "en");
}

TEST(LocalizationCoverage, EveryTermInUseHasATextInEveryLanguage) {
    Table table = ReadTable();
    std::set<std::string> terms = TermsInUse();
    // Without this bound, a scan that found nothing in the content would leave only the terms from
    // code, and the loop below could still pass.
    EXPECT_GT(terms.size(), LocalizeTerm::kCount + 27) << "the chapters' hints and titles were not found";
    for (const std::string& term : terms) {
        ASSERT_FALSE(term.empty()) << "a description or label names no term";
        auto row = table.rows.find(term);
        ASSERT_NE(row, table.rows.end()) << "no row for \"" << term << "\"";
        for (std::size_t column = 0; column < table.languages.size(); ++column) {
            // The size is tested first, so a short row reports its missing columns instead of
            // being read past its end.
            EXPECT_TRUE(column < row->second.size() && !row->second[column].empty())
                << "\"" << term << "\" has no " << table.languages[column] << " text";
        }
    }
}

}  // namespace
