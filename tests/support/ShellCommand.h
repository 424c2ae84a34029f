#pragma once
// A shell command run to its end, for tests of the executable: its exit code (-1 when it did
// not exit normally) and everything it wrote to standard output.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct CommandOutput {
    int exitCode;
    std::string out;
};

inline CommandOutput RunShellCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

}  // namespace test_support
