#pragma once
// The one way a test gets a folder of its own on disk. mkdtemp names it, so test processes
// running side by side (ctest -j, or the suite run at once in several checkouts) never share a
// path, and a test never meets what an earlier run left; the folder goes, with everything in
// it, when the object does, so nothing is left behind in the system's temporary folder.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace test_support {

class TempDir {
  public:
    // The label goes into the name (clasprig-<label>-XXXXXX): a folder that a killed test
    // left behind says which test made it.
    explicit TempDir(std::string_view label) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("clasprig-" + std::string(label) + "-XXXXXX"))
                .string();
        // A test cannot go on without its folder: GoogleTest reports the exception as the
        // test's failure, and a fuzz target stops on it.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::filesystem::filesystem_error("cannot make a temporary folder", pattern,
                                                    std::error_code(errno, std::generic_category()));
        path_ = pattern;
    }
    ~TempDir() {
        if (kept_) return;
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

    // Leaves the folder in place for a developer to look into after the run.
    void Keep() { kept_ = true; }

  private:
    std::filesystem::path path_;
    bool kept_ = false;
};

}  // namespace test_support
