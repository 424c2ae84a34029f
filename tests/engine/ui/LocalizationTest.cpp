/*
 * Checks how a translation table is read from CSV text or files, how a language is chosen, and
 * what a lookup returns when text is absent. Tests load a table, pick a language, translate keys,
 * and then compare the errors logged on the way. The log and the process's locale variables are
 * shared state: ErrorLines empties the log, so a count covers what happened since the previous
 * call, and LocaleEnvironment swaps the variables and restores them. The locale has to be set
 * before a table is loaded, because loading picks the starting language from it.
 */
#include "engine/ui/Localization.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::LocalizationTable;

// Ends with a slash, so the tests append a bare file name.
const std::string kFixtures = std::string(CLASPRIG_FIXTURES_DIR) + "/localization/";

// Takes the whole log and returns the text of its errors; lines of other levels are dropped.
// Calling it and ignoring the result is how a test clears the log.
std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (engine::log::Line& line : engine::log::TakeLines()) {
        if (line.level == engine::log::Level::Error) errors.push_back(std::move(line.text));
    }
    return errors;
}

// Sets the locale variables for one test and puts the old values back afterwards; a null
// value unsets the variable.
class LocaleEnvironment {
  public:
    LocaleEnvironment(const char* lcAll, const char* lcMessages, const char* lang) {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            const char* old = std::getenv(kNames[i]);
            // The value is copied because the pointer from getenv may stop being valid once setenv
            // changes the variable.
            saved_[i] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        // Runs after the loop above, so all three old values are saved before the first one is
        // overwritten. The order must match kNames.
        Apply({lcAll, lcMessages, lang});
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < std::size(kNames); ++i) {
            // An empty optional means the variable was unset, which is not the same as set to an
            // empty string, so the two are restored differently.
            if (saved_[i]) {
                setenv(kNames[i], saved_[i]->c_str(), 1);
            } else {
                unsetenv(kNames[i]);
            }
        }
    }
    // A copy would restore the variables a second time, possibly while another instance is in
    // force.
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

  private:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

    // The position in the list selects the variable, so callers pass one value for each name, in
    // the order of kNames.
    void Apply(std::initializer_list<const char*> values) {
        std::size_t i = 0;
        for (const char* value : values) {
            if (value) {
                // The final 1 tells setenv to overwrite a value that is already there.
                setenv(kNames[i], value, 1);
            } else {
                unsetenv(kNames[i]);
            }
            ++i;
        }
    }

    // Entry i belongs to kNames[i], so the size must grow together with that list.
    std::optional<std::string> saved_[3];
};

// Base of the tests that count logged errors under a fixed locale. The locale member is built
// before SetUp and destroyed after the test, so it covers the whole test body.
class Localization : public testing::Test {
  protected:
    // Discards errors left by earlier tests, which would otherwise be counted here.
    void SetUp() override { ErrorLines(); }
    // Tests that are not about the locale must not depend on the machine's.
    LocaleEnvironment english_{nullptr, nullptr, "C"};
};

