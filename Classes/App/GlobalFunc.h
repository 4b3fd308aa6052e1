// Free helpers shared by every part of the game: the game version, the
// storage root, directory creation, icon paths with the placeholder picture,
// whitespace stripping and integer text. Stateless; main thread (the file
// search they consult is set up on the main thread).
#pragma once

#include <string>

class GlobalFunc {
 public:
  // Shown on the login screen and sent in every request envelope.
  static std::string getGameVersion();

  // External storage from the host when present, else the engine's writable
  // path.
  static std::string getStoragePath();

  // One directory, permission bits 0777 regardless of the process umask.
  // True when it was created or already exists as a directory.
  static bool createDirectory(const std::string& path);

  // Removes every space and tab, in place, and returns the text. The
  // position argument is kept for callers; it is always 0.
  static std::string& trimString(std::string& text, int pos);

  // Picture used wherever a data-built picture path does not exist.
  static constexpr const char* kPlaceholderIcon = "GUI/image.png";

  // `format` holds exactly one conversion (%s, resp. %d/%i with optional
  // flags and width). The formatted path when the file search finds it,
  // otherwise the placeholder; a format with the wrong conversions is logged
  // and also gives the placeholder.
  static std::string getFormatIconPath_String(const std::string& format, const std::string& text);
  static std::string getFormatIconPath_Int(const std::string& format, int number);
  // The same check on a ready path.
  static std::string getAutoIconPath(const std::string& path);

  static std::string to_string_platform(int value);
};
