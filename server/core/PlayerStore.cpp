// Sections: statements, opening and the schema, transactions, accounts,
// state documents and their indexed copies, look-ups, sessions.
#include "core/PlayerStore.h"

#include <json/writer.h>
#include <sys/stat.h>

#include "App/Log.h"
#include "engine/base/JsonText.h"

namespace vserver {

namespace {

// Borrows a statement from the cache that prepared() fills; statements_ owns it, so it is never
// finalized here. One SQL literal gives one statement per connection, so two Query objects on the
// same literal must not be alive together: they would share bindings and cursor.
class Query {
 public:
  explicit Query(sqlite3_stmt* s) : s_(s) {}
  // A SELECT left unreset could keep its read transaction open, and old bindings would leak into
  // the next use of the cached statement.
  ~Query() {
    if (s_) {
      sqlite3_reset(s_);
      sqlite3_clear_bindings(s_);
    }
  }
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  explicit operator bool() const { return s_ != nullptr; }
  sqlite3_stmt* get() const { return s_; }
  // Parameters count from 1, while the result columns read below count from 0.
  void bind(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); }
  void bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary such as std::string(kBotPrefix)
    // may die before step() runs.
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  void bindBlob(int i, const std::string& v) {
    sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  int step() { return sqlite3_step(s_); }
  int64_t integer(int c) const { return sqlite3_column_int64(s_, c); }
  std::string text(int c) const {
    const unsigned char* t = sqlite3_column_text(s_, c);
    // The length is asked after the text, since sqlite3_column_text may convert the value and
    // change its size. NULL reads as an empty string.
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s_, c)))
             : std::string();
  }
  std::string blob(int c) const {
    const void* b = sqlite3_column_blob(s_, c);
    return b ? std::string(static_cast<const char*>(b), static_cast<size_t>(sqlite3_column_bytes(s_, c)))
             : std::string();
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// The indexed copies of a state document's members. The document is the
// truth; these follow it at every save.
struct IndexedMembers {
  std::string nickname, avatar;
  int64_t diamond = 0, level = 1, arenaRank = 0, hasHeroes = 0;
};

// Falls back to a default when a member is missing or has the wrong type, so an odd document still
// saves. The defaults equal those of the columns in kCreatePlayers; change both together. `state`
// must be an object or null, because jsoncpp does not allow a look-up by name on other types.
IndexedMembers indexedMembers(const Json::Value& state) {
  IndexedMembers m;
  // A string "7" or a fraction 7.5 is no int64 and yields `def`.
  auto integer = [](const Json::Value& v, int64_t def) { return v.isInt64() ? v.asInt64() : def; };
  m.nickname = state["nickname"].isString() ? state["nickname"].asString() : std::string();
  m.avatar = state["avatar"].isString() ? state["avatar"].asString() : std::string("1");
  m.diamond = integer(state["diamond"], 0);
  m.level = integer(state["user_level"], 1);
  // The type is checked before going a level deeper, for the same jsoncpp reason; both branches
  // are references, so nothing is copied.
  const Json::Value& pvp =
      state["private"].isObject() ? state["private"]["pvp"] : Json::Value::nullSingleton();
  m.arenaRank = pvp.isObject() ? integer(pvp["rank"], 0) : 0;
  // An empty "heros" object counts as no heroes. The value is exactly 0 or 1, as playersWithHeroes
  // compares it with 1.
  m.hasHeroes = state["heros"].isObject() && !state["heros"].empty() ? 1 : 0;
  return m;
}

// Schema versions (PRAGMA user_version): 0 the first one (state documents
// only), 1 with the indexed copies and versions.
constexpr int kSchemaVersion = 1;

// These run at every open, hence IF NOT EXISTS. The players table is left out because createSchema
// must know whether it was already there.
constexpr const char* kCreateTables =
    "CREATE TABLE IF NOT EXISTS accounts ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " username TEXT NOT NULL UNIQUE,"
    " password_salt BLOB, password_key BLOB, password_iterations INTEGER,"
    " created_at INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS sessions ("
    " token TEXT PRIMARY KEY,"
    " account_id INTEGER NOT NULL REFERENCES accounts(id),"
    " last_seen INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS server_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);";

// Runs only when createSchema found no players table, so an existing one can't slip through here
// without its new columns.
constexpr const char* kCreatePlayers =
    "CREATE TABLE players ("
    " account_id INTEGER PRIMARY KEY REFERENCES accounts(id),"
    " state TEXT NOT NULL,"
    " version INTEGER NOT NULL DEFAULT 0,"
    " nickname TEXT NOT NULL DEFAULT '',"
    " avatar TEXT NOT NULL DEFAULT '1',"
    " diamond INTEGER NOT NULL DEFAULT 0,"
    " user_level INTEGER NOT NULL DEFAULT 1,"
    " arena_rank INTEGER NOT NULL DEFAULT 0,"
    " has_heroes INTEGER NOT NULL DEFAULT 0)";

// From schema 0: the new columns, filled from the documents.
constexpr const char* kUpgradeFrom0 =
    "ALTER TABLE players ADD COLUMN version INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE players ADD COLUMN nickname TEXT NOT NULL DEFAULT '';"
    "ALTER TABLE players ADD COLUMN avatar TEXT NOT NULL DEFAULT '1';"
    "ALTER TABLE players ADD COLUMN diamond INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE players ADD COLUMN user_level INTEGER NOT NULL DEFAULT 1;"
    "ALTER TABLE players ADD COLUMN arena_rank INTEGER NOT NULL DEFAULT 0;"
    "ALTER TABLE players ADD COLUMN has_heroes INTEGER NOT NULL DEFAULT 0;"
    "UPDATE players SET"
    " nickname = COALESCE(json_extract(state, '$.nickname'), ''),"
    " avatar = COALESCE(json_extract(state, '$.avatar'), '1'),"
    " diamond = COALESCE(json_extract(state, '$.diamond'), 0),"
    " user_level = COALESCE(json_extract(state, '$.user_level'), 1),"
    " arena_rank = COALESCE(json_extract(state, '$.private.pvp.rank'), 0),"
    " has_heroes = EXISTS (SELECT 1 FROM json_each(state, '$.heros'))"
    " WHERE json_valid(state);";

// Created after the upgrade, since they name columns it adds. SQLite uses a partial index only
// when a query's WHERE implies the index's own condition, which is why nicknameTaken repeats
// nickname <> ''.
constexpr const char* kCreateIndexes =
    "CREATE INDEX IF NOT EXISTS players_diamond ON players(diamond DESC, account_id);"
    "CREATE INDEX IF NOT EXISTS players_arena_rank ON players(arena_rank) WHERE arena_rank > 0;"
    "CREATE INDEX IF NOT EXISTS players_nickname ON players(nickname) WHERE nickname <> '';"
    "CREATE INDEX IF NOT EXISTS players_heroes ON players(has_heroes, account_id);"
    "CREATE INDEX IF NOT EXISTS sessions_last_seen ON sessions(last_seen);"
    "CREATE INDEX IF NOT EXISTS sessions_account ON sessions(account_id, last_seen);";

}  // namespace