struct ParseCase {
    const char* name;
    std::string csv;
    std::string key;
    std::string english;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failures in
// place of the raw struct.
void PrintTo(const ParseCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the existing fixture, so these cases get the same cleared log and fixed
// locale as the plain tests.
class LocalizationParsing : public Localization, public testing::WithParamInterface<ParseCase> {};

TEST_P(LocalizationParsing, ReadsTheCellAsWritten) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadText(GetParam().csv, "case.csv"));
    EXPECT_EQ(table.Translate(GetParam().key), GetParam().english);
    // A cell may come out right while its row still logs a complaint, so a silent log is part of
    // the expectation.
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

// Outer quotes are removed and a doubled quote inside them becomes one: the cell "Say ""hi"""
// reads as Say "hi", and four quotes in a row read as a single one. A quote in the middle of an
// unquoted cell is plain text. Line breaks inside quotes stay in the text, with CR LF turned into
// LF. The three bytes before the header in one case are the UTF-8 byte order mark, which must not
// become part of the first column's name.
const ParseCase kParseCases[] = {
    {"Plain", "key,en\nchapter,Chapter\n", "chapter", "Chapter"},
    {"NoFinalLineBreak", "key,en\nchapter,Chapter", "chapter", "Chapter"},
    {"QuotedComma", "key,en\ngreet,\"Hello, you\"\n", "greet", "Hello, you"},
    {"DoubledQuotes", "key,en\nq,\"Say \"\"hi\"\"\"\n", "q", "Say \"hi\""},
    {"OnlyAQuote", "key,en\nq,\"\"\"\"\n", "q", "\""},
    {"LineBreakInQuotes", "key,en\nm,\"one\ntwo\"\nafter,After\n", "m", "one\ntwo"},
    {"RowAfterAMultiLineCell", "key,en\nm,\"one\ntwo\"\nafter,After\n", "after", "After"},
    {"CrLfLines", "key,en\r\na,A\r\nb,B\r\n", "b", "B"},
    {"CrLfInsideQuotes", "key,en\r\nm,\"x\r\ny\"\r\n", "m", "x\ny"},
    {"LoneCrLines", "key,en\ra,A\rb,B\r", "b", "B"},
    {"ByteOrderMark", "\xEF\xBB\xBFkey,en\nchapter,Chapter\n", "chapter", "Chapter"},
    {"QuotedKey", "key,en\n\"a,b\",X\n", "a,b", "X"},
    {"QuotedHeader", "\"key\",\"en\"\nk,V\n", "k", "V"},
    {"BlankLinesIgnored", "\n\nkey,en\n\nk,V\n\n", "k", "V"},
    {"SpacesInTextKept", "key,en\nk,  padded  \n", "k", "  padded  "},
    {"Utf8Text", "key,en\nk,Caf\xC3\xA9 \xE2\x80\x94 ok\n", "k", "Caf\xC3\xA9 \xE2\x80\x94 ok"},
    {"QuoteInsideUnquotedCell", "key,en\nk,5\" screen\n", "k", "5\" screen"},
};

// The lambda makes test names from the case names. GoogleTest accepts letters, digits and
// underscores there and wants the names unique, hence the CamelCase names in the table.
INSTANTIATE_TEST_SUITE_P(Cases, LocalizationParsing, testing::ValuesIn(kParseCases),
                         [](const testing::TestParamInfo<ParseCase>& param) { return param.param.name; });

TEST_F(Localization, ASpreadsheetExportLoadsEveryLanguage) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFile(kFixtures + "three_languages.csv"));
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "fr", "de"}));
    // The fixture sets LANG to C, which selects English, so this holds on a machine with another
    // locale.
    EXPECT_EQ(table.Language(), "en");

    struct Expect {
        const char* language;
        const char* key;
        const char* text;
    };
    const Expect expectations[] = {
        {"fr", "chapter", "Chapitre"},
        {"fr", "greeting", "Bonjour, joueur"},
        {"fr", "two_lines", "Première ligne\ndeuxième ligne"},
        {"fr", "english_only", "Only English"},  // empty cell: English
        {"de", "quote", "Drücke „Spielen“"},
        {"de", "greeting", "Hello, player"},
        {"en", "quote", "Press \"Play\""},
        {"en", "two_lines", "First line\nsecond line"},
    };
    // One table serves all rows, so this also checks switching back and forth between languages
    // without loading again.
    for (const Expect& e : expectations) {
        SCOPED_TRACE(std::string(e.language) + "/" + e.key);
        table.SetLanguage(e.language);
        EXPECT_EQ(table.Language(), e.language);
        EXPECT_EQ(table.Translate(e.key), e.text);
    }
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

TEST_F(Localization, UnknownKeysAndEmptyRowsShowTheKeyAndAreLoggedOncePerKey) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFile(kFixtures + "three_languages.csv"));
    table.SetLanguage("fr");
    // Stands for a label that asks for its text in each frame: three rounds of lookups may log one
    // error for a key, not three.
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(table.Translate("missing_key"), "missing_key");
        EXPECT_EQ(table.Translate("nowhere"), "nowhere");  // a row with no text at all
        EXPECT_EQ(table.Translate("chapter"), "Chapitre");
    }
    std::vector<std::string> errors = ErrorLines();
    // Errors come in the order in which the keys were first asked for.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'missing_key'"), std::string::npos);
    EXPECT_NE(errors[1].find("'nowhere'"), std::string::npos);

    // A key not asked for before is still reported, so the earlier misses have not silenced
    // reporting as a whole.
    EXPECT_EQ(table.Translate("another_missing"), "another_missing");
    EXPECT_EQ(ErrorLines().size(), 1u);

    // A reload may bring the key, so its absence is worth reporting again.
    ASSERT_TRUE(table.LoadFile(kFixtures + "three_languages.csv"));
    table.Translate("missing_key");
    EXPECT_EQ(ErrorLines().size(), 1u);
}

