/*
 * Sends each line through one shared logger to two sinks: a bounded memory buffer and standard
 * error. The logger is built on first use, so no setup call is needed. Turning the echo off
 * silences only standard error; the buffer keeps filling.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

namespace engine::log {
namespace {

// Keeps the most recent lines so a long headless run does not grow without bound.
constexpr std::size_t kMaxBufferedLines = 10000;

class BufferSink final : public spdlog::sinks::base_sink<std::mutex> {
  public:
    std::vector<Line> Take() {
        // spdlog holds this same mutex while it calls `sink_it_`, so lines can be taken while
        // other threads log.
        std::lock_guard lock(mutex_);
        std::vector<Line> lines(std::make_move_iterator(lines_.begin()),
                                std::make_move_iterator(lines_.end()));
        lines_.clear();
        return lines;
    }

  protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        Level level = msg.level >= spdlog::level::err ? Level::Error : Level::Info;
        lines_.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
        if (lines_.size() > kMaxBufferedLines) lines_.pop_front();
    }
    void flush_() override {}

  private:
    std::deque<Line> lines_;
};

struct Logger {
    std::shared_ptr<BufferSink> buffer = std::make_shared<BufferSink>();
    std::shared_ptr<spdlog::sinks::stderr_sink_mt> stderrSink =
        std::make_shared<spdlog::sinks::stderr_sink_mt>();
    std::shared_ptr<spdlog::logger> logger;

    Logger() {
        stderrSink->set_pattern("[%l] %v");
        logger = std::make_shared<spdlog::logger>("clasprig", spdlog::sinks_init_list{buffer, stderrSink});
        logger->set_level(spdlog::level::info);
        // Read once, when the logger is built, and only the first character counts. A later
        // `SetEchoToStderr` call overrides it.
        if (const char* quiet = std::getenv("CLASPRIG_QUIET_LOG"); quiet && *quiet == '1') {
            stderrSink->set_level(spdlog::level::off);
        }
    }
};

Logger& Instance() {
    static Logger instance;
    return instance;
}

}  // namespace

void Write(Level level, std::string_view text) {
    // The text is passed as an argument, not as the format, so braces in it are printed as they
    // are.
    Instance().logger->log(level == Level::Error ? spdlog::level::err : spdlog::level::info, "{}", text);
}

std::vector<Line> TakeLines() {
    return Instance().buffer->Take();
}

void SetEchoToStderr(bool echo) {
    // `trace` lets through whatever the logger passes, but the logger's own `info` level still
    // applies.
    Instance().stderrSink->set_level(echo ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace engine::log
