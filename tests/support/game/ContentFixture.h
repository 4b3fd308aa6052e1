// A reference content server on 127.0.0.1 (ephemeral port) serving a fresh
// content folder, with the client's update settings pointing at it (and a
// 1 s low-speed limit, so stalls end quickly), plus helpers that publish
// packages into the folder and seed the client's storage. Stops with the
// fixture.
#pragma once

#include <map>
#include <string>

#include "content/ContentServer.h"

class ContentFixture {
 public:
  using Files = std::map<std::string, std::string>;  // entry name -> bytes

  ContentFixture();

  vserver::ContentServer& server() { return server_; }
  // The content folder the server serves.
  const std::string& root() const { return root_; }
  // The client's storage root (ends in "/").
  std::string storage() const;
  // The package base URL the client is given ("http://.../velto/").
  std::string packageUrl() const;
  // The decoded request path of a version's package.
  static std::string packagePath(const std::string& version);

  // Writes a zip of `files` (names as given) as "<version>_velto.zip".
  void putPackage(const std::string& version, const Files& files);
  void setPartVersion(const std::string& version);
  void publish(const std::string& version, const Files& files);
  void setNotice(const std::string& text);

  // A zip archive of `files` in memory.
  static std::string zipOf(const Files& files);
  // The packaged configuration database with the text of one system prompt
  // changed, as bytes (the database a package may bring).
  static std::string databaseWithPrompt(int id, const std::string& text);
  // Files in the client's storage root.
  std::string readStored(const std::string& relative) const;
  bool isStored(const std::string& relative) const;
  void store(const std::string& relative, const std::string& bytes) const;

 private:
  std::string root_;
  vserver::ContentServer server_;
};
