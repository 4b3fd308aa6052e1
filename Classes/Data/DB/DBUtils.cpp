#include "Data/DB/DBUtils.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "App/Log.h"
#include "Data/DB/ConfigNumber.h"
#include "engine/base/ProcessReset.h"
#include "engine/platform/FileUtils.h"

namespace Utils {
namespace {

// Name of the database in the package and below "<root>/velto".
constexpr const char* kAssetName = "common/velto";
// The packaged content folder below the resource root; used when no search
// path is set (tools, servers, tests that run without the application shell).
constexpr const char* kPackagedAssetName = "velto/common/velto";
constexpr int kOpenAttempts = 20;
// Bound queries come in a handful of distinct texts (the formatted lookups
// and the views' fixed queries); the cache is emptied should it ever fill.
constexpr size_t kMaxCachedStatements = 256;

DBUtils* g_instance = nullptr;
std::string g_storageRoot;  // empty: the engine's writable path
std::string g_pinnedPath;   // set by openDatabase: load this file instead of the working copy
// Instances made so far; each takes the next number as its generation.
std::atomic<uint64_t> g_generations{0};

bool isIdentifier(const char* name) {
  if (name == nullptr || *name == '\0') return false;
  for (const char* p = name; *p; ++p) {
    char c = *p;
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

bool createDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  return engine::FileUtils::isDirectory(path);
}

bool canOpenForReading(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::fclose(f);
  return true;
}

// Only reading statements pass: the configuration never changes at run time,
// and a statement text that slipped through cannot attach files, alter the
// schema or write rows.
int readOnlyAuthorizer(void*, int action, const char*, const char*, const char*, const char*) {
  switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_FUNCTION:
    case SQLITE_RECURSIVE:
      return SQLITE_OK;
    default:
      return SQLITE_DENY;
  }
}

// The packaged asset (never the working copy, which the search paths may
// find first); empty when there is none.
std::string packagedAsset(const std::string& dbPath) {
  auto* files = engine::FileUtils::getInstance();
  std::string asset = files->fullPathForFilename(kAssetName);
  if (asset.empty() || asset == dbPath) asset = files->fullPathForFilename(kPackagedAssetName);
  if (asset == dbPath) asset.clear();
  return asset;
}

// The build stamps the database: application_id names it as the game's
// configuration, user_version is a digest of its content. A working copy
// carries the stamp of what it was copied from, and "<copy>.stamp" records
// the package's stamp at the time of the copy.
constexpr uint32_t kApplicationId = 0x56454C54;  // "VELT"

struct Stamp {
  uint32_t applicationId = 0;
  uint32_t contentVersion = 0;
  // Whether the file is as long as its header says (page size times the
  // header's page count, when that count is current): a cut file is not.
  bool wholeFile = false;
  // Size and modification time: which version of the file this is.
  std::string version;
  bool operator==(const Stamp& o) const {
    return applicationId == o.applicationId && contentVersion == o.contentVersion;
  }
  bool operator!=(const Stamp& o) const { return !(*this == o); }
  std::string text() const { return std::to_string(applicationId) + ":" + std::to_string(contentVersion); }
};

uint32_t bigEndian(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// The stamp in a database file's header; zeros when it is no database.
Stamp readStamp(const std::string& path) {
  Stamp stamp;
  unsigned char header[100];
  FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "rb");
  if (f == nullptr) return stamp;
  size_t n = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (n < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0) return stamp;
  stamp.contentVersion = bigEndian(header + 60);  // PRAGMA user_version
  stamp.applicationId = bigEndian(header + 68);   // PRAGMA application_id
  const uint32_t pageSizeField = (uint32_t{header[16]} << 8) | header[17];
  const uint64_t pageSize = pageSizeField == 1 ? 65536 : pageSizeField;
  const uint32_t pages = bigEndian(header + 28);
  const bool pagesCurrent = bigEndian(header + 24) == bigEndian(header + 92);  // change counter
  struct stat st {};
  const bool stated = ::stat(path.c_str(), &st) == 0;
  stamp.wholeFile =
      pagesCurrent && pages > 0 && stated && static_cast<uint64_t>(st.st_size) == pageSize * pages;
  if (stated) {
    stamp.version = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                    std::to_string(st.st_mtim.tv_nsec);
  }
  return stamp;
}

// "<copy>.stamp": the first line is the stamp of the package the copy was
// made from; a second line "verified <version>" names the version of the
// copy that last passed the full check.
std::string stampFile(const std::string& dbPath) { return dbPath + ".stamp"; }

std::string stampFileLine(const std::string& dbPath, size_t index) {
  auto text = engine::FileUtils::readFile(stampFile(dbPath));
  if (!text) return std::string();
  size_t start = 0;
  for (size_t i = 0; i < index; ++i) {
    start = text->find('\n', start);
    if (start == std::string::npos) return std::string();
    ++start;
  }
  const size_t end = text->find('\n', start);
  return text->substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Records that the copy as it is now passed the full check.
void recordVerified(const std::string& dbPath) {
  const std::string base = stampFileLine(dbPath, 0);
  const Stamp stamp = readStamp(dbPath);
  std::ofstream(stampFile(dbPath), std::ios::binary | std::ios::trunc)
      << (base.empty() ? stamp.text() : base) << "\nverified " << stamp.version << "\n";
}

// Whether the working copy may be used with the package `packaged`: it is
// the game's configuration, and either the package's own content or content
// installed over a copy of this very package (a resource update). A copy
// made from another package (the application was updated since) or a file
// that is not ours is replaced.
bool isCurrentWorkingCopy(const std::string& dbPath, const Stamp& packaged, std::string* why) {
  const Stamp copy = readStamp(dbPath);
  if (copy.applicationId != kApplicationId) {
    *why = "not the game's configuration";
    return false;
  }
  if (copy == packaged) return true;
  if (stampFileLine(dbPath, 0) == packaged.text()) return true;
  *why = "content " + std::to_string(copy.contentVersion) + " from another package than this one (" +
         std::to_string(packaged.contentVersion) + ")";
  return false;
}

// Copies the package asset to `dbPath` (through a temporary file, so that an
// interrupted copy never leaves a half-written working copy behind).
void copyAsset(const std::string& dbPath) {
  std::string asset = packagedAsset(dbPath);
  Log::autoLog("asset velto path:%s", asset.c_str());
  std::optional<std::string> bytes;
  if (!asset.empty()) bytes = engine::FileUtils::readFile(asset);
  if (!bytes) {
    Log::autoLog("create db failed!");
    return;
  }
  std::string tmp = dbPath + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (out) out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    if (!out || !out.flush()) {
      out.close();
      std::remove(tmp.c_str());
      Log::autoLog("create db failed!");
      return;
    }
  }
  if (std::rename(tmp.c_str(), dbPath.c_str()) != 0) {
    std::remove(tmp.c_str());
    Log::autoLog("create db failed!");
    return;
  }
  Log::autoLog("create db success! size:%lu", static_cast<unsigned long>(bytes->size()));
  std::ofstream(stampFile(dbPath), std::ios::binary | std::ios::trunc) << readStamp(dbPath).text();
}

// How much a load checks the copy it made. The structure check reads every
// page again; a file carrying the package's own stamp, whole, is the
// package's content, which the build checked, so its stamp stands for it.
enum class Check { Full, Stamp };

// Reads `path` into a fresh private in-memory database. Null when the file
// cannot be opened or is not a sound SQLite database with at least one table.
sqlite3* loadIntoMemory(const std::string& path, bool* damaged, Check check = Check::Full) {
  *damaged = false;
  sqlite3* disk = nullptr;
  int rc = SQLITE_ERROR;
  for (int attempt = 0; attempt < kOpenAttempts; ++attempt) {
    rc = sqlite3_open_v2(path.c_str(), &disk, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) break;
    sqlite3_close(disk);
    disk = nullptr;
  }
  if (rc != SQLITE_OK) {
    Log::autoLog("open db failed after %d attempts: %s", kOpenAttempts, path.c_str());
    return nullptr;
  }
  sqlite3* mem = nullptr;
  // DBUtils serialises its queries itself, so the connection needs no mutex of its own.
  if (sqlite3_open_v2(
          ":memory:", &mem,
          SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_PRIVATECACHE | SQLITE_OPEN_NOMUTEX,
          nullptr) != SQLITE_OK) {
    Log::autoLog("open memory db failed: %s", sqlite3_errmsg(mem));
    sqlite3_close(mem);
    sqlite3_close(disk);
    return nullptr;
  }
  sqlite3_backup* backup = sqlite3_backup_init(mem, "main", disk, "main");
  if (backup == nullptr) {
    Log::autoLog("db backup failed: %s", sqlite3_errmsg(mem));
    sqlite3_close(mem);
    sqlite3_close(disk);
    return nullptr;
  }
  int step = sqlite3_backup_step(backup, -1);
  sqlite3_backup_finish(backup);
  sqlite3_close(disk);
  if (step != SQLITE_DONE) {
    Log::autoLog("db backup failed (%s): %s", sqlite3_errstr(step), path.c_str());
    sqlite3_close(mem);
    *damaged = true;
    return nullptr;
  }
  // A truncated or overwritten file may still copy page by page; check the
  // copy's structure and that it holds tables at all (an empty file opens as
  // an empty database).
  bool sound = check == Check::Stamp;
  sqlite3_stmt* stmt = nullptr;
  if (check == Check::Full &&
      sqlite3_prepare_v2(mem, "PRAGMA quick_check(1)", -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    sound = text != nullptr && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
  }
  sqlite3_finalize(stmt);
  if (sound) {
    sound = false;
    if (sqlite3_prepare_v2(mem, "select count(*) from sqlite_master where type = 'table'", -1, &stmt,
                           nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
      sound = sqlite3_column_int(stmt, 0) > 0;
    }
    sqlite3_finalize(stmt);
  }
  if (!sound) {
    Log::autoLog("db is damaged or empty: %s", path.c_str());
    sqlite3_close(mem);
    *damaged = true;
    return nullptr;
  }
  sqlite3_db_config(mem, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(mem, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(mem, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
  sqlite3_limit(mem, SQLITE_LIMIT_ATTACHED, 0);
  sqlite3_set_authorizer(mem, readOnlyAuthorizer, nullptr);
  return mem;
}

}  // namespace

void DBUtils::setStoragePath(const std::string& root) { g_storageRoot = root; }

std::string DBUtils::getStoragePath() {
  if (!g_storageRoot.empty()) return g_storageRoot;
  return engine::FileUtils::getInstance()->getWritablePath();
}

DBUtils* DBUtils::getInstance() {
  if (g_instance != nullptr) return g_instance;
  auto* instance = new DBUtils();
  bool loaded = g_pinnedPath.empty() ? instance->load() : instance->loadFile(g_pinnedPath);
  if (!loaded) {
    delete instance;
    return nullptr;
  }
  g_instance = instance;
  return g_instance;
}

bool DBUtils::openDatabase(const std::string& path) {
  destroyInstance();
  g_pinnedPath = path;
  auto* instance = new DBUtils();
  if (!instance->loadFile(path)) {
    delete instance;
    return false;
  }
  g_instance = instance;
  return true;
}

void DBUtils::destroyInstance() {
  delete g_instance;
  g_instance = nullptr;
  g_pinnedPath.clear();
}

DBUtils::DBUtils() : generation_(g_generations.fetch_add(1) + 1) {}

DBUtils::~DBUtils() {
  for (auto& entry : statements_) sqlite3_finalize(entry.second);
  if (db_ != nullptr) sqlite3_close(db_);
}

namespace {

// The check a load of `path` needs: the stamp alone for a whole file stamped
// as the package `packaged` is, else the full one. A working copy must also
// be the very version that passed the full check before: a fresh copy, or
// one changed since, is checked in full.
enum class Source { Package, WorkingCopy };
Check checkFor(const std::string& path, const Stamp& packaged, Source source, bool freshCopy = false) {
  if (freshCopy || packaged.applicationId != kApplicationId) return Check::Full;
  const Stamp stamp = readStamp(path);
  if (stamp != packaged || !stamp.wholeFile) return Check::Full;
  if (source == Source::WorkingCopy && stampFileLine(path, 1) != "verified " + stamp.version)
    return Check::Full;
  return Check::Stamp;
}

// Whether `path` is the packaged asset itself.
bool isPackagedAsset(const std::string& path) {
  auto* files = engine::FileUtils::getInstance();
  std::error_code ec;
  for (const char* name : {kAssetName, kPackagedAssetName}) {
    const std::string asset = files->fullPathForFilename(name);
    if (!asset.empty() && std::filesystem::equivalent(asset, path, ec)) return true;
  }
  return false;
}

}  // namespace

bool DBUtils::loadFile(const std::string& path) {
  Log::autoLog("dbPath:%s", path.c_str());
  bool damaged = false;
  // A pinned file is trusted on its stamp only when it is the package's own.
  const Check check = isPackagedAsset(path) ? checkFor(path, readStamp(path), Source::Package) : Check::Full;
  db_ = loadIntoMemory(path, &damaged, check);
  return db_ != nullptr;
}

bool DBUtils::load() {
  std::string dir = getStoragePath();
  if (dir.empty() || dir.back() != '/') dir += "/";
  dir += "velto";
  std::string dbPath = dir + "/" + kAssetName;
  Log::autoLog("velto path:%s", dbPath.c_str());
  const std::string asset = packagedAsset(dbPath);
  const Stamp packaged = readStamp(asset);

  std::string why;
  const bool exists = canOpenForReading(dbPath);
  bool freshCopy = false;
  if (!exists || (packaged.applicationId != 0 && !isCurrentWorkingCopy(dbPath, packaged, &why))) {
    freshCopy = true;
    if (exists)
      Log::autoLog("working copy %s is %s; replacing it from the package", dbPath.c_str(), why.c_str());
    bool made = true;
    for (const std::string& d : {dir, dir + "/common"}) {
      if (!createDirectory(d)) {
        Log::autoLog("createDirectory failed!!! path:%s", d.c_str());
        made = false;
        break;
      }
    }
    if (made) copyAsset(dbPath);
  }

  // A working copy still not current (the copy failed: storage missing,
  // read-only, not ours or full) is not loaded.
  if (packaged.applicationId == 0 || isCurrentWorkingCopy(dbPath, packaged, &why)) {
    Log::autoLog("dbPath:%s", dbPath.c_str());
    bool damaged = false;
    const Check check = checkFor(dbPath, packaged, Source::WorkingCopy, freshCopy);
    db_ = loadIntoMemory(dbPath, &damaged, check);
    if (db_ != nullptr && check == Check::Full) recordVerified(dbPath);
    if (db_ == nullptr && damaged) {
      // A damaged working copy would make every later start fail: replace it
      // once from the package and try again.
      Log::autoLog("working copy is not a valid database, copying it again: %s", dbPath.c_str());
      std::remove(dbPath.c_str());
      copyAsset(dbPath);
      db_ = loadIntoMemory(dbPath, &damaged);
    }
  }
  if (db_ == nullptr && !asset.empty()) {
    // The packaged copy is intact: read it in place, without a working copy.
    // Logged at this one load; lookups then never touch storage again.
    Log::autoLog("no usable working copy under %s; reading the packaged configuration %s read-only",
                 dir.c_str(), asset.c_str());
    bool damaged = false;
    db_ = loadIntoMemory(asset, &damaged, checkFor(asset, packaged, Source::Package));
  }
  return db_ != nullptr;
}

sqlite3_stmt* DBUtils::prepareCached(const std::string& sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) {
    sqlite3_reset(it->second);
    sqlite3_clear_bindings(it->second);
    return it->second;
  }
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v3(db_, sql.c_str(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                         nullptr) != SQLITE_OK ||
      stmt == nullptr) {
    if (sqlite3_errcode(db_) == SQLITE_AUTH)
      Log::autoLog("DBUtils: refused a statement that is not a read: %s", sql.c_str());
    sqlite3_finalize(stmt);
    return nullptr;
  }
  if (statements_.size() >= kMaxCachedStatements) {
    for (auto& entry : statements_) sqlite3_finalize(entry.second);
    statements_.clear();
  }
  statements_.emplace(sql, stmt);
  return stmt;
}

Json::Value DBUtils::run(sqlite3_stmt* stmt, bool firstOnly) {
  Json::Value rows;  // null until the first row
  while (sqlite3_step(stmt) == SQLITE_ROW) {
    Json::Value row(Json::objectValue);
    int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) {
      const char* name = sqlite3_column_name(stmt, i);
      if (name == nullptr) continue;
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER: {
          // Rows carry 32-bit integers; a wider value saturates, never wraps.
          const sqlite3_int64 wide = sqlite3_column_int64(stmt, i);
          const int narrow = saturatingInt(static_cast<long long>(wide));
          if (narrow != wide) {
            Log::autoLog("config column %s holds %lld, beyond the integer range; read as %d", name,
                         static_cast<long long>(wide), narrow);
          }
          row[name] = narrow;
          break;
        }
        case SQLITE_FLOAT:
          row[name] = sqlite3_column_double(stmt, i);
          break;
        case SQLITE_TEXT: {
          const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
          row[name] = std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, i)));
          break;
        }
        default:  // NULL and BLOB columns get no member
          break;
      }
    }
    if (firstOnly) return row;
    rows.append(std::move(row));
  }
  return rows;
}

