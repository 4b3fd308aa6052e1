// velto-placeholder-art: writes the placeholder pictures listed in a
// manifest, so the framework runs on shipped content before the real art
// exists. Each line of the manifest is "<path> <width> <height> [#rrggbb]"
// ('#' starts a comment line); each picture is a flat colour (derived from
// the path unless given) with a darker one-pixel border, and carries its own
// path as its PNG title. Files whose bytes would not change are left alone,
// so incremental builds stay quiet.
//
// With --db, every picture the configuration names for portraits and icons
// (hero art as "hero/%s", equipment art as "item/%s", item art as "item/%s"
// or "hero/%s" for hero fragments) gets a placeholder too, unless real art
// for it exists under --keep (the content folder that is copied as is).
//
// With --sounds, every sound listed there (one path a line), and with --db
// every hero sound the configuration names ("sound/%s"), gets a short silent
// MP3 file, again unless the real one exists under --keep.
#include <sqlite3.h>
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

#include "App/CommandLine.h"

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

// 0.65 s of silence: 25 MPEG-1 Layer III frames, 128 kbit/s, 44.1 kHz,
// mono, each 417 bytes. All-zero side information decodes to silence.
std::string silentMp3() {
  std::string frame(417, '\0');
  frame[0] = static_cast<char>(0xff);
  frame[1] = static_cast<char>(0xfb);  // MPEG-1, Layer III, no CRC
  frame[2] = static_cast<char>(0x90);  // 128 kbit/s, 44.1 kHz, no padding
  frame[3] = static_cast<char>(0xc4);  // mono, original
  std::string out;
  for (int i = 0; i < 25; ++i) out += frame;
  return out;
}

// 0 unchanged, 1 written, -1 failed.
int writeIfChanged(const std::filesystem::path& target, const std::string& bytes) {
  std::ifstream old(target, std::ios::binary);
  std::string existing((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
  if (old && existing == bytes) return 0;
  std::error_code ec;
  std::filesystem::create_directories(target.parent_path(), ec);
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", target.c_str());
    return -1;
  }
  return 1;
}

bool plainRelativePath(const std::string& path) {
  return !path.empty() && path[0] != '/' && path.find("..") == std::string::npos &&
         path.find('\\') == std::string::npos;
}

struct Picture {
  std::string path;
  int width, height;
  uint32_t rgb;
};

// 0 unchanged, 1 written, -1 failed.
int writePicture(const std::string& outDir, const Picture& p) {
  std::string png;
  if (!encodePng(p.width, p.height, p.rgb, p.path, &png)) {
    std::fprintf(stderr, "could not encode %s\n", p.path.c_str());
    return -1;
  }
  return writeIfChanged(std::filesystem::path(outDir) / p.path, png);
}

// The hero sounds named by the configuration database, as "sound/<name>".
bool soundsFromDatabase(const std::string& file, std::vector<std::string>* out) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    sqlite3_close(db);
    return false;
  }
  const char* sql =
      "select normal_attack_sound from hero_sound union select skill_big_sound from hero_sound "
      "union select skill_1_sound from hero_sound union select skill_2_sound from hero_sound "
      "union select death_sound from hero_sound";
  sqlite3_stmt* stmt = nullptr;
  bool ok = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "%s: %s\n", file.c_str(), sqlite3_errmsg(db));
  while (ok && sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    std::string name = text ? reinterpret_cast<const char*>(text) : "";
    if (!name.empty() && plainRelativePath(name)) out->push_back("sound/" + name);
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return ok;
}

