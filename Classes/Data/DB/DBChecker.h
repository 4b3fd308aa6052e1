// Validates a configuration database file before it ships: every table and
// column the game reads is present with its type, every stored value has
// that type, ids that point into other tables resolve, and the prompt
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
};

}  // namespace Utils
