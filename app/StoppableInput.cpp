/*
 * Refills the stream's buffer from a file descriptor in waits of at most 100 ms, so that a stop
 * request reads as end of input.
 */
#include "app/StoppableInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace app {
namespace {

constexpr int kStopCheckMs = 100;

}  // namespace

StoppableInputBuffer::int_type StoppableInputBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    while (!stop_) {
        pollfd waiting{fd_, POLLIN, 0};
        int ready = poll(&waiting, 1, kStopCheckMs);
        if (ready < 0 && errno != EINTR) return traits_type::eof();
        // A timeout or an interrupted poll goes back to the stop check; neither is end of input.
        if (ready <= 0) continue;
        ssize_t got = read(fd_, buffer_, sizeof buffer_);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) return traits_type::eof();
        setg(buffer_, buffer_, buffer_ + got);
        return traits_type::to_int_type(*gptr());
    }
    return traits_type::eof();
}

}  // namespace app
