#pragma once
// Helpers shared by the preference store tests: a private folder per test (ctest runs the
// cases as parallel processes), raw file bytes, and captured error lines.

#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace prefs_test {

namespace fs = std::filesystem;

// A folder of its own for each store test, all of them labelled alike.
struct TempDir : test_support::TempDir {
    TempDir() : test_support::TempDir("prefs") {}
};

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> ErrorLines() {
    std::vector<std::string> errors;
    for (engine::log::Line& line : engine::log::TakeLines()) {
        if (line.level == engine::log::Level::Error) errors.push_back(std::move(line.text));
    }
    return errors;
}

inline bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

// Files in the folder whose name holds the part, sorted.
inline std::vector<fs::path> FilesNamedLike(const fs::path& dir, const std::string& part) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().find(part) != std::string::npos) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace prefs_test
