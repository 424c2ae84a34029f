#pragma once
// The pixels of the window's framebuffer as a PNG file.

#include <filesystem>
#include <string>

namespace engine::render {

// Reads the bound framebuffer (`width` x `height`) and writes it top row first. False with
// `error` filled in when the file cannot be written.
bool WriteFramebufferPng(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace engine::render
