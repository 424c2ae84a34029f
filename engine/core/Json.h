#pragma once
// The whole JSON library, for the files that parse, build or inspect JSON values.

#include <nlohmann/json.hpp>

#include "engine/core/JsonFwd.h"
