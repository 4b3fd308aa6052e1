// Chat and mail rules, and the chat log table.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "App/Log.h"
#include "Data/DB/CurrencyStyleImgDB.h"
#include "core/GameService.h"
#include "engine/base/Utf8.h"
#include "rules/RuleContext.h"

namespace rules {

namespace ChatLog {

namespace {

// Finalizes the statement on every return path, so the early returns below leak none. A failed
// prepare leaves a null pointer, for which unique_ptr skips the deleter.
struct StatementCloser {
  void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// The caller owns the result and has to test it before binding: a null database or an SQL error is
// logged and gives an empty Statement.
Statement prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* raw = nullptr;
  if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
    Log::autoLog("rules: cannot prepare a chat query: %s", db ? sqlite3_errmsg(db) : "no database");
  }
  return Statement(raw);
}

// SQL NULL becomes an empty string. The size is asked for after the text call, so it counts the
// UTF-8 bytes, and embedded zero bytes survive. The copy is needed because SQLite's pointer does
// not outlive the next step or finalize.
std::string columnText(sqlite3_stmt* s, int c) {
  const unsigned char* t = sqlite3_column_text(s, c);
  return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s, c)))
           : std::string();
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the text need not outlive the call.
// Parameter numbers start at 1, the column numbers for columnText at 0.
void bindText(sqlite3_stmt* s, int i, const std::string& text) {
  sqlite3_bind_text(s, i, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

}  // namespace

// Repeating the call changes nothing, since both statements say IF NOT EXISTS. AUTOINCREMENT never
// hands out a deleted row's id again, so an id a client remembers stays a valid starting point
// after trim.
bool createTable(sqlite3* db) {
  if (db == nullptr) return false;
  char* err = nullptr;
  int rc = sqlite3_exec(db,
                        "CREATE TABLE IF NOT EXISTS rules_chat ("
                        " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " channel TEXT NOT NULL, sender TEXT NOT NULL, receiver TEXT NOT NULL,"
                        " nickname TEXT NOT NULL, avatar TEXT NOT NULL, level INTEGER NOT NULL,"
                        " message TEXT NOT NULL, adddate TEXT NOT NULL);"
                        "CREATE INDEX IF NOT EXISTS rules_chat_channel ON rules_chat(channel, id);",
                        nullptr, nullptr, &err);
  if (rc != SQLITE_OK) Log::autoLog("rules: cannot create the chat table: %s", err ? err : "?");
  // SQLite allocates the error text and the caller frees it, after the log line has used it. Null,
  // the success case, is accepted.
  sqlite3_free(err);
  return rc == SQLITE_OK;
}

// Returns the new row's id, or 0 on failure; automatic ids start at 1, so the two cannot be
// confused.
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

// Keeps the newest messages of one channel. The subquery skips that many ids from the top and
// yields the next: with ids 1 to 7 and keep 5 it yields 2, so 1 and 2 are deleted. With too few
// rows it yields NULL, the comparison is never true and nothing goes. Private messages all share
// one channel, hence one allowance.
void trim(sqlite3* db, const std::string& channel, int keep) {
  Statement s = prepare(db,
                        "DELETE FROM rules_chat WHERE channel = ?1 AND id <="
                        " (SELECT id FROM rules_chat WHERE channel = ?1 ORDER BY id DESC LIMIT 1 OFFSET ?2)");
  if (!s) return;
  bindText(s.get(), 1, channel);
  sqlite3_bind_int(s.get(), 2, keep);
  if (sqlite3_step(s.get()) != SQLITE_DONE)
    Log::autoLog("rules: cannot trim the chat: %s", sqlite3_errmsg(db));
}

// A private message passes only for its sender or receiver, a world message for everyone. With ids
// 11 to 130 waiting after id 10 and a limit of 50, the ascending query takes 11 to 60 and the
// result is turned round; the client then asks after 60 and misses nothing. Taking the newest 50
// would skip 11 to 80.
std::vector<ChatMessage> since(sqlite3* db, const std::string& channel, int64_t afterId,
                               const std::string& username, int limit) {
  std::vector<ChatMessage> out;
  // the oldest page after the id the client has (then newest first), or
  // the newest page for a client that has none
  Statement s = prepare(
      db, afterId > 0 ? "SELECT id, channel, sender, receiver, nickname, avatar, level, message, adddate"
                        " FROM rules_chat WHERE channel = ?1 AND id > ?2"
                        " AND (?1 = 'world' OR sender = ?3 OR receiver = ?3)"
                        " ORDER BY id LIMIT ?4"
                      : "SELECT id, channel, sender, receiver, nickname, avatar, level, message, adddate"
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
    out.push_back(std::move(m));
  }
  if (afterId > 0) std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace ChatLog

namespace {

constexpr int kChatPage = 50;           // messages answered at most
constexpr int kChatMessageChars = 100;  // characters a message may hold

std::string key(int id) { return std::to_string(id); }

// The player's user name is the filter in ChatLog::since, so a private page holds only messages
// the player sent or received. With nothing newer the answer is an empty array, not null.
Json::Value messagesSince(Ctx& c, const std::string& channel, int latest) {
  Json::Value out(Json::arrayValue);
  const std::string me = usernameOf(c, c.userId, c.me);
  for (const ChatMessage& m : ChatLog::since(c.store.handle(), channel, latest, me, kChatPage)) {
    Json::Value e(Json::objectValue);
    e["message_id"] = static_cast<Json::Int64>(m.id);
    e["adddate"] = m.adddate;
    e["avatar"] = m.avatar;
    e["level"] = m.level;
    e["message"] = m.message;
    e["nickname"] = m.nickname;
    e["sender"] = m.sender;
    if (channel == "private") e["receiver"] = m.receiver;
    out.append(e);
  }
  return out;
}

// Stores the request's message (when there is one) from the player.
bool post(Ctx& c, const std::string& channel, const std::string& receiver) {
  // The result tells the caller whether to go on to fetching; false means a refusal is already
  // set.
  const std::string text = textOf(c.req, "message");
  if (text.empty()) return true;  // only fetching
  const long length = engine::utf8::storableLength(text, engine::utf8::Newlines::Allowed);
  // A negative length marks text that cannot be stored, so it is tested besides the upper bound.
  // Exactly 100 characters still pass.
  if (length < 0 || length > kChatMessageChars) {
    c.refuse(ReplyStatus::kRefused, "message too long or holding control characters");
    return false;
  }
  ChatMessage m;
  m.channel = channel;
  m.sender = usernameOf(c, c.userId, c.me);
  m.receiver = receiver;
  // Nickname, avatar and level are copied into the row, so an old message keeps what the player
  // had when writing it.
  m.nickname = textOf(c.me, "nickname").empty() ? m.sender : textOf(c.me, "nickname");
  m.avatar = textOf(c.me, "avatar", "1");
  m.level = intOf(c.me, "user_level", 1);
  m.message = text;
  m.adddate = dateTimeText(c.now);
  if (ChatLog::add(c.store.handle(), m) == 0) {
    c.refuse(ReplyStatus::kRefused, "message could not be stored");
    return false;
  }
  ChatLog::trim(c.store.handle(), channel, c.service.config().chatHistory);
  return true;
}

// "chat.send_to_world": posts the message (an empty one only fetches) and
// answers the world messages after latest_message_id, newest first: the
// client takes the first one's id as the latest it has.
void sendToWorld(Ctx& c) {
  // Posting comes first so that the answer already includes the player's own message.
  if (!post(c, "world", "")) return;
  c.result["messages"] = messagesSince(c, "world", intOf(c.req, "latest_message_id"));
}

// "chat.send_to_player": the same for a private message to an existing
// other player (by user name).
void sendToPlayer(Ctx& c) {
  const std::string receiver = textOf(c.req, "receiver");
  vserver::Account account;
  // Fetching alone needs no receiver. Otherwise findAccount has to succeed before the id it filled
  // in is compared, which the order around || ensures.
  if (!textOf(c.req, "message").empty() &&
      (!c.store.findAccount(receiver, &account) || account.id == c.userId)) {
    return c.refuse(ReplyStatus::kRefused, "unknown receiver");
  }
  if (!post(c, "private", receiver)) return;
  c.result["messages"] = messagesSince(c, "private", intOf(c.req, "latest_message_id"));
}

// --- mail ---

Json::Value& mailbox(Ctx& c) { return priv(c.me)["mail"]; }

Json::Value intArray(const Json::Value& v) { return v.isArray() ? v : Json::Value(Json::arrayValue); }

bool listed(const Json::Value& ids, int id) {
  for (const Json::Value& v : intArray(ids)) {
    if (v.isInt() && v.asInt() == id) return true;
  }
  return false;
}

// Arena mails are kept under ids of their own and shown to the client by
// their reward row (the client draws the rewards of that row): one entry
// per row, taken once every mail of that row is taken. Mails stored before
// they named their row are shown by their own id.
int shownId(const std::string& key, const Json::Value& mail) {
  // A mail keyed "7" with row 3 is shown as 3; without a row it is shown as 7.
  return intOf(mail, "row", std::atoi(key.c_str()));
}

void replyMail(Ctx& c) {
  Json::Value& box = mailbox(c);
  Json::Value system(Json::arrayValue);
  if (box["system"].isObject()) {
    for (const std::string& id : box["system"].getMemberNames()) system.append(box["system"][id]);
  }
  c.result["system_emails"] = system;
  Json::Value read(Json::objectValue);
  read["system_emails"] = intArray(box["read"]);
  for (const char* kind : {"pvp_rank", "pvp_upgrade"}) {
    struct Shown {
      std::string text;
      bool pending = false;
    };
    std::map<int, Shown> shown;
    const Json::Value& taken = box[std::string(kind) + "_taken"];
    if (box[kind].isObject()) {
      // oldest first: the text of a row is its oldest mail still to take
      std::vector<int> keys;
      for (const std::string& k : box[kind].getMemberNames()) keys.push_back(std::atoi(k.c_str()));
      // Member names come in text order, "10" before "9", so they are sorted again as numbers.
      std::sort(keys.begin(), keys.end());
      for (int k : keys) {
        const Json::Value& mail = box[kind][key(k)];
        Shown& entry = shown[shownId(key(k), mail)];
        const bool pending = !listed(taken, k);
        // Once an open mail is found, later ones are passed over. For a row with mail 4 taken and
        // 9 and 12 open, 4 sets the text, 9 replaces it and 12 is ignored. With all three taken,
        // the text of 12 remains.
        if (entry.pending) continue;
        entry.text = textOf(mail, "text");
        entry.pending = pending;
      }
    }
    Json::Value fresh(Json::arrayValue), done(Json::arrayValue);
    for (const auto& [id, entry] : shown) {
      Json::Value pair(Json::arrayValue);
      pair.append(id);
      pair.append(entry.text);
      fresh.append(pair);
      // "new" holds every shown id, taken or not; "get_rewards" repeats those with nothing left to
      // take.
      if (!entry.pending) done.append(id);
    }
    read["user_emails"][kind]["new"] = fresh;
    read["user_emails"][kind]["get_rewards"] = done;
  }
  c.result["user_emails"] = read;
}

void getMailList(Ctx& c) { replyMail(c); }

// A system mail attachment, by the mail item types (MailItemType).
void grantAttachment(Ctx& c, int type, int itemId, int count) {
  // Unused slots carry a count of 0 and stop here, whatever their type. The currencies ignore
  // itemId; any other type puts that item into the bag.
  if (count <= 0) return;
  switch (type) {
    case MailItemType::kGold:
      return addCurrency(c, "golds", count);
    case MailItemType::kDiamond:
      return addCurrency(c, "diamond", count);
    case MailItemType::kPvpCoin:
      return addCurrency(c, "pvp_coins", count);
    case MailItemType::kPveCoin:
      return addCurrency(c, "pve_coins", count);
    default:
      return addToBag(c, itemId, count);
  }
}

// "email.get_reward": the attachments of a system, arena-rank or
// promotion mail, once each.
void getMailReward(Ctx& c) {
  const std::string type = textOf(c.req, "email_type");
  const int id = intOf(c.req, "email_id", -1);
  Json::Value& box = mailbox(c);
  if (type == "system_emails") {
    const Json::Value& mail = box["system"][key(id)];
    if (!mail.isObject()) return c.refuse(ReplyStatus::kRefused, "unknown mail " + key(id));
    // Both refusals come before the first grant, and the id is recorded after the loop, so a
    // second request for the mail ends here.
    if (listed(box["read"], id)) return c.refuse(ReplyStatus::kRefused, "mail taken already");
    for (int i = 1; i <= 5; ++i) {
      const std::string n = key(i);
      grantAttachment(c, intOf(mail, ("item_type_" + n).c_str()), intOf(mail, ("item_id_" + n).c_str()),
                      intOf(mail, ("item_count_" + n).c_str()));
    }
    box["read"].append(id);
  } else if (type == "pvp_rank" || type == "pvp_upgrade") {
    // the oldest mail of the shown id still to take
    Json::Value& taken = box[type + "_taken"];
    // With mail 4 taken and 9 and 12 open behind the requested id, this ends as 9, the mail whose
    // text replyMail shows; 12 takes another request. -1 means none was found.
    int found = -1;
    if (box[type].isObject()) {
      for (const std::string& k : box[type].getMemberNames()) {
        const int internal = std::atoi(k.c_str());
        if (shownId(k, box[type][k]) == id && !listed(taken, internal) && (found < 0 || internal < found))
          found = internal;
      }
    }
    if (found < 0) return c.refuse(ReplyStatus::kRefused, "no mail " + key(id) + " to take");
    for (const Json::Value& r : box[type][key(found)]["rewards"]) {
      // Reads one reward element, with 0 for a non-integer. It runs only once the next line has
      // confirmed an array of three.
      auto at = [&r](Json::ArrayIndex i) { return r[i].isInt() ? r[i].asInt() : 0; };
      if (r.isArray() && r.size() == 3) grantReward(c, at(0), at(1), at(2));
    }
    // The mail's own id is recorded, not the shown one, so the other mails of the same row stay
    // open.
    taken.append(found);
  } else {
    return c.refuse(ReplyStatus::kRefused, "unknown mail type " + type);
  }
  replyAccount(c, {"golds", "energy", "diamond", "pvp_coins"});
  replyMail(c);
}

}  // namespace

// Stores the welcome mail in the layout getMailReward reads, with five numbered attachment slots.
// Its id comes from next_id, 1 in a new mailbox, which is advanced so that the next mail gets
// another.
void onFirstDay(Ctx& c) {
  Json::Value mail(Json::objectValue);
  Json::Value& box = priv(c.me)["mail"];
  const int id = intOf(box, "next_id", 1);
  box["next_id"] = id + 1;
  mail["id"] = id;
  mail["art"] = c.cfg.config("welcome_mail_art", "mail.png");  // shown as "item/%s"
  mail["date"] = dateTimeText(c.now);
  mail["sender"] = c.cfg.config("welcome_mail_sender", "系统");
  mail["title_name"] = c.cfg.config("welcome_mail_title", "欢迎");
  mail["title_description"] = c.cfg.config("welcome_mail_text", "欢迎来到游戏，请收下这份礼物。");
  mail["info1"] = "";
  mail["info2"] = "";
  // attachments "type:id:count,..." in the mail item types (default 1000
  // gold and 50 diamonds)
  std::string list = c.cfg.config("welcome_mail_items", "0:0:1000,8:0:50");
  // For the default list the first comma is at 8, so slot 1 gets 0, 0, 1000; start becomes 9 and
  // the rest fills slot 2 with 8, 0, 50. Only an entry that parses with a positive count uses up a
  // slot, so a malformed one leaves no gap. Entries after the fifth filled slot are ignored.
  int slot = 0;
  size_t start = 0;
  // After a trailing comma start equals the size; substr then gives an empty item, which does not
  // parse.
  while (start <= list.size() && slot < 5) {
    size_t end = list.find(',', start);
    const std::string item = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
    int type = 0, itemId = 0, count = 0;
    if (std::sscanf(item.c_str(), "%d:%d:%d", &type, &itemId, &count) == 3 && count > 0) {
      const std::string n = key(++slot);
      mail["item_type_" + n] = type;
      mail["item_id_" + n] = itemId;
      mail["item_count_" + n] = count;
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (int i = slot + 1; i <= 5; ++i) {
    const std::string n = key(i);
    mail["item_type_" + n] = 0;
    mail["item_id_" + n] = 0;
    mail["item_count_" + n] = 0;
  }
  box["system"][key(id)] = mail;
}

void registerSocialRules(std::map<std::string, Rule>& t) {
  // The chat rules work on a table common to all players and are marked Shared; the mail rules
  // work on the player's own mailbox and name no reach.
  t["chat.send_to_world"] = {sendToWorld, vserver::Reach::Shared};
  t["chat.send_to_player"] = {sendToPlayer, vserver::Reach::Shared};
  t["email.list"] = getMailList;
  t["email.get_reward"] = getMailReward;
}

}  // namespace rules
