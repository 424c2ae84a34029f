#pragma once

#include <string>

// The computers' screen lines: a term the table lacks shows as nothing on the screen rather
// than as its raw key.
std::string MiniGameText(const std::string& term);