PlayerStore::~PlayerStore() { close(); }

// Statements go first: sqlite3_close refuses a connection that still has unfinalized ones. A
// second call finds an empty map and a null handle and does nothing, so open() may close before
// the destructor does.
void PlayerStore::close() {
  for (auto& entry : statements_) sqlite3_finalize(entry.second);
  statements_.clear();
  sqlite3_close(db_);
  db_ = nullptr;
}

// The cache is keyed by the address of `sql`, not its text. A buffer reused for other SQL would
// get the old statement back, so pass only literals or static constants. Returns null when closed
// or when preparing fails, which callers test through Query's bool.
sqlite3_stmt* PlayerStore::prepared(const char* sql) {
  if (db_ == nullptr) return nullptr;
  auto it = statements_.find(sql);
  if (it != statements_.end()) return it->second;
  sqlite3_stmt* s = nullptr;
  if (sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) != SQLITE_OK) {
    Log::autoLog("PlayerStore: cannot prepare %s: %s", sql, sqlite3_errmsg(db_));
    sqlite3_finalize(s);
    return nullptr;
  }
  statements_.emplace(sql, s);
  return s;
}

// Runs every statement in the string in turn and stops at the first failure; earlier ones stay
// applied unless a transaction around them is rolled back. SQLite allocates the error text, so it
// is freed here.
bool PlayerStore::exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    Log::autoLog("PlayerStore: %.60s... failed: %s", sql, error ? error : "?");
    sqlite3_free(error);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Opening and the schema
// ---------------------------------------------------------------------------

