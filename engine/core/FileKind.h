#pragma once
// What a path that is not a regular file is, in the words a refusal gives the player or the
// level designer: the game reads and writes regular files only.

#include <sys/stat.h>

namespace engine {

inline const char* FileKindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISBLK(mode) || S_ISCHR(mode)) return "a device";
    return "not a regular file";
}

}  // namespace engine