// The portrait, icon and battle pictures named by the configuration database.
bool picturesFromDatabase(const std::string& file, std::vector<Picture>* out) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "cannot open %s\n", file.c_str());
    sqlite3_close(db);
    return false;
  }
  // Battle backgrounds and map pages are full-screen; check point icons small.
  const char* backgrounds[] = {
      "select check_art_1 from check_point_art union select check_art_2 from check_point_art "
      "union select check_art_3 from check_point_art union select map_art from check_point_art "
      "union select battle_map from pve_battle_map",
  };
  for (const char* sql : backgrounds) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), sqlite3_errmsg(db));
      sqlite3_close(db);
      return false;
    }
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      std::string name = text ? reinterpret_cast<const char*>(text) : "";
      if (!plainRelativePath(name)) continue;
      std::string path = "battle/" + name + ".pvr.ccz";
      out->push_back({path, 1024, 615, colourOf(path)});
    }
    sqlite3_finalize(stmt);
  }
  const char* queries[][2] = {
      {"select distinct 'battle/' || art from check_point_art where art <> ''", "80"},
      {"select distinct 'hero/' || art from hero where art <> ''", "100"},
      {"select distinct 'hero/' || hero_card from hero where hero_card <> ''", "200"},
      {"select distinct 'hero/' || big_head_art from guide_talk where big_head_art <> ''", "200"},
      {"select distinct 'item/' || art from equipment where art <> ''", "90"},
      {"select distinct case when type = 4 then 'hero/' else 'item/' end || art from item where art <> ''",
       "90"},
  };
  bool ok = true;
  for (const auto& q : queries) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, q[0], -1, &stmt, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "%s: %s\n", file.c_str(), sqlite3_errmsg(db));
      ok = false;
      continue;
    }
    int size = std::atoi(q[1]);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(stmt, 0);
      std::string path = text ? reinterpret_cast<const char*>(text) : "";
      // Names come from content: only plain relative file names.
      if (path.find("..") != std::string::npos || path.find('\\') != std::string::npos) continue;
      out->push_back({path, size, size, colourOf(path)});
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the placeholder pictures listed in a manifest", "velto-placeholder-art"};
  std::string manifest, outDir, database, keepDir;
  app.add_option("manifest", manifest, "manifest file")->required()->check(CLI::ExistingFile);
  app.add_option("out", outDir, "package folder the paths are relative to")->required();
  app.add_option("--db", database, "configuration database naming portraits and icons");
  app.add_option("--keep", keepDir, "folder of real art: pictures found there are not generated");
  std::string soundList;
  app.add_option("--sounds", soundList, "list of sound files to write as silence")->check(CLI::ExistingFile);
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;

  std::vector<Picture> pictures;
  int failures = 0;
  std::ifstream in(manifest);
  std::string line;
  int lineNo = 0;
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
      if (colour.size() != 7 || colour[0] != '#' ||
          colour.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        std::fprintf(stderr, "%s:%d: colour must be #rrggbb\n", manifest.c_str(), lineNo);
        ++failures;
        continue;
      }
      rgb = static_cast<uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
    }
    pictures.push_back({path, w, h, rgb});
  }
  if (!database.empty() && !picturesFromDatabase(database, &pictures)) ++failures;

  int written = 0;
  for (const auto& p : pictures) {
    if (!keepDir.empty() && std::filesystem::exists(std::filesystem::path(keepDir) / p.path)) continue;
    int rc = writePicture(outDir, p);
    if (rc < 0) ++failures;
    if (rc > 0) ++written;
  }
  std::vector<std::string> sounds;
  if (!soundList.empty()) {
    std::ifstream list(soundList);
    std::string entry;
    while (std::getline(list, entry)) {
      std::istringstream fields(entry);
      std::string path;
      if (!(fields >> path) || path[0] == '#') continue;
      if (!plainRelativePath(path)) {
        std::fprintf(stderr, "%s: not a relative path: %s\n", soundList.c_str(), path.c_str());
        ++failures;
        continue;
      }
      sounds.push_back(path);
    }
  }
  if (!database.empty() && !soundsFromDatabase(database, &sounds)) ++failures;
  const std::string silence = silentMp3();
  for (const auto& path : sounds) {
    if (!keepDir.empty() && std::filesystem::exists(std::filesystem::path(keepDir) / path)) continue;
    int rc = writeIfChanged(std::filesystem::path(outDir) / path, silence);
    if (rc < 0) ++failures;
    if (rc > 0) ++written;
  }
  if (written > 0) std::printf("placeholder art: %d file(s) written\n", written);
  return failures == 0 ? 0 : 1;
}