bool PlayerStore::openFile(const std::string& dir, OpenMode mode) {
  if (dir.empty()) {
    Log::autoLog("PlayerStore: no data directory given");
    return false;
  }
  // The result is ignored because the directory usually exists; if it can't be made, opening the
  // file below fails and is logged. Only the last path component is created.
  if (mode == OpenMode::Create) ::mkdir(dir.c_str(), 0700);
  const std::string path = dir + "/" + kFileName;
  struct stat st;
  if (mode == OpenMode::ReadOnly && (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))) {
    Log::autoLog("PlayerStore: no server data %s", path.c_str());
    return false;
  }
  const int access = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY
                     : mode == OpenMode::Create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                : SQLITE_OPEN_READWRITE;
  // NOMUTEX drops SQLite's lock on the connection, so two threads must not use one PlayerStore at
  // the same time.
  const int flags = access | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    Log::autoLog("PlayerStore: cannot open %s: %s", path.c_str(),
                 db_ ? sqlite3_errmsg(db_) : "out of memory");
    // SQLite usually hands back a handle even when opening fails, and it has to be closed.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Waits up to 5 seconds for another connection's lock instead of failing at once with
  // SQLITE_BUSY.
  sqlite3_busy_timeout(db_, 5000);
  if (mode == OpenMode::ReadOnly) return true;  // the server that writes it set it up
  // Both settings belong to the connection, not the file, so each writable connection sets them
  // again. WAL mode is stored in the file and is set once in createSchema.
  if (!exec("PRAGMA synchronous=NORMAL") || !exec("PRAGMA foreign_keys=ON")) {
    close();
    return false;
  }
  return true;
}

// One immediate transaction covers everything, so two processes starting together take turns and a
// failed upgrade leaves the old schema whole. The journal mode comes first because it can't change
// inside a transaction. A new file has version 0 and no players table and gets kCreatePlayers; a
// version 0 file with the table gets kUpgradeFrom0; a version 1 file gets neither.
bool PlayerStore::createSchema() {
  if (!exec("PRAGMA journal_mode=WAL") || !exec("BEGIN IMMEDIATE")) return false;
  // Stays -1 when the version can't be read, which stops the work before any table is touched.
  int64_t current = -1;
  bool hasPlayers = false;
  {
    // The braces end both queries, and so reset them, before the schema changes start.
    Query version(prepared("PRAGMA user_version"));
    if (version && version.step() == SQLITE_ROW) current = version.integer(0);
    Query players(prepared("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'players'"));
    hasPlayers = players && players.step() == SQLITE_ROW;
  }
  bool ok = current >= 0 && exec(kCreateTables);
  if (ok && !hasPlayers) ok = exec(kCreatePlayers);
  if (ok && hasPlayers && current < 1) {
    Log::autoLog("PlayerStore: upgrading the player database to schema %d", kSchemaVersion);
    ok = exec(kUpgradeFrom0);
  }
  // The version number is part of the transaction too, so it can't say 1 when the upgrade was
  // rolled back.
  ok = ok && exec(kCreateIndexes) && exec("PRAGMA user_version = 1");
  // A committed write proves the file and its directory writable: a
  // read-only database would otherwise open and refuse every login.
  Query probe(
      prepared("INSERT OR REPLACE INTO server_meta(key, value) VALUES ('opened_at', datetime('now'))"));
  ok = ok && probe && probe.step() == SQLITE_DONE;
  if (ok && commit()) return true;
  // Also reached when COMMIT itself failed, which can leave the transaction open.
  rollback();
  return false;
}

// SQLite may open a file read-only without an error when the system denies writing, hence the
// sqlite3_db_readonly test. The message is logged before close(), which discards the handle it is
// read from.
bool PlayerStore::open(const std::string& dir) {
  const bool opened = openFile(dir, OpenMode::Create);
  if (!opened || sqlite3_db_readonly(db_, "main") == 1 || !createSchema()) {
    Log::autoLog("PlayerStore: %s/%s cannot be written (%s); not starting", dir.c_str(), kFileName,
                 opened ? sqlite3_errmsg(db_) : "see above");
    close();
    return false;
  }
  return true;
}

bool PlayerStore::connect(const std::string& dir) { return openFile(dir, OpenMode::Existing); }

bool PlayerStore::openReadOnly(const std::string& dir) { return openFile(dir, OpenMode::ReadOnly); }

// ---------------------------------------------------------------------------
// Transactions
// ---------------------------------------------------------------------------

