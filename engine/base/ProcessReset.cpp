/*
 * Keeps one process-wide list of named reset functions, filled by Registrar objects, and works
 * through a sorted copy of it, either to run the resets or to describe them.
 */
#include "engine/base/ProcessReset.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

struct Entry {
  std::string name;
  ProcessReset::Stage stage;
  ProcessReset::ResetFn reset;
};

// Filled during static initialisation, from any translation unit: created
// on first use, never destroyed.
std::vector<Entry>& entries() {
  static auto* list = new std::vector<Entry>();
  return *list;
}

// Registration order across translation units is unspecified, so sorting makes the run repeatable.
// Entries equal in stage and name keep their registration order.
std::vector<Entry> ordered() {
  std::vector<Entry> list = entries();
  std::stable_sort(list.begin(), list.end(), [](const Entry& a, const Entry& b) {
    return std::tie(a.stage, a.name) < std::tie(b.stage, b.name);
  });
  return list;
}

}  // namespace

ProcessReset::Registrar::Registrar(const char* name, Stage stage, ResetFn reset) {
  entries().push_back(Entry{name, stage, reset});
}

void ProcessReset::resetAll() {
  for (const Entry& e : ordered()) e.reset();
}

std::vector<std::string> ProcessReset::registered() {
  std::vector<std::string> out;
  for (const Entry& e : ordered()) out.push_back(std::to_string(static_cast<int>(e.stage)) + ":" + e.name);
  return out;
}

}  // namespace engine