TEST_F(Localization, BadRowsAreLoggedWithFileAndLineAndTheRestLoads) {
    LocalizationTable table;
    const std::string file = kFixtures + "bad_rows.csv";
    ASSERT_TRUE(table.LoadFile(file));
    std::vector<std::string> errors = ErrorLines();

    const int badLines[] = {3, 4, 6, 8, 9, 10};  // short, long, open quote, duplicate, no key, junk
    ASSERT_EQ(errors.size(), std::size(badLines));
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_NE(errors[i].find(file + ":" + std::to_string(badLines[i]) + ":"), std::string::npos)
            << errors[i];
    }
    EXPECT_NE(errors[3].find("'good1'"), std::string::npos);

    table.SetLanguage("fr");
    EXPECT_EQ(table.Translate("good1"), "Un");  // the first definition wins
    EXPECT_EQ(table.Translate("good2"), "Deux");
    EXPECT_EQ(table.Translate("good3"), "Trois");  // the row after the open quote is back in step
    EXPECT_EQ(table.Translate("good4"), "Quatre");
    // Keys from rows that were dropped behave like unknown keys and come back as themselves.
    for (const char* skipped : {"short", "too", "bad", "after"}) {
        EXPECT_EQ(table.Translate(skipped), skipped);
    }
}

TEST_F(Localization, UnusableInputFailsAndKeepsThePreviousTable) {
    LocalizationTable table;
    // The table that must survive the failed loads below. Two language columns are used so that
    // the list of languages can be checked at the end as well.
    ASSERT_TRUE(table.LoadText("key,en,fr\nchapter,Chapter,Chapitre\n", "good.csv"));
    ErrorLines();
    struct Case {
        const char* name;
        std::string csv;
    };
    // Each input lacks a usable header. In the last one the quote opened in the first cell is not
    // closed, so it swallows the rest of the text, header and rows alike.
    const Case cases[] = {
        {"empty", ""},
        {"only blank lines", "\n\r\n\n"},
        {"only a byte order mark", "\xEF\xBB\xBF"},
        {"header without key column", "id,en\nchapter,Chapter\n"},
        {"header with an open quote", "\"key,en\nchapter,Chapter\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(table.LoadText(c.csv, "broken.csv"));
        std::vector<std::string> errors = ErrorLines();
        // A refused load logs one error that names the source. ASSERT guards the index in the next
        // line.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("broken.csv"), std::string::npos);
        // The earlier table still answers, so a failed load must not clear or half fill it.
        EXPECT_EQ(table.Translate("chapter"), "Chapter");
    }

    // A file that cannot be opened must behave like unusable text: one error with the file's name,
    // and the old table kept.
    EXPECT_FALSE(table.LoadFile(kFixtures + "no_such_file.csv"));
    std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no_such_file.csv"), std::string::npos);
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "fr"}));
}

TEST_F(Localization, OddHeaderColumnsAreIgnoredButCounted) {
    LocalizationTable table;
    // " EN " is trimmed and lowercased to en. The second fr and the empty last column are ignored,
    // yet they still count towards the row's width: the row has five cells for five header columns
    // and is accepted.
    ASSERT_TRUE(table.LoadText("key, EN ,fr,fr,\nk,Hello,Bonjour,Doublon,Extra\n", "odd.csv"));
    EXPECT_EQ(ErrorLines().size(), 2u);  // the repeated and the empty column
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "fr"}));
    table.SetLanguage("fr");
    // The first fr column wins, so the text is Bonjour and not Doublon.
    EXPECT_EQ(table.Translate("k"), "Bonjour");

    // A table without English loads, replacing the previous one, but is reported once.
    ASSERT_TRUE(table.LoadText("key,fr\nk,Bonjour\n", "french_only.csv"));
    EXPECT_EQ(ErrorLines().size(), 1u);  // no English column to fall back on
}

// Keeps a broken header from flooding the log. The columns are key, en and a million times fr; the
// first fr is column 3 and valid, so 999,999 are repeats. Columns 4 to 8 are named one by one, and
// the remaining 999,999 - 5 = 999,994 share a single line, six errors in all.
TEST_F(Localization, AMillionRepeatedColumnsAreNamedFiveTimesThenCounted) {
    std::string csv = "key,en";
    for (int i = 0; i < 1000000; ++i)
        csv += ",fr";
    csv += "\n";
    LocalizationTable table;
    // A header with no rows below it is still a valid table.
    ASSERT_TRUE(table.LoadText(csv, "wide.csv"));
    std::vector<std::string> errors = ErrorLines();
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_NE(errors[0].find("wide.csv:1: column 4 ('fr') is empty or repeated; ignored"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[4].find("column 8 ('fr')"), std::string::npos) << errors[4];
    EXPECT_NE(errors[5].find("wide.csv:1: 999994 more empty or repeated columns ignored"), std::string::npos)
        << errors[5];
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "fr"}));
}