bool PlayerStore::beginRead() { return exec("BEGIN DEFERRED"); }
// Takes the write lock at the start, so a version read inside the transaction can't be overtaken
// before saveState, and a reader need not turn writer midway.
bool PlayerStore::beginWrite() { return exec("BEGIN IMMEDIATE"); }
bool PlayerStore::commit() { return exec("COMMIT"); }
// SQLite ends a transaction by itself after some errors, and a ROLLBACK would then fail;
// autocommit is off only while one is open. With none open this does nothing.
void PlayerStore::rollback() {
  if (db_ && !sqlite3_get_autocommit(db_)) exec("ROLLBACK");
}

// ---------------------------------------------------------------------------
// Accounts
// ---------------------------------------------------------------------------

bool PlayerStore::findAccount(const std::string& username, Account* out) {
  Query s(
      prepared("SELECT id, username, password_salt, password_key, password_iterations FROM accounts WHERE "
               "username = ?"));
  if (!s) return false;
  s.bind(1, username);
  // The comparison is exact, upper and lower case included, as the column has the default
  // collation.
  if (s.step() != SQLITE_ROW) return false;
  out->id = s.integer(0);
  out->username = s.text(1);
  // The key column alone decides. Its type is asked before the blob is read, since a conversion
  // could change the answer.
  out->hasPassword = sqlite3_column_type(s.get(), 3) != SQLITE_NULL;
  out->password.salt = s.blob(2);
  out->password.key = s.blob(3);
  out->password.iterations = static_cast<int>(s.integer(4));
  return true;
}

// The UNIQUE constraint on username decides whether the name is free, so no look-up is needed
// first: of two calls with one name, the second gets -1.
int64_t PlayerStore::createAccount(const std::string& username, const PasswordHash* password,
                                   std::time_t now) {
  Query s(
      prepared("INSERT INTO accounts (username, password_salt, password_key, password_iterations, created_at)"
               " VALUES (?, ?, ?, ?, ?)"));
  if (!s) return -1;
  s.bind(1, username);
  // Parameters left unbound are NULL, because Query clears them after each use; findAccount reads
  // that NULL as no password.
  if (password) {
    s.bindBlob(2, password->salt);
    s.bindBlob(3, password->key);
    s.bind(4, password->iterations);
  }
  s.bind(5, static_cast<int64_t>(now));
  if (s.step() != SQLITE_DONE) return -1;
  // This id is kept per connection, so inserts made by other connections can't disturb it.
  return sqlite3_last_insert_rowid(db_);
}

bool PlayerStore::accountName(int64_t accountId, std::string* name) {
  Query s(prepared("SELECT username FROM accounts WHERE id = ?"));
  if (!s) return false;
  s.bind(1, accountId);
  if (s.step() != SQLITE_ROW) return false;
  *name = s.text(0);
  return true;
}

// ---------------------------------------------------------------------------
// State documents
// ---------------------------------------------------------------------------

bool PlayerStore::loadState(int64_t accountId, Json::Value* state, int64_t* version) {
  Query s(prepared("SELECT state, version FROM players WHERE account_id = ?"));
  if (!s) return false;
  s.bind(1, accountId);
  if (s.step() != SQLITE_ROW) return false;
  std::string errors;
  // A damaged document returns false just like a missing row; only the log tells them apart.
  // `version` is written only on success.
  if (!engine::json::parse(s.text(0), state, &errors) || !state->isObject()) {
    Log::autoLog("PlayerStore: state of account %lld is damaged: %s", static_cast<long long>(accountId),
                 errors.c_str());
    return false;
  }
  if (version) *version = s.integer(1);
  return true;
}

// Inserts the first document at version 1 or updates the stored one. The WHERE belongs to the
// update, so `expectedVersion` is not checked when the account has no row yet.
bool PlayerStore::saveState(int64_t accountId, const Json::Value& state, int64_t expectedVersion) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  const std::string text = Json::writeString(builder, state);
  const IndexedMembers m = indexedMembers(state);
  // In the update, plain `version` is the stored row's and `excluded` holds the new values. ?9
  // appears twice but is bound once.
  Query s(prepared(
      "INSERT INTO players (account_id, state, version, nickname, avatar, diamond, user_level, arena_rank,"
      " has_heroes) VALUES (?1, ?2, 1, ?3, ?4, ?5, ?6, ?7, ?8)"
      " ON CONFLICT(account_id) DO UPDATE SET state = excluded.state, version = version + 1,"
      " nickname = excluded.nickname, avatar = excluded.avatar, diamond = excluded.diamond,"
      " user_level = excluded.user_level, arena_rank = excluded.arena_rank, has_heroes = excluded.has_heroes"
      " WHERE ?9 < 0 OR version = ?9"));
  if (!s) return false;
  s.bind(1, accountId);
  s.bind(2, text);
  s.bind(3, m.nickname);
  s.bind(4, m.avatar);
  s.bind(5, m.diamond);
  s.bind(6, m.level);
  s.bind(7, m.arenaRank);
  s.bind(8, m.hasHeroes);
  s.bind(9, expectedVersion);
  if (s.step() != SQLITE_DONE) {
    Log::autoLog("PlayerStore: cannot save account %lld: %s", static_cast<long long>(accountId),
                 sqlite3_errmsg(db_));
    return false;
  }
  // A version mismatch is no SQL error: step() still ends with SQLITE_DONE and only the change
  // count shows it. Stored 4 and expected 4 gives version 5 and one change; expected 3 changes no
  // row and returns false.
  return sqlite3_changes(db_) == 1;
}

