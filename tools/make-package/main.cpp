// velto-make-package: builds a resource package from a folder of content
// (laid out like content/velto: layouts, pictures, sounds, common/velto),
// either into one archive (--out) or straight into a content server folder
// as a new version (--publish ROOT --version V).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "App/CommandLine.h"
#include "PackageWriter.h"

int main(int argc, char** argv) {
  CLI::App app{"velto-make-package: builds a resource package from a folder of content",
               "velto-make-package"};
  std::string folder;
  std::string out;
  std::string publishRoot;
  std::string version;
  app.add_option("folder", folder, "the content, as it goes below velto/")
      ->required()
      ->check(CLI::ExistingDirectory);
  auto* outOption = app.add_option("--out", out, "write the package to this file");
  auto* publishOption = app.add_option("--publish", publishRoot, "content server folder to publish into");
  auto* versionOption = app.add_option("--version", version, "the version text, exactly (with --publish)");
  outOption->excludes(publishOption);
  publishOption->needs(versionOption);
  if (int status = cmdline::parse(app, argc, argv); status != cmdline::kContinue) return status;
  if (out.empty() && publishRoot.empty()) {
    return cmdline::usageError(app, "give --out FILE or --publish ROOT --version V");
  }

  std::string error;
  if (!out.empty()) {
    if (!buildPackage(folder, out, &error)) {
      std::fprintf(stderr, "velto-make-package: %s\n", error.c_str());
      return 1;
    }
    std::printf("velto-make-package: wrote %s\n", out.c_str());
    return 0;
  }
  if (!publishPackage(folder, publishRoot, version, &error)) {
    std::fprintf(stderr, "velto-make-package: %s\n", error.c_str());
    return 1;
  }
  std::printf("velto-make-package: published version %s in %s/velto/\n", version.c_str(),
              publishRoot.c_str());
  return 0;
}
