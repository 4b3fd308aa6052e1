/*
 * Goes from the explicit choice to the general search, trying each step only when the one before
 * found no existing file; the fontconfig step alone checks that the font holds the characters
 * wanted.
 */
#include "engine/renderer/sdl/FontLookup.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

const char* const kKnownFonts[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
};

// What fontconfig picks for Simplified Chinese, when it covers "登录".
std::string fromFontconfig() {
  std::string found;
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
  if (pattern) {
    // Both substitutions have to be applied to the pattern before FcFontMatch can match it
    // properly.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    if (match) {
      FcChar8* file = nullptr;
      FcCharSet* chars = nullptr;
      // FcFontMatch returns the closest font even when it lacks the language, so both characters
      // are looked up in its character set.
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
          FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch &&
          FcCharSetHasChar(chars, 0x767B) && FcCharSetHasChar(chars, 0x5F55)) {
        // The string belongs to match, so it is copied before the pattern is destroyed.
        found = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return found;
}

}  // namespace

std::string findChineseFont(std::string* source) {
  auto report = [source](const char* how, std::string path) {
    if (source) *source = how;
    return path;
  };
  if (const char* env = std::getenv("VELTO_FONT")) {
    // An empty value, a missing file or a folder falls through to the next step.
    if (*env && FileUtils::exists(env) && !FileUtils::isDirectory(env)) return report("VELTO_FONT", env);
  }
  for (const char* path : kKnownFonts) {
    if (FileUtils::exists(path)) return report("path", path);
  }
  std::string matched = fromFontconfig();
  if (!matched.empty()) return report("fontconfig", matched);
  return report("none", "");
}

}  // namespace engine
