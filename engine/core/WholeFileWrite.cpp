#include "engine/core/WholeFileWrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/FileKind.h"

namespace engine {
namespace {

bool SameFile(const struct stat& a, int fd) {
    struct stat b {};
    return ::fstat(fd, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            if (wrote == 0) errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(wrote));
    }
    return true;
}

}  // namespace

bool WriteWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                    std::string& why) {
    const std::string& name = file.native();
    if (name.find('\0') != std::string::npos) {
        why = "the name holds a NUL byte";
        return false;
    }
    std::error_code error;
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (!std::filesystem::is_directory(folder, error)) {
        why = "the folder " + folder.string() + " does not exist";
        return false;
    }
    // Opened without waiting (a pipe without a reader fails at once) and without truncating, so
    // nothing is touched before the file is known to be a regular file of its own.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno == ENXIO    ? "it is a pipe, not a file"
              : errno == EISDIR ? "it is a directory, not a file"
                                : std::strerror(errno);
        return false;
    }
    struct stat status {};
    bool emptied = false, written = false;
    if (::fstat(fd, &status) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(status.st_mode)) {
        why = std::string("it is ") + FileKindName(status.st_mode) + ", not a file";
    } else if (SameFile(status, STDOUT_FILENO) || SameFile(status, STDERR_FILENO)) {
        why = "it is the game's own output";
    } else if (!(emptied = ::ftruncate(fd, 0) == 0) || !WriteAll(fd, bytes)) {
        why = std::strerror(errno);
    } else {
        written = true;
    }
    if (::close(fd) != 0 && written) {
        why = std::strerror(errno);
        written = false;
    }
    // A file cut short is worse than none: whoever waits for it would read a broken picture.
    if (emptied && !written) ::unlink(name.c_str());
    return written;
}

}  // namespace engine
