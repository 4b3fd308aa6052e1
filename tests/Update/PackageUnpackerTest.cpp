// Unpacking packages into the storage root: a sound package lands whole;
// every hostile or broken package is refused with the previous content,
// and everything outside the storage root, exactly as it was.
#include "Update/PackageUnpacker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "PackageWriter.h"
#include "engine/base/Console.h"
#include "support/TestEnv.h"

namespace {

namespace fs = std::filesystem;
using testenv::readFile;
using testenv::writeFile;

// <dir>/storage/ is the storage root holding earlier content; <dir>/x is a
// sentinel just outside it.
struct Storage {
  // Members are initialised in the order they are declared, and the three paths below are built
  // from dir, so dir has to stay first. The parts are joined without a separator, which means dir
  // must end in a slash.
  std::string dir = testenv::makeTempSubdir("unpack");
  std::string root = dir + "storage/";
  std::string sentinel = dir + "x";
  std::string zip = dir + "package.zip";
  // Seeds one file inside the root and one outside it. expectUntouched() later compares both with
  // these exact contents.
  Storage() {
    writeFile(root + "velto/existing.txt", "old");
    writeFile(sentinel, "sentinel");
  }
  // The package must already be written and closed at zip. Tests that are not about the caps leave
  // limits at its defaults.
  PackageUnpacker::Outcome unpack(const PackageLimits& limits = PackageLimits()) {
    return PackageUnpacker::unpack(zip, root, limits, nullptr);
  }
  // Meant for refused packages that contain velto/good.txt: if entries were moved into place
  // before the whole package had been accepted, that file would show it. The staging folder must
  // be gone too, so a refusal leaves no half-unpacked files behind. The what text names the table
  // case in a failure message.
  void expectUntouched(const std::string& what) {
    EXPECT_EQ(readFile(sentinel), "sentinel") << what;
    EXPECT_EQ(readFile(root + "velto/existing.txt"), "old") << what;
    EXPECT_FALSE(fs::exists(root + "velto/good.txt")) << what << ": nothing of a refused package lands";
    EXPECT_FALSE(fs::exists(root + PackageUnpacker::kStagingFolder)) << what;
  }
};

TEST(PackageUnpacker, UnpacksFilesAndFoldersAndReplacesEarlierFiles) {
  Storage s;
  {
    // The inner block ends the writer's life before unpack() opens the same file.
    PackageWriter w(s.zip);
    w.addFolder("velto/");
    w.addFolder("velto/empty/");
    w.addFile("velto/existing.txt", "new");
    // The length is given because the bytes include a NUL: built from the literal alone, the
    // string would stop after 4 bytes instead of 6. Reading it back whole shows that content is
    // treated as binary.
    w.addFile("velto/GUI/deep/icon.png", std::string("\x89PNG\0\1", 6));
    // Stored rather than compressed, so this package covers both ways of holding data. It is also
    // the entry behind the replacedConfigDatabase check below.
    w.addFile("velto/common/velto", "database bytes", PackageWriter::Compression::Store);
    ASSERT_TRUE(w.close());
  }
  PackageUnpacker::Outcome out = s.unpack();
  EXPECT_EQ(out.result, PackageUnpacker::Result::Ok);
  // Five entries went in, but the two folders are not counted as written files.
  EXPECT_EQ(out.filesWritten, 3u);
  EXPECT_TRUE(out.replacedConfigDatabase);
  EXPECT_EQ(readFile(s.root + "velto/existing.txt"), "new");
  EXPECT_EQ(readFile(s.root + "velto/GUI/deep/icon.png"), std::string("\x89PNG\0\1", 6));
  EXPECT_EQ(readFile(s.root + "velto/common/velto"), "database bytes");
  EXPECT_TRUE(fs::is_directory(s.root + "velto/empty"));
  EXPECT_FALSE(fs::exists(s.root + PackageUnpacker::kStagingFolder));
}

TEST(PackageUnpacker, RefusesHostileEntriesAndLeavesEverythingAsItWas) {
  // The writer callback also receives the Storage, because the absolute-name and symlink cases
  // need the real path of the sentinel.
  struct Case {
    std::string what;
    std::function<void(PackageWriter&, const Storage&)> write;
    const char* reason;  // in the log line
  };
  // Several names are chosen to hit the sentinel if they were followed. The root is
  // <dir>/storage/, so "../x" leads to <dir>/x, and "velto/../../x" goes down one level and up two
  // to the same place. The long name is 6 bytes of "velto/" plus 594 letters, which gives the 600
  // in the expected log line.
  const std::vector<Case> cases = {
      {"../x", [](PackageWriter& w, const Storage&) { w.addFile("../x", "pwned"); }, "\"..\" component"},
      {"velto/../../x", [](PackageWriter& w, const Storage&) { w.addFile("velto/../../x", "pwned"); },
       "\"..\" component"},
      {"absolute name", [](PackageWriter& w, const Storage& s) { w.addFile(s.sentinel, "pwned"); },
       "absolute name"},
      {"..\\x", [](PackageWriter& w, const Storage&) { w.addFile("..\\x", "pwned"); }, "backslash"},
      {"C:\\x", [](PackageWriter& w, const Storage&) { w.addFile("C:\\x", "pwned"); }, "drive letter"},
      {"600-byte name",
       [](PackageWriter& w, const Storage&) { w.addFile("velto/" + std::string(594, 'n'), "x"); },
       "600 bytes of name"},
      {"symlink",
       [](PackageWriter& w, const Storage& s) {
         // The link comes first and the file reuses its name, so the order of these two entries is
         // what makes the case.
         w.addSymlink("velto/link", s.sentinel);
         w.addFile("velto/link", "pwned");  // would write through the link
       },
       "symbolic link"},
      {"outside velto/", [](PackageWriter& w, const Storage&) { w.addFile("UserDefault.json", "{}"); },
       "outside velto/"},
      {"empty component", [](PackageWriter& w, const Storage&) { w.addFile("velto//x", "pwned"); },
       "empty path component"},
  };
  for (const Case& c : cases) {
    Storage s;
    engine::LogCapture capture;
    {
      PackageWriter w(s.zip);
      // With a good entry in front, the refusal comes when there is already something that could
      // have landed, which gives expectUntouched() something to detect.
      w.addFile("velto/good.txt", "good");  // a sound entry before the hostile one
      c.write(w, s);
      ASSERT_TRUE(w.close()) << c.what;
    }
    EXPECT_EQ(s.unpack().result, PackageUnpacker::Result::Failed) << c.what;
    EXPECT_TRUE(capture.contains("refused entry")) << c.what;
    // The reason is checked as well as the result, so a case cannot pass because some other rule
    // happened to refuse it.
    EXPECT_TRUE(capture.contains(c.reason)) << c.what;
    s.expectUntouched(c.what);
  }
}

// A stored entry whose data no longer matches its CRC: one byte flipped.
std::string withFlippedByte(const std::string& zip, const std::string& content) {
  // Works on a copy and finds the content by searching the raw archive, which is why the entry
  // must be stored uncompressed. XOR with 0x20 switches the case of a letter: for "stored text"
  // the s (0x73) becomes S (0x53). The length stays the same, so sizes and offsets still agree and
  // just the checksum fails. If the content is not found, the test is marked failed and the bytes
  // come back unchanged.
  std::string bytes = zip;
  size_t at = bytes.find(content);
  EXPECT_NE(at, std::string::npos);
  if (at != std::string::npos) bytes[at] ^= 0x20;
  return bytes;
}

TEST(PackageUnpacker, RefusesBrokenAndOversizedPackagesWithoutPartialFiles) {
  PackageLimits small;
  // 1 << 20 is 1048576, the number quoted in the expected log lines. The cases that are not about
  // the entry count stay within the 4 entries allowed.
  small.maxUnpackedBytes = 1 << 20;
  small.maxEntries = 4;
  struct Case {
    std::string what;
    std::function<void(Storage&)> write;
    PackageUnpacker::Result expected;
    const char* reason;  // in the log line
  };
  const std::vector<Case> cases = {
      {"CRC error",
       [](Storage& s) {
         {
           // The writer has to be finished before the archive is read back and changed below.
           PackageWriter w(s.zip);
           w.addFile("velto/good.txt", "a stored text whose bytes will change",
                     PackageWriter::Compression::Store);
           // A failed ASSERT inside a lambda returns from the lambda alone, so the loop below
           // still goes on to unpack and check the case.
           ASSERT_TRUE(w.close());
         }
         writeFile(s.zip, withFlippedByte(readFile(s.zip), "stored text"));
       },
       PackageUnpacker::Result::Failed, "error code is -105"},
      {"bomb entry beyond the cap",
       [](Storage& s) {
         PackageWriter w(s.zip);
         // 8 << 20 is 8388608 bytes, eight times the cap, in a single entry. The small packed size
         // means the limit has to apply to what comes out, not to the size of the zip.
         w.addFile("velto/good.txt", std::string(8 << 20, '\0'));  // 8 MiB of zeros, a few KiB packed
         ASSERT_TRUE(w.close());
       },
       PackageUnpacker::Result::Failed, "unpacks to more than 1048576 bytes; refused at velto/good.txt"},
      {"entries together beyond the cap",
       [](Storage& s) {
         PackageWriter w(s.zip);
         // Each file is 614400 bytes and fits under the cap alone. Together they make 1228800, so
         // the refusal depends on a running total and names the second file.
         w.addFile("velto/a.bin", std::string(600 << 10, 'a'));
         w.addFile("velto/good.txt", std::string(600 << 10, 'b'));
         ASSERT_TRUE(w.close());
       },
       PackageUnpacker::Result::Failed, "unpacks to more than 1048576 bytes; refused at velto/good.txt"},
      {"more entries than allowed",
       [](Storage& s) {
         PackageWriter w(s.zip);
         for (int i = 0; i < 5; ++i) w.addFile("velto/f" + std::to_string(i), "x");
         ASSERT_TRUE(w.close());
       },
       PackageUnpacker::Result::Failed, "has 5 entries, more than the 4 allowed"},
      {"not a zip", [](Storage& s) { writeFile(s.zip, "<html>404 Not Found</html>"); },
       PackageUnpacker::Result::CannotOpen, "can not open downloaded zip file"},
      {"missing file", [](Storage&) {}, PackageUnpacker::Result::CannotOpen,
       "can not open downloaded zip file"},
  };
  for (const Case& c : cases) {
    Storage s;
    engine::LogCapture capture;
    c.write(s);
    EXPECT_EQ(s.unpack(small).result, c.expected) << c.what;
    EXPECT_TRUE(capture.contains(c.reason)) << c.what;
    s.expectUntouched(c.what);
    // Just one case writes a.bin. There it is the entry that fitted before the total went over,
    // and it must not land either.
    EXPECT_FALSE(fs::exists(s.root + "velto/a.bin")) << c.what;
  }
}

TEST(PackageUnpacker, RefusesAPackageThatWouldPutAFileWhereAFolderIs) {
  Storage s;
  // Writing this file creates velto/GUI as a folder in the root, which the package's file of the
  // same name then collides with.
  writeFile(s.root + "velto/GUI/icon.png", "old icon");
  {
    PackageWriter w(s.zip);
    // The clash is with existing content rather than inside the package, so this entry shows that
    // the conflict is found before anything is moved into place.
    w.addFile("velto/good.txt", "good");
    w.addFile("velto/GUI", "a file where the folder is");
    ASSERT_TRUE(w.close());
  }
  engine::LogCapture capture;
  EXPECT_EQ(s.unpack().result, PackageUnpacker::Result::Failed);
  EXPECT_TRUE(capture.contains("in the way"));
  s.expectUntouched("file over folder");
  // The folder must survive with its contents, not be cleared to make room for the file.
  EXPECT_EQ(readFile(s.root + "velto/GUI/icon.png"), "old icon");
}

}  // namespace