// ---------------------------------------------------------------------------
// Look-ups (each answered by an index)
// ---------------------------------------------------------------------------

int PlayerStore::maxArenaRank(int64_t exceptId) {
  // MAX over no rows still returns one row holding NULL, which reads as 0.
  Query s(prepared("SELECT MAX(arena_rank) FROM players WHERE arena_rank > 0 AND account_id <> ?"));
  if (!s) return 0;
  s.bind(1, exceptId);
  return s.step() == SQLITE_ROW ? static_cast<int>(s.integer(0)) : 0;
}

// Rank 1 is the best, so Above means smaller numbers. With ranks 1 to 5 held by others, rank 4 and
// limit 2, Above gives the holders of 3 and 2, and Below that of 5.
std::vector<int64_t> PlayerStore::arenaPlayers(RankSide side, int rank, int64_t exceptId, int limit) {
  // Static constants keep one address each, as the cache in prepared() needs.
  static constexpr const char* kTop =
      "SELECT account_id FROM players WHERE arena_rank > 0 AND account_id <> ?2"
      " ORDER BY arena_rank LIMIT ?3";
  // Descending order puts the nearest rank first and makes LIMIT cut off the far ones.
  static constexpr const char* kAbove =
      "SELECT account_id FROM players WHERE arena_rank > 0 AND arena_rank < ?1 AND account_id <> ?2"
      " ORDER BY arena_rank DESC LIMIT ?3";
  static constexpr const char* kBelow =
      "SELECT account_id FROM players WHERE arena_rank > ?1 AND account_id <> ?2"
      " ORDER BY arena_rank LIMIT ?3";
  Query s(prepared(side == RankSide::Top ? kTop : side == RankSide::Above ? kAbove : kBelow));
  std::vector<int64_t> ids;
  if (!s) return ids;
  // kTop has no ?1; the numbered parameters keep the other two in the same places in all three
  // statements.
  if (side != RankSide::Top) s.bind(1, rank);
  s.bind(2, exceptId);
  // SQLite takes a negative LIMIT as no limit.
  s.bind(3, limit);
  while (s.step() == SQLITE_ROW) ids.push_back(s.integer(0));
  return ids;
}

// Bots are told by an exact prefix match: "bot:001" starts with "bot:" and is dropped, while
// "botanist" gives "bota" and stays. The order is that of the players_diamond index.
std::vector<RankedPlayer> PlayerStore::diamondRanking(int limit) {
  Query s(
      prepared("SELECT p.account_id, a.username, p.nickname, p.avatar, p.user_level, p.diamond"
               " FROM players p JOIN accounts a ON a.id = p.account_id"
               " WHERE substr(a.username, 1, length(?2)) <> ?2"
               " ORDER BY p.diamond DESC, p.account_id LIMIT ?1"));
  std::vector<RankedPlayer> out;
  if (!s) return out;
  s.bind(1, limit);
  s.bind(2, std::string(kBotPrefix));
  while (s.step() == SQLITE_ROW) {
    RankedPlayer p;
    p.id = s.integer(0);
    p.username = s.text(1);
    p.nickname = s.text(2);
    p.avatar = s.text(3);
    p.level = static_cast<int>(s.integer(4));
    p.diamond = static_cast<int>(s.integer(5));
    out.push_back(std::move(p));
  }
  return out;
}

