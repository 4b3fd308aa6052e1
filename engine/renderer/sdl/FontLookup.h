// Finds a TrueType font that can draw Chinese, for text whose own font file
// is missing: $VELTO_FONT when it names a file, then the fonts Debian's
// fonts-wqy-microhei and fonts-noto-cjk install, then what fontconfig
// offers for Simplified Chinese. Called once by the desktop host and the
// render tests; safe from any thread.
#pragma once

#include <string>

namespace engine {

// Empty when nothing fits; `source` (optional) tells where the font came
// from ("VELTO_FONT", "path", "fontconfig").
std::string findChineseFont(std::string* source = nullptr);

}  // namespace engine
