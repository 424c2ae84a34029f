#pragma once
// The words of one driver command line and the helpers every command, engine or game, reads
// them with. Each helper throws DriverError with a message that names the argument and what was
// wrong, and the driver turns that into the failure answer.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonFwd.h"

namespace engine {

class DriverError : public std::runtime_error {
  public:
    explicit DriverError(const std::string& what);
    // `members` (an object) are added to the failure answer beside "ok" and "error".
    DriverError(const std::string& what, const Json& members);
    // The members to add, or nullptr for none.
    const Json* Members() const { return members_.get(); }

  private:
    std::shared_ptr<const Json> members_;
};

// The words after the command name; a quoted word ("a b") keeps its spaces and \" stands for a
// quote inside it.
class DriverArgs {
  public:
    static DriverArgs Split(std::string_view text);

    std::size_t Count() const { return words_.size(); }
    const std::string& Word(std::size_t index) const { return words_.at(index); }
    // Words [from, to) joined by single spaces.
    std::string Join(std::size_t from, std::size_t to) const;
    std::string JoinAll() const { return Join(0, Count()); }
    // The raw text after the first `count` words, without the space that follows them.
    std::string_view After(std::size_t count) const;

    // Throws "usage: USAGE" unless there are `min` to `max` words.
    void ExpectCount(std::size_t min, std::size_t max, std::string_view usage) const;
    // Word `index` as a whole integer in min..max; `what` names it in the error.
    long long Integer(std::size_t index, std::string_view what, long long min, long long max) const;
    // Word `index` as a finite 32-bit number.
    float Number(std::size_t index, std::string_view what) const;
    // Word `index` as on (true) or off (false).
    bool OnOff(std::size_t index, std::string_view usage) const;
    // The JSON values written after the first `count` words.
    std::vector<Json> JsonValuesAfter(std::size_t count) const;

    static long long ParseInteger(std::string_view text, std::string_view what, long long min, long long max);

  private:
    std::vector<std::string> words_;
    std::string rest_;               // the raw text after the command name
    std::vector<std::size_t> ends_;  // where each word ends in `rest_`
};

}  // namespace engine
