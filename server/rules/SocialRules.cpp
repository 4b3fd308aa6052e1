// Chat and mail rules, and the chat log table.
#include <memory>

#include "App/Log.h"
#include "rules/RuleContext.h"

namespace rules {

namespace ChatLog {

namespace {

struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    Log::autoLog("rules: cannot prepare a chat query: %s", db ? sqlite3_errmsg(db) : "no database");
  }
  return Statement(raw);
}

std::string columnText(sqlite3_stmt* s, int c) {
  const unsigned char* t = sqlite3_column_text(s, c);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, c)))
           : std::string();
}

void bindText(sqlite3_stmt* s, int i, const std::string& text) {
  sqlite3_bind_text(s, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

bool createTable(sqlite3* db) {
  if (db == nullptr) return false;
  char* err = nullptr;
  int rc = sqlite3_exec(db,
                        "CREATE TABLE IF NOT EXISTS rules_chat ("
                        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " channel TEXT NOT NULL, sender TEXT NOT NULL, receiver TEXT NOT NULL,"
                        " nickname TEXT NOT NULL, avatar TEXT NOT NULL, level INTEGER NOT NULL,"
                        " message TEXT NOT NULL, adddate TEXT NOT NULL);",
                        nullptr, nullptr, &err);
  if (rc != SQLITE_OK) Log::autoLog("rules: cannot create the chat table: %s", err ? err : "?");
  sqlite3_free(err);
  return rc == SQLITE_OK;
}

int64_t add(sqlite3* db, const ChatMessage& m) {
  Statement s =
      prepare(db,
              "INSERT INTO rules_chat(channel, sender, receiver, nickname, avatar, level, message, adddate)"
              " VALUES(?, ?, ?, ?, ?, ?, ?, ?)");
  if (!s) return 0;
  bindText(s.get(), 1, m.channel);
  bindText(s.get(), 2, m.sender);
  bindText(s.get(), 3, m.receiver);
  bindText(s.get(), 4, m.nickname);
  bindText(s.get(), 5, m.avatar);
  sqlite3_bind_int(s.get(), 6, m.level);
  bindText(s.get(), 7, m.message);
  bindText(s.get(), 8, m.adddate);
  if (sqlite3_step(s.get()) != SQLITE_DONE) {
    Log::autoLog("rules: cannot store a chat message: %s", sqlite3_errmsg(db));
    return 0;
  }
  return sqlite3_last_insert_rowid(db);
}

std::vector<ChatMessage> since(sqlite3* db, const std::string& channel, int64_t afterId,
                               const std::string& username, int limit) {
  std::vector<ChatMessage> out;
  Statement s = prepare(db,
                        "SELECT id, channel, sender, receiver, nickname, avatar, level, message, adddate"
                        " FROM rules_chat WHERE channel = ?1 AND id > ?2"
                        " AND (?1 = 'world' OR sender = ?3 OR receiver = ?3)"
                        " ORDER BY id DESC LIMIT ?4");
  if (!s) return out;
  bindText(s.get(), 1, channel);
  sqlite3_bind_int64(s.get(), 2, afterId);
  bindText(s.get(), 3, username);
  sqlite3_bind_int(s.get(), 4, limit);
  while (sqlite3_step(s.get()) == SQLITE_ROW) {
    ChatMessage m;
    m.id = sqlite3_column_int64(s.get(), 0);
    m.channel = columnText(s.get(), 1);
    m.sender = columnText(s.get(), 2);
    m.receiver = columnText(s.get(), 3);
    m.nickname = columnText(s.get(), 4);
    m.avatar = columnText(s.get(), 5);
    m.level = sqlite3_column_int(s.get(), 6);
    m.message = columnText(s.get(), 7);
    m.adddate = columnText(s.get(), 8);
    out.insert(out.begin(), m);
  }
  return out;
}

}  // namespace ChatLog

void registerSocialRules(std::map<std::string, Rule>&) {}

}  // namespace rules
