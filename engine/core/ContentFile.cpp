/*
 * Reads whole files through one descriptor: the path is opened once, and the kind check, the size
 * check and the reads all use that descriptor, so what was examined is what gets read even if the
 * path is replaced meanwhile. The readers are layered: the regular-file reader gives a bare
 * reason, the content reader puts the path in front of it, and the JSON reader parses the
 * resulting text.
 */
#include "engine/core/ContentFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "engine/core/FileKind.h"

namespace engine {
namespace {

// Closes the descriptor however the read ends.
class OpenFile {
  public:
    // O_NONBLOCK keeps the open of a pipe with no writer from blocking, so the kind check gets its
    // turn; O_CLOEXEC keeps the descriptor out of programs started by exec.
    explicit OpenFile(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor number twice.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Descriptor() const { return fd_; }

  private:
    int fd_;
};

// Why what was opened is no regular file to read, or nullopt with `status` filled in.
std::optional<std::string> WhyNotRegular(const OpenFile& open, struct stat& status) {
    // errno still holds the failure of open() here, so nothing that may change it can run between
    // constructing `open` and this call.
    if (open.Descriptor() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return "there is no such file";
        return std::strerror(errno);
    }
    if (::fstat(open.Descriptor(), &status) != 0) return std::strerror(errno);
    if (!S_ISREG(status.st_mode))
        return std::string("it is ") + FileKindName(status.st_mode) + ", not a file";
    return std::nullopt;
}

// Reads to the end, taking at most `maxBytes` + 1 bytes so that a file that grew past the limit
// after it was looked at is still refused.
bool ReadAll(int fd, std::uintmax_t expected, std::uintmax_t maxBytes, std::string& text) {
    // The spare byte lets the end be seen without growing: for an expected 10 bytes the buffer is
    // 11, the first read can fill 10 and the next returns 0.
    text.resize(static_cast<std::size_t>(std::min(expected, maxBytes) + 1));
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            if (text.size() > maxBytes) break;
            // Doubling stops at the limit plus one: with a limit of 100, 11 grows to 22, 44, 88,
            // then 101.
            text.resize(static_cast<std::size_t>(std::min<std::uintmax_t>(text.size() * 2, maxBytes + 1)));
        }
        const ssize_t got = ::read(fd, text.data() + filled, text.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    text.resize(filled);
    return true;
}

}  // namespace

std::optional<std::string> WhyNotRegularFile(const std::filesystem::path& file) {
    OpenFile open(file);
    struct stat status {};
    return WhyNotRegular(open, status);
}

std::optional<std::string> ReadRegularFile(const std::filesystem::path& file, std::string& why,
                                           std::uintmax_t maxBytes) {
    auto refuse = [&](const std::string& reason) {
        why = reason;
        return std::nullopt;
    };
    OpenFile open(file);
    struct stat status {};
    if (auto notRegular = WhyNotRegular(open, status)) return refuse(*notRegular);
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
    if (size > maxBytes) return refuse(tooLarge);
    std::string text;
    try {
        if (!ReadAll(open.Descriptor(), size, maxBytes, text)) return refuse(std::strerror(errno));
    } catch (const std::bad_alloc&) {
        return refuse("there is not enough memory to read its " + std::to_string(size) + " bytes");
    }
    // Reached when the file yielded more than its examined size promised; ReadAll stops at one
    // byte over the limit, which is enough to tell.
    if (text.size() > maxBytes) return refuse(tooLarge);
    return text;
}

std::optional<std::string> ReadContentFile(const std::filesystem::path& file, std::string& error) {
    std::string why;
    std::optional<std::string> text = ReadRegularFile(file, why);
    // `error` is written only on failure, so a caller's earlier text survives a successful read.
    if (!text) error = file.string() + " cannot be read: " + why;
    return text;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string& error) {
    std::optional<std::string> text = ReadContentFile(file, error);
    if (!text) return std::nullopt;
    try {
        return ParseJsonText(*text);
    } catch (const JsonTextError& e) {
        error = file.string() + ": not valid JSON: " + e.what();
        return std::nullopt;
    }
}

}  // namespace engine