// An empty nickname is never taken, so any number of players may have none. False also comes back
// when the statement can't run.
bool PlayerStore::nicknameTaken(const std::string& nickname, int64_t exceptId) {
  Query s(
      prepared("SELECT 1 FROM players WHERE nickname = ? AND nickname <> '' AND account_id <> ? LIMIT 1"));
  if (!s) return false;
  s.bind(1, nickname);
  s.bind(2, exceptId);
  return s.step() == SQLITE_ROW;
}

// The bots are filtered out before LIMIT applies, so they don't use up places in the result.
std::vector<int64_t> PlayerStore::playersWithHeroes(int64_t exceptId, int limit) {
  Query s(
      prepared("SELECT p.account_id FROM players p JOIN accounts a ON a.id = p.account_id"
               " WHERE p.has_heroes = 1 AND p.account_id <> ?1 AND substr(a.username, 1, length(?3)) <> ?3"
               " ORDER BY p.account_id LIMIT ?2"));
  std::vector<int64_t> ids;
  if (!s) return ids;
  s.bind(1, exceptId);
  s.bind(2, limit);
  s.bind(3, std::string(kBotPrefix));
  while (s.step() == SQLITE_ROW) ids.push_back(s.integer(0));
  return ids;
}

// ---------------------------------------------------------------------------
// Sessions
// ---------------------------------------------------------------------------

std::string PlayerStore::createSession(int64_t accountId, std::time_t now, int64_t maxIdleSeconds) {
  const std::string token = randomHex(16);
  if (token.empty()) return token;
  // Zero or less turns expiry off. With now 10000 and 3600 allowed, rows below 6400 go and one at
  // exactly 6400 stays, the same boundary as in sessionAccount. This and the trim below are
  // housekeeping: their failure doesn't stop the login.
  if (maxIdleSeconds > 0) {
    Query expire(prepared("DELETE FROM sessions WHERE last_seen < ?"));
    if (expire) {
      expire.bind(1, static_cast<int64_t>(now) - maxIdleSeconds);
      expire.step();
    }
  }
  Query s(prepared("INSERT INTO sessions (token, account_id, last_seen) VALUES (?, ?, ?)"));
  if (!s) return std::string();
  s.bind(1, token);
  s.bind(2, accountId);
  s.bind(3, static_cast<int64_t>(now));
  if (s.step() != SQLITE_DONE) return std::string();
  // Runs after the insert so the new session counts towards the limit. Times are in whole seconds,
  // so rowid settles ties in favour of the later row; otherwise a login could lose its own session
  // to others of the same second.
  Query trim(prepared(
      "DELETE FROM sessions WHERE account_id = ?1 AND token NOT IN"
      " (SELECT token FROM sessions WHERE account_id = ?1 ORDER BY last_seen DESC, rowid DESC LIMIT ?2)"));
  if (trim) {
    trim.bind(1, accountId);
    trim.bind(2, kMaxSessionsPerAccount);
    trim.step();
  }
  return token;
}

// An idle session is refused but its row stays, which keeps this usable in a read transaction; a
// later createSession deletes it. `lastSeen` is written only when an account is returned.
int64_t PlayerStore::sessionAccount(const std::string& session, std::time_t now, int64_t maxIdleSeconds,
                                    std::time_t* lastSeen) {
  if (session.empty()) return -1;
  Query s(prepared("SELECT account_id, last_seen FROM sessions WHERE token = ?"));
  if (!s) return -1;
  s.bind(1, session);
  if (s.step() != SQLITE_ROW) return -1;
  const int64_t account = s.integer(0);
  const int64_t seen = s.integer(1);
  if (maxIdleSeconds > 0 && now - seen > maxIdleSeconds) return -1;
  if (lastSeen) *lastSeen = static_cast<std::time_t>(seen);
  return account;
}

// An unknown session also gives true, since an UPDATE that matches no row still ends with
// SQLITE_DONE.
bool PlayerStore::touchSession(const std::string& session, std::time_t now) {
  Query s(prepared("UPDATE sessions SET last_seen = ? WHERE token = ?"));
  if (!s) return false;
  s.bind(1, static_cast<int64_t>(now));
  s.bind(2, session);
  return s.step() == SQLITE_DONE;
}

// Counts the stored rows, so createSession's deletions are what bring it down. 0 also stands for a
// failed statement.
int PlayerStore::sessionCount(int64_t accountId) {
  Query s(prepared("SELECT COUNT(*) FROM sessions WHERE account_id = ?"));
  if (!s) return 0;
  s.bind(1, accountId);
  return s.step() == SQLITE_ROW ? static_cast<int>(s.integer(0)) : 0;
}

}  // namespace vserver