Json::Value DBUtils::runText(const std::string& sql, bool firstOnly) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK ||
      stmt == nullptr) {
    if (sqlite3_errcode(db_) == SQLITE_AUTH)
      Log::autoLog("DBUtils: refused a statement that is not a read: %s", sql.c_str());
    sqlite3_finalize(stmt);
    return Json::Value();
  }
  if (!sqlite3_stmt_readonly(stmt)) {
    Log::autoLog("DBUtils: refused a statement that is not a read: %s", sql.c_str());
    sqlite3_finalize(stmt);
    return Json::Value();
  }
  Json::Value result = run(stmt, firstOnly);
  sqlite3_finalize(stmt);
  return result;
}

Json::Value DBUtils::runBound(const std::string& sql, std::initializer_list<SqlArg> args, bool firstOnly) {
  std::lock_guard<std::mutex> lock(mutex_);
  sqlite3_stmt* stmt = prepareCached(sql);
  if (stmt == nullptr) return Json::Value();
  if (!sqlite3_stmt_readonly(stmt)) {
    Log::autoLog("DBUtils: refused a statement that is not a read: %s", sql.c_str());
    return Json::Value();
  }
  int index = 1;
  for (const SqlArg& arg : args) {
    if (arg.isText) {
      sqlite3_bind_text(stmt, index, arg.textValue.data(), static_cast<int>(arg.textValue.size()),
                        SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int(stmt, index, arg.intValue);
    }
    ++index;
  }
  Json::Value result = run(stmt, firstOnly);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return result;
}

Json::Value DBUtils::getRow(const std::string& sql) { return runText(sql, true); }
Json::Value DBUtils::getRows(const std::string& sql) { return runText(sql, false); }

Json::Value DBUtils::execSql(const std::string& sql) {
  Json::Value rows = getRows(sql);
  if (rows.size() == 1) return rows[0];
  return rows;
}

Json::Value DBUtils::queryRow(const std::string& sql, std::initializer_list<SqlArg> args) {
  return runBound(sql, args, true);
}

Json::Value DBUtils::queryRows(const std::string& sql, std::initializer_list<SqlArg> args) {
  return runBound(sql, args, false);
}

Json::Value DBUtils::execSql(const std::string& sql, std::initializer_list<SqlArg> args) {
  Json::Value rows = runBound(sql, args, false);
  if (rows.size() == 1) return rows[0];
  return rows;
}

// Builds "select * from <table> where <c1> = ? [and <c2> = ?]". Returns false
// (logged) when a name is not a plain identifier.
static bool buildLookup(const char* table, std::initializer_list<const char*> columns, std::string* sql) {
  if (!isIdentifier(table)) {
    Log::autoLog("DBUtils: bad table name in lookup: %s", table ? table : "(null)");
    return false;
  }
  *sql = "select * from ";
  *sql += table;
  const char* joiner = " where ";
  for (const char* column : columns) {
    if (!isIdentifier(column)) {
      Log::autoLog("DBUtils: bad column name in lookup of %s: %s", table, column ? column : "(null)");
      return false;
    }
    *sql += joiner;
    *sql += column;
    *sql += " = ?";
    joiner = " and ";
  }
  return true;
}

Json::Value DBUtils::getRow(const char* table, const char* column, int value) {
  std::string sql;
  if (!buildLookup(table, {column}, &sql)) return Json::Value();
  return runBound(sql, {value}, true);
}

Json::Value DBUtils::getRows(const char* table, const char* column, int value) {
  std::string sql;
  if (!buildLookup(table, {column}, &sql)) return Json::Value();
  return runBound(sql, {value}, false);
}

Json::Value DBUtils::getRow(const char* table, const char* column, const std::string& value) {
  std::string sql;
  if (!buildLookup(table, {column}, &sql)) return Json::Value();
  return runBound(sql, {value}, true);
}

Json::Value DBUtils::getRow(const char* table, const char* column1, int value1, const char* column2,
                            int value2) {
  std::string sql;
  if (!buildLookup(table, {column1, column2}, &sql)) return Json::Value();
  return runBound(sql, {value1, value2}, true);
}

Json::Value DBUtils::getRows(const char* table, const char* column1, int value1, const char* column2,
                             int value2) {
  std::string sql;
  if (!buildLookup(table, {column1, column2}, &sql)) return Json::Value();
  return runBound(sql, {value1, value2}, false);
}

}  // namespace Utils

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetDBUtils("DBUtils", engine::ProcessReset::Stage::State, [] {
  Utils::DBUtils::destroyInstance();
  Utils::DBUtils::setStoragePath("");
});
}  // namespace