TEST_F(Localization, SetLanguageTakesLocaleNamesAndFallsBackToEnglish) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFile(kFixtures + "three_languages.csv"));
    // The part before the underscore is taken and lowercased, so FR_fr.UTF-8 finds the column fr.
    table.SetLanguage("FR_fr.UTF-8");
    EXPECT_EQ(table.Language(), "fr");
    EXPECT_TRUE(ErrorLines().empty());

    for (const char* unknown : {"ja", "", "not a language", "C"}) {
        SCOPED_TRACE(unknown);
        // Moving to German first makes the fallback visible: had the unknown name been ignored,
        // the language would stay de.
        table.SetLanguage("de");
        table.SetLanguage(unknown);
        EXPECT_EQ(table.Language(), "en");
        EXPECT_EQ(table.Translate("chapter"), "Chapter");
        // The single error comes from the unknown name; choosing de logs nothing.
        EXPECT_EQ(ErrorLines().size(), 1u);
    }
}

// The three variables as set for one case, where null means unset, and the language expected from
// them.
struct EnvironmentCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
};

TEST(LocalizationSystemLanguage, FollowsThePosixPrecedenceOfTheLocaleVariables) {
    // LC_ALL is asked first, then LC_MESSAGES, then LANG. The language is what stands before the
    // underscore, hyphen, dot or at sign, so sr_RS@latin gives sr. C and POSIX name no language
    // and mean English, as does 12_34, whose first part is not made of letters.
    const EnvironmentCase cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "fr_FR.UTF-8", "fr"},
        {nullptr, nullptr, "fr", "fr"},
        {nullptr, nullptr, "sr_RS@latin", "sr"},
        {nullptr, nullptr, "pt-BR", "pt"},
        {nullptr, "es_ES.UTF-8", "de_DE.UTF-8", "es"},
        {"it_IT.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8", "it"},
        {"", "", "de_DE.UTF-8", "de"},  // empty counts as unset
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {"C", nullptr, "fr_FR.UTF-8", "en"},  // the first one set decides, even as C
        {nullptr, nullptr, "12_34", "en"},
    };
    for (const EnvironmentCase& c : cases) {
        // Null is written out as (unset), so a failure shows whether a variable was absent or
        // empty.
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
                                        << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)")
                                        << " LANG=" << (c.lang ? c.lang : "(unset)"));
        // A named variable, so the settings last until the end of this round and are undone before
        // the next one.
        LocaleEnvironment environment(c.lcAll, c.lcMessages, c.lang);
        EXPECT_EQ(LocalizationTable::SystemLanguage(), c.expected);
    }
}

TEST(LocalizationSystemLanguage, ChoosesTheSystemLanguageOnLoadWhenTheTableHasIt) {
    // The fixture is not used here, so each row gives all three variables and nothing of the
    // machine's locale remains.
    const EnvironmentCase cases[] = {
        {nullptr, nullptr, "de_AT.UTF-8", "de"},
        {nullptr, nullptr, "ja_JP.UTF-8", "en"},  // no such column
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const EnvironmentCase& c : cases) {
        SCOPED_TRACE(c.lang ? c.lang : "(unset)");
        // Must come before LoadFile: the table picks its language while loading, and the test does
        // not call SetLanguage.
        LocaleEnvironment environment(c.lcAll, c.lcMessages, c.lang);
        LocalizationTable table;
        ASSERT_TRUE(table.LoadFile(kFixtures + "three_languages.csv"));
        EXPECT_EQ(table.Language(), c.expected);
        // One side is made a std::string because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_EQ(table.Translate("chapter"), std::string(c.expected) == "de" ? "Kapitel" : "Chapter");
    }
}

TEST_F(Localization, TheGameTableLoadsCleanly) {
    LocalizationTable table;
    ASSERT_TRUE(table.LoadFile(std::string(CLASPRIG_CONTENT_DIR) + "/localization.csv"));
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
    EXPECT_EQ(table.Languages(), (std::vector<std::string>{"en", "fr"}));
    EXPECT_EQ(table.Translate("3win"), "Win 3 times");
    EXPECT_EQ(table.Translate("you_escaped"), "You got out of the depot!");
    EXPECT_EQ(table.Translate("playing"), "Playing...");
    for (const char* key :
         {"chapter", "on", "off", "done", "escaped2", "bot", "you", "you_win", "you_lose", "draw"}) {
        // An absent text comes back as its own key, so any other answer shows that the key has
        // one. The wording itself is left free to change.
        EXPECT_NE(table.Translate(key), key);
    }
    table.SetLanguage("fr_FR.UTF-8");
    EXPECT_EQ(table.Translate("3win"), "Gagnez 3 fois");
    EXPECT_EQ(table.Translate("chapter2_title"), "Plus bas encore");
    // Read again after the lookups: a key without any text would have logged an error by now.
    EXPECT_EQ(ErrorLines(), std::vector<std::string>{});
}

}  // namespace
