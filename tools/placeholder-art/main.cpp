// velto-placeholder-art: writes the placeholder pictures listed in a
// manifest, so the framework runs on shipped content before the real art
// exists. Each line of the manifest is "<path> <width> <height> [#rrggbb]"
// ('#' starts a comment line); each picture is a flat colour (derived from
// the path unless given) with a darker one-pixel border, and carries its own
// path as its PNG title. Files whose bytes would not change are left alone,
// so incremental builds stay quiet.
#include <zlib.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

void put32(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v >> 24));
  out.push_back(static_cast<char>(v >> 16));
  out.push_back(static_cast<char>(v >> 8));
  out.push_back(static_cast<char>(v));
}

void chunk(std::string& out, const char* type, const std::string& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  std::string body = std::string(type, 4) + data;
  out += body;
  put32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), body.size())));
}

bool encodePng(int w, int h, uint32_t rgb, const std::string& title, std::string* png) {
  uint8_t r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  std::string raw;
  raw.reserve(static_cast<size_t>(h) * (1 + 4 * w));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // filter: none
    for (int x = 0; x < w; ++x) {
      bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      raw.push_back(static_cast<char>(border ? r / 2 : r));
      raw.push_back(static_cast<char>(border ? g / 2 : g));
      raw.push_back(static_cast<char>(border ? b / 2 : b));
      raw.push_back(static_cast<char>(0xff));
    }
  }
  uLongf size = compressBound(raw.size());
  std::string packed(size, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
                raw.size(), 9) != Z_OK) {
    return false;
  }
  packed.resize(size);
  std::string header;
  put32(header, static_cast<uint32_t>(w));
  put32(header, static_cast<uint32_t>(h));
  header += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA
  png->assign("\x89PNG\r\n\x1a\n", 8);
  chunk(*png, "IHDR", header);
  chunk(*png, "tEXt", std::string("Title") + '\0' + title);
  chunk(*png, "IDAT", packed);
  chunk(*png, "IEND", "");
  return true;
}

uint32_t colourOf(const std::string& path) {
  uint32_t h = 2166136261u;
  for (unsigned char c : path) h = (h ^ c) * 16777619u;
  // Keep it mid-bright so the border shows.
  uint32_t r = 64 + (h & 0x7f), g = 64 + ((h >> 8) & 0x7f), b = 64 + ((h >> 16) & 0x7f);
  return (r << 16) | (g << 8) | b;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the placeholder pictures listed in a manifest"};
  std::string manifest, outDir;
  app.add_option("manifest", manifest, "manifest file")->required()->check(CLI::ExistingFile);
  app.add_option("out", outDir, "package folder the paths are relative to")->required();
  CLI11_PARSE(app, argc, argv);

  std::ifstream in(manifest);
  std::string line;
  int lineNo = 0, written = 0, failures = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    std::istringstream fields(line);
    std::string path, colour;
    int w = 0, h = 0;
    if (!(fields >> path) || path[0] == '#') continue;
    if (!(fields >> w >> h) || w <= 0 || h <= 0 || w > 4096 || h > 4096 ||
        path.find("..") != std::string::npos || path[0] == '/') {
      std::fprintf(stderr, "%s:%d: expected \"<relative path> <width> <height> [#rrggbb]\"\n",
                   manifest.c_str(), lineNo);
      ++failures;
      continue;
    }
    uint32_t rgb = colourOf(path);
    if (fields >> colour) {
      if (colour.size() != 7 || colour[0] != '#') {
        std::fprintf(stderr, "%s:%d: colour must be #rrggbb\n", manifest.c_str(), lineNo);
        ++failures;
        continue;
      }
      rgb = static_cast<uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
    }
    std::string png;
    if (!encodePng(w, h, rgb, path, &png)) {
      std::fprintf(stderr, "%s:%d: could not encode %s\n", manifest.c_str(), lineNo, path.c_str());
      ++failures;
      continue;
    }
    std::filesystem::path target = std::filesystem::path(outDir) / path;
    std::ifstream old(target, std::ios::binary);
    std::string existing((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (existing == png) continue;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out << png;
    if (!out) {
      std::fprintf(stderr, "cannot write %s\n", target.c_str());
      ++failures;
      continue;
    }
    ++written;
  }
  if (written > 0) std::printf("placeholder art: %d picture(s) written\n", written);
  return failures == 0 ? 0 : 1;
}
