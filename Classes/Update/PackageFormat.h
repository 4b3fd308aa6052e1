// What a resource package is: a zip archive named "<version>_velto.zip"
// whose entries are paths below the storage root, all inside the folder
// "velto/" (the first search path), so a package can add or replace layouts,
// pictures, sounds and the configuration database ("velto/common/velto").
// Shared by the updater (which refuses any other entry) and the package
// builder (which writes only such entries). Stateless; any thread.
#pragma once

#include <cstddef>
#include <string>

namespace PackageFormat {

// Every entry lies below this folder of the storage root.
constexpr const char* kRootFolder = "velto";
// Entry names of this many bytes or more are refused (never cut short).
constexpr size_t kMaxNameBytes = 512;
constexpr const char* kPackageSuffix = "_velto.zip";
constexpr const char* kPartVersionFile = "part_version.txt";
// The reference content server's port when nothing else is configured.
constexpr int kDefaultContentPort = 43258;
// The configuration database inside a package.
constexpr const char* kConfigDatabaseEntry = "velto/common/velto";

// Empty when `name` may be unpacked below the storage root; otherwise why
// not (absolute, a drive letter, a backslash, a "." or ".." component, an
// empty component, a control character, too long, outside "velto/"). A
// name ending in "/" is a directory.
std::string checkEntryName(const std::string& name);

// "<version>_velto.zip": the version exactly as the version file gave it.
std::string packageFileName(const std::string& version);

}  // namespace PackageFormat
