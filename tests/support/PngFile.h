// Writes small PNG files for tests: a flat colour, or any pixels. Built by
// code with zlib, so no picture is committed and no image library is
// needed.
#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/renderer/RenderDevice.h"

namespace testenv {

// False when the file cannot be written (parent folders are created).
bool writePng(const std::string& fullPath, const engine::Image& image);
bool writeFlatPng(const std::string& fullPath, int width, int height, const engine::Color4B& color);
// A flat picture (tests fill parts of it with other colours).
engine::Image flatImage(int width, int height, const engine::Color4B& color);
void fillRect(engine::Image* image, int x, int y, int w, int h, const engine::Color4B& color);

}  // namespace testenv
