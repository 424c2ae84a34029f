#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// A value that does not fit the field, record or argument it was read into; the message names
// what is wrong.
class FieldError : public std::runtime_error {
  public:
    explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
