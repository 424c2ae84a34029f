#pragma once
// Standard input that ends when a stop is requested: the driver waits for its next line here,
// and a signal must end that wait too. A blocking read would only notice the signal if it came
// to the main thread; this one looks at the flag every tenth of a second.

#include <csignal>
#include <istream>
#include <streambuf>

namespace app {

class StoppableInputBuffer final : public std::streambuf {
  public:
    StoppableInputBuffer(int fd, const volatile std::sig_atomic_t& stop) : fd_(fd), stop_(stop) {}

  protected:
    int_type underflow() override;

  private:
    int fd_;
    const volatile std::sig_atomic_t& stop_;
    char buffer_[4096];
};

class StoppableInput final : public std::istream {
  public:
    StoppableInput(int fd, const volatile std::sig_atomic_t& stop)
        : std::istream(nullptr), buffer_(fd, stop) {
        rdbuf(&buffer_);
    }

  private:
    StoppableInputBuffer buffer_;
};

}  // namespace app
