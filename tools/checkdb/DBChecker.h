// Validates a configuration database file before it ships: every table and
// column the game reads is present with its type, every stored value has
// that type, ids that point into other tables resolve, item kinds agree with
// the bag catalogues they are used in, and the prompt
// numbers, configuration keys and guide rows the game uses exist. Used by
// the checkdb command and the content tests. Opens its own read-only
// connection; any thread.
#pragma once

#include <string>
#include <vector>

namespace Utils {

class DBChecker {
 public:
  // One line per problem ("table.column: what is wrong (where)"); empty when
  // the database is sound. A file that cannot be opened is one problem.
  static std::vector<std::string> checkFile(const std::string& path);

  // Scans the C++ sources under `sourceDir` for literal uses of the
  // configuration (prompt numbers passed to getSystemPromp, function numbers
  // passed to isFunctionOpen, keys passed to GameConfigDB and its
  // getIntValue) and reports each one the database at `path` cannot answer,
  // as "file:line: ...". Folders named tests, hidden folders and build trees
  // are skipped.
  static std::vector<std::string> checkSources(const std::string& path, const std::string& sourceDir);
};

}  // namespace Utils
