// How the headless engine measures text, shared by Label and the UI text
// widgets so both agree: the TrueType advance (half the font
// size per ASCII character, the full size otherwise) and line breaking.
// Stateless; safe from any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// Advance of one character of TrueType text at `fontSize`.
inline float trueTypeAdvance(uint32_t codepoint, float fontSize) {
  return codepoint < 0x80 ? fontSize * 0.5f : fontSize;
}

// Line height of TrueType text at `fontSize`.
inline float trueTypeLineHeight(float fontSize) { return fontSize * 1.25f; }

struct TextLines {
  float widest = 0.f;  // the longest line's width
  int lines = 1;       // "\n" starts a line; so does wrapping
};

struct TextLine {
  std::vector<uint32_t> codepoints;  // without the line break
  float width = 0.f;
};

// Breaks `text` into lines: "\n" starts a line, and a line wraps before the
// character that would take it past `wrapWidth` (when above 0), never
// leaving a line empty. Always at least one line.
std::vector<TextLine> breakTextLines(const std::string& text, float wrapWidth,
                                     const std::function<float(uint32_t)>& advanceOf);
// The same into `lines`, reusing its lines and their capacity.
void breakTextLines(const std::string& text, float wrapWidth, const std::function<float(uint32_t)>& advanceOf,
                    std::vector<TextLine>* lines);
// The extent of breakTextLines().
TextLines layoutTextLines(const std::string& text, float wrapWidth,
                          const std::function<float(uint32_t)>& advanceOf);

}  // namespace engine
