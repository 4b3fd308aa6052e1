/*
 * Builds a PNG in memory and writes it out in one go. An image's pixels are copied row by row into
 * a raw buffer, deflated with zlib, and wrapped in the three chunks a plain picture needs: header,
 * data, end. The pixel helpers fill an RGBA buffer of four bytes a pixel, row after row from the
 * top, and writePng reads that same layout.
 */
#include "support/PngFile.h"

#include <zlib.h>

#include <fstream>

#include "engine/platform/FileUtils.h"

namespace testenv {
namespace {

// Most significant byte first, as PNG stores its integers: 258 becomes 00 00 01 02.
void be32(std::string& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xff));
}

// The length counts only `data`, while the checksum covers the four kind letters and the data
// together, so the two are taken from different strings.
void chunk(std::string& out, const char* kind, const std::string& data) {
  be32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(kind, 4) + data;
  out += body;
  be32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

}  // namespace

engine::Image flatImage(int width, int height, const engine::Color4B& color) {
  engine::Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  fillRect(&image, 0, 0, width, height, color);
  return image;
}

// Clips at the right and bottom edges only, so x and y must not be negative. On a 4 pixel wide
// image, x = 3 with w = 5 fills just column 3.
void fillRect(engine::Image* image, int x, int y, int w, int h, const engine::Color4B& color) {
  for (int row = y; row < y + h && row < image->height; ++row) {
    for (int col = x; col < x + w && col < image->width; ++col) {
      uint8_t* p = &image->rgba[(static_cast<size_t>(row) * static_cast<size_t>(image->width) + col) * 4];
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      p[3] = color.a;
    }
  }
}

bool writePng(const std::string& fullPath, const engine::Image& image) {
  std::string header;
  be32(header, static_cast<uint32_t>(image.width));
  be32(header, static_cast<uint32_t>(image.height));
  // The explicit length keeps the zero bytes, at which a plain C string would end.
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  std::string raw;
  raw.reserve(static_cast<size_t>(image.height) * (1 + static_cast<size_t>(image.width) * 4));
  for (int y = 0; y < image.height; ++y) {
    raw.push_back('\0');  // filter: none
    raw.append(reinterpret_cast<const char*>(&image.rgba[static_cast<size_t>(y) * image.width * 4]),
               static_cast<size_t>(image.width) * 4);
  }
  // `size` goes in as the worst-case capacity and comes back as the bytes really used, hence the
  // resize after compressing.
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  if (compress(reinterpret_cast<Bytef*>(&packed[0]), &size, reinterpret_cast<const Bytef*>(raw.data()),
               raw.size()) != Z_OK) {
    return false;
  }
  packed.resize(size);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", "");
  size_t slash = fullPath.rfind('/');
  if (slash != std::string::npos) engine::FileUtils::createDirectories(fullPath.substr(0, slash));
  std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
  out << png;
  return static_cast<bool>(out);
}

bool writeFlatPng(const std::string& fullPath, int width, int height, const engine::Color4B& color) {
  return writePng(fullPath, flatImage(width, height, color));
}

}  // namespace testenv
