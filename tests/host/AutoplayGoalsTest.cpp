// The tour's goals after the guide, played by the bot through the screens
// against the reference servers started here (tests/View/UI/LoginFixture.h),
// by a player past the guide: level 3 with the guide's check points cleared
// (the city store is open to them), the first campaign task done, the
// welcome mail waiting. After every step the client's pools and the state
// the server stored agree; each goal leaves on the server what it should.
#include <gtest/gtest.h>
#include <json/json.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "../View/UI/LoginFixture.h"
#include "Autoplay.h"
#include "AutoplayRun.h"
#include "Data/DB/ShopDB.h"
#include "Data/Pool/MailPool.h"
#include "Data/Pool/PackagePool.h"
#include "Data/Pool/ShopPool.h"
#include "Data/Pool/TaskPool.h"
#include "Data/Pool/UserPool.h"
#include "Net/NetSocket/NetHandlerManager.h"
#include "Net/NetSocket/SessionManager.h"
#include "View/UI/UIMain.h"
#include "View/UI/UIRefreshStore.h"

namespace {

bool listed(const Json::Value& list, int id) {
  for (const Json::Value& v : list) {
    if (v.asInt() == id) return true;
  }
  return false;
}

int bagCount(const Json::Value& state, int itemId) {
  for (const std::string& catalog : state["package"].getMemberNames()) {
    const Json::Value& entry = state["package"][catalog][std::to_string(itemId)];
    if (entry.isObject()) return entry["count"].asInt();
  }
  return 0;
}

class AutoplayGoals : public ::testing::Test {
 protected:
  void SetUp() override {
    // The account the channel sign-in names is made as the login reaches
    // the server, before its answer: one past the guide.
    world.onRequest = [this](const Json::Value& request) {
      if (request["action"].asString() == "user.modify_nickname")
        takeMeanwhile(request["nickname"].asString());
      if (request["action"].asString() != "tarvin.check_login") return;
      std::lock_guard<std::mutex> lock(storeMutex_);
      const std::string name =
          "channel:" + request["channel"].asString() + ":" + request["userId"].asString();
      vserver::Account account;
      if (store().findAccount(name, &account)) return;
      Json::Value s = world.service->newPlayerState();
      s["guide_complete_stage"] = 9;
      s["user_level"] = 3;
      for (int id = 1001; id <= 1006; ++id) {
        Json::Value passed(Json::objectValue);
        passed["id"] = id;
        passed["star"] = 3;
        passed["count"] = 0;
        s["check_point"]["normal"][std::to_string(id)] = passed;
      }
      // as the battle that passed 1001 left its task
      s["task_rewards"]["check_point"]["normal"]["done_count"] = 1;
      if (prepare) prepare(s);
      const int64_t id = store().createAccount(name, nullptr, std::time(nullptr));
      EXPECT_GT(id, 0);
      EXPECT_TRUE(store().saveState(id, s));
      accountId_ = id;
    };
    world.startAccounts(world.local());
  }
  // Plays the named goals from the start of the game, comparing after each
  // step; the server's state after each step, once its replies were
  // applied, is in `after`.
  bool playGoals(Autoplay& bot) {
    world.launch();
    bot.onStep = [&](const Autoplay::Step& step) {
      EXPECT_TRUE(settle()) << step.action;
      const Json::Value s = stored();
      after.push_back(s);
      if (!s.isNull() && loginfx::inCity()) expectAgree(s, step.action);
    };
    return play(bot);
  }
  // The state before and after the step whose action holds `what`.
  bool around(const Autoplay& bot, const std::string& what, Json::Value* before, Json::Value* then) const {
    for (size_t i = 1; i < bot.steps().size() && i < after.size(); ++i) {
      if (bot.steps()[i].action.find(what) == std::string::npos) continue;
      *before = after[i - 1];
      *then = after[i];
      return true;
    }
    return false;
  }
  vserver::PlayerStore& store() { return world.service->store(); }
  // While `namesToTake` lasts, a nickname asked for is taken by another
  // player just before the server answers (server thread).
  void takeMeanwhile(const std::string& nickname) {
    std::lock_guard<std::mutex> lock(storeMutex_);
    if (namesToTake <= 0) return;
    --namesToTake;
    const int64_t id =
        store().createAccount("rival" + std::to_string(namesToTake), nullptr, std::time(nullptr));
    Json::Value s = world.service->newPlayerState();
    s["nickname"] = nickname;
    EXPECT_TRUE(id > 0 && store().saveState(id, s)) << nickname;
    taken.push_back(nickname);
  }
  // The player's state as the server stored it; null before the login.
  Json::Value stored() {
    std::lock_guard<std::mutex> lock(storeMutex_);
    Json::Value state;
    if (accountId_ <= 0) return state;
    EXPECT_TRUE(store().loadState(accountId_, &state));
    return state;
  }
  // Frames until every request is answered and applied (the bot does not
  // act meanwhile), on a wall-clock bound.
  static bool settle() {
    return testenv::runFramesUntil(
        [] {
          const NetManager* net = NetManager::getInstance();
          return !net->isRequestInFlight() && net->queuedRequestCount() == 0 &&
                 NetHandlerManager::getInstance()->pendingReplyCount() == 0;
        },
        15000);
  }
  static bool play(Autoplay& bot, int timeoutMs = 120000) { return autoplayfx::play(bot, timeoutMs); }
  // What the client holds is what the server stored: purse, bag, the city
  // store's rows and group, the campaign task, the mails.
  static void expectAgree(const Json::Value& s, const std::string& where) {
    const UserPool* user = UserPool::getInstance();
    EXPECT_EQ(user->golds, s["golds"].asInt()) << where;
    EXPECT_EQ(user->diamond, s["diamond"].asInt()) << where;
    for (const std::string& catalog : s["package"].getMemberNames()) {
      for (const std::string& id : s["package"][catalog].getMemberNames()) {
        EXPECT_EQ(PackagePool::getInstance()->getCount(std::stoi(id)),
                  s["package"][catalog][id]["count"].asInt())
            << where << ": item " << id;
      }
    }
    const ShopPool::Store& shop = ShopPool::getInstance()->getNormalShop();
    if (shop.group >= 0) {  // known once the store was shown
      const Json::Value& normal = s["buy_items"]["normal"];
      EXPECT_EQ(shop.group, normal["refresh_group"].asInt()) << where;
      std::map<int, bool> goods;
      for (const Json::Value& id : normal["store_ids"])
        goods[id.asInt()] = listed(normal["buy_ids"], id.asInt());
      EXPECT_EQ(shop.goods, goods) << where;
    }
    const TaskLevelPoolModel* task = TaskPool::getInstance()->getCommonLevelInfo();
    const Json::Value& t = s["task_rewards"]["check_point"]["normal"];
    if (task != nullptr) {
      EXPECT_EQ(task->checkPointId, t["check_point_id"].asInt()) << where;
      EXPECT_EQ(task->getReward, t["get_reward"].asBool()) << where;
    }
    const MailPool* mail = MailPool::getInstance();
    if (!mail->getSystemMails().empty()) {  // known once the mail window asked
      const Json::Value& box = s["private"]["mail"];
      for (const auto& entry : mail->getSystemMails()) {
        EXPECT_TRUE(box["system"].isMember(std::to_string(entry.first))) << where << ": mail " << entry.first;
      }
      std::vector<int> read;
      for (const Json::Value& id : box["read"]) read.push_back(id.asInt());
      std::vector<int> clientRead = mail->getUseReadSystemMail();
      std::sort(read.begin(), read.end());
      std::sort(clientRead.begin(), clientRead.end());
      EXPECT_EQ(clientRead, read) << where;
    }
  }
  static std::string log(const Autoplay& bot) { return autoplayfx::stepLog(bot); }

  engine::LogCapture capture;
  loginfx::LoginWorld world;
  // Changes to the prepared player, before the login (server thread).
  std::function<void(Json::Value&)> prepare;
  int namesToTake = 0;             // guarded by storeMutex_
  std::vector<std::string> taken;  // by other players, guarded by storeMutex_
  std::vector<Json::Value> after;
  std::mutex storeMutex_;  // the store's connection is used one thread at a time
  int64_t accountId_ = 0;
};

TEST_F(AutoplayGoals, TaskMailStoreAndChatGoalsLeaveTheServerHoldingWhatTheScreensShowed) {
  Autoplay::Options options;
  options.goals = {"task claim", "mail claim", "store purchase", "store refresh", "chat message"};
  Autoplay bot(options);
  ASSERT_TRUE(playGoals(bot)) << log(bot);
  ASSERT_EQ(bot.state(), Autoplay::State::Done) << bot.stuckReason() << "\n" << log(bot);
  EXPECT_EQ(bot.totals().toursDone, 5) << log(bot);
  EXPECT_TRUE(bot.totals().skipped.empty()) << log(bot);
  EXPECT_EQ(bot.totals().errors, 0) << log(bot);

  Json::Value before, then;

  // The first campaign task claimed: its reward paid, the next task of the
  // chain waiting.
  ASSERT_TRUE(around(bot, "tour task claim: claim a finished task", &before, &then)) << log(bot);
  const Json::Value& task = before["task_rewards"]["check_point"]["normal"];
  EXPECT_EQ(task["check_point_id"].asInt(), 1001);
  EXPECT_FALSE(task["get_reward"].asBool());
  EXPECT_EQ(then["task_rewards"]["check_point"]["normal"]["check_point_id"].asInt(), 1002);
  EXPECT_GT(then["golds"].asInt(), before["golds"].asInt()) << "the task's gold";

  // The welcome mail: read, its attachments in the purse and the bag.
  ASSERT_TRUE(around(bot, "tour mail claim: take the attachments", &before, &then)) << log(bot);
  const Json::Value& box = before["private"]["mail"];
  ASSERT_EQ(box["system"].size(), 1u) << "the welcome mail";
  const std::string id = box["system"].getMemberNames()[0];
  const Json::Value& mail = box["system"][id];
  EXPECT_FALSE(listed(box["read"], std::stoi(id)));
  EXPECT_TRUE(listed(then["private"]["mail"]["read"], std::stoi(id)));
  int gold = 0, diamonds = 0;
  std::map<int, int> items;
  for (int slot = 1; slot <= 5; ++slot) {
    const std::string n = std::to_string(slot);
    const int type = mail["item_type_" + n].asInt(), count = mail["item_count_" + n].asInt();
    if (count <= 0) continue;
    if (type == 0) gold += count;
    if (type == 8) diamonds += count;
    if (type != 0 && type != 8) items[mail["item_id_" + n].asInt()] += count;
  }
  ASSERT_GT(gold + diamonds + static_cast<int>(items.size()), 0) << "the welcome mail brings something";
  EXPECT_EQ(then["golds"].asInt() - before["golds"].asInt(), gold);
  EXPECT_EQ(then["diamond"].asInt() - before["diamond"].asInt(), diamonds);
  for (const auto& [item, count] : items)
    EXPECT_EQ(bagCount(then, item) - bagCount(before, item), count) << item;

  // The purchase: one goods sold out, paid in its currency, in the bag.
  ASSERT_TRUE(around(bot, "tour store purchase: buy them", &before, &then)) << log(bot);
  const Json::Value& was = before["buy_items"]["normal"];
  const Json::Value& is = then["buy_items"]["normal"];
  ASSERT_EQ(is["buy_ids"].size(), was["buy_ids"].size() + 1) << log(bot);
  const int goodsId = is["buy_ids"][is["buy_ids"].size() - 1].asInt();
  const ShopDB goods(goodsId);
  const char* purse = goods.getCurrencyType() == 0 ? "golds" : "diamond";
  EXPECT_EQ(before[purse].asInt() - then[purse].asInt(), goods.getPrice()) << goodsId;
  EXPECT_EQ(bagCount(then, goods.getItemID()) - bagCount(before, goods.getItemID()), goods.getItemCount());
  EXPECT_EQ(is["refresh_group"], was["refresh_group"]);

  // The paid refresh: the next group, its price in diamonds, nothing bought
  // in it yet.
  ASSERT_TRUE(around(bot, "tour store refresh: pay for the refresh", &before, &then)) << log(bot);
  EXPECT_NE(then["buy_items"]["normal"]["refresh_group"], before["buy_items"]["normal"]["refresh_group"]);
  EXPECT_EQ(before["diamond"].asInt() - then["diamond"].asInt(), UIRefreshStore::getCost());
  EXPECT_EQ(then["buy_items"]["normal"]["buy_ids"].size(), 0u);

  // The line in the world channel, stored once under the player's name.
  Json::Value history = call(*world.service, "chat.send_to_world", parseJson(R"({"latest_message_id": 0})"),
                             SessionManager::getInstance()->getSessionID());
  int mine = 0;
  for (const Json::Value& m : history["result"]["messages"]) {
    if (m["message"].asString() == Autoplay::kChatMessage) ++mine;
  }
  EXPECT_EQ(mine, 1) << toJson(history);
}

// A player whose purse covers nothing in the store and no refresh: the
// purchase is left out for want of goods within the purse, the refresh is
// refused by the diamond shortage prompt (closed with its no button), and
// the server's purse and store stay as they were.
TEST_F(AutoplayGoals, StoreGoalsThePurseCannotCoverAreSkippedWithTheirReasons) {
  prepare = [](Json::Value& s) {
    s["golds"] = 0;
    s["diamond"] = 0;
  };
  Autoplay::Options options;
  options.goals = {"store purchase", "store refresh"};
  Autoplay bot(options);
  ASSERT_TRUE(playGoals(bot)) << log(bot);
  ASSERT_EQ(bot.state(), Autoplay::State::Done) << bot.stuckReason() << "\n" << log(bot);
  EXPECT_EQ(bot.totals().toursDone, 0) << log(bot);
  EXPECT_EQ(bot.totals().skipped,
            (std::vector<std::string>{"store purchase (nothing on sale within the purse)",
                                      "store refresh (refused: diamonds short; tap no_button)"}))
      << log(bot);
  const Json::Value s = stored();
  EXPECT_EQ(s["golds"].asInt(), 0);
  EXPECT_EQ(s["diamond"].asInt(), 0);
  EXPECT_EQ(s["buy_items"]["normal"]["buy_ids"].size(), 0u);
  const std::vector<std::string> asked = world.actions();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "shop.buy_items"), 0);
}

// Players who start in the same second draw the same names. Here every
// name the city tries at the first login is taken meanwhile, and so is the
// first the player draws: the bot takes a nickname through the player
// window as a person does, the dice again after a refusal once the clock's
// second has moved on, and the tour goes on.
TEST_F(AutoplayGoals, APlayerTheCityGaveNoNicknameTakesOneThroughThePlayerWindow) {
  prepare = [](Json::Value& s) { s["nickname"] = ""; };
  namesToTake = UIMain::kFirstNickAttempts + 1;
  Autoplay::Options options;
  options.goals = {"chat message"};
  Autoplay bot(options);
  ASSERT_TRUE(playGoals(bot)) << log(bot);
  ASSERT_EQ(bot.state(), Autoplay::State::Done) << bot.stuckReason() << "\n" << log(bot);
  EXPECT_EQ(bot.goalCount(), 2u) << "the nickname first";
  EXPECT_EQ(bot.totals().toursDone, 2) << log(bot);
  EXPECT_TRUE(bot.totals().skipped.empty()) << log(bot);
  EXPECT_EQ(bot.totals().errors, 0) << log(bot);
  EXPECT_EQ(bot.totals().nicknamesRefused, UIMain::kFirstNickAttempts + 1) << log(bot);
  std::vector<std::string> takenNames;
  {
    std::lock_guard<std::mutex> lock(storeMutex_);
    takenNames = taken;
  }
  ASSERT_EQ(takenNames.size(), static_cast<size_t>(UIMain::kFirstNickAttempts + 1));
  const std::string nickname = stored()["nickname"].asString();
  EXPECT_FALSE(nickname.empty());
  EXPECT_EQ(std::find(takenNames.begin(), takenNames.end(), nickname), takenNames.end()) << nickname;
  EXPECT_EQ(UserPool::getInstance()->nickname, nickname);
  int retries = 0;
  for (const Autoplay::Step& step : bot.steps())
    retries += step.action.find("refused (") != std::string::npos;
  EXPECT_EQ(retries, 1) << log(bot);
  const std::vector<std::string> asked = world.actions();
  EXPECT_EQ(std::count(asked.begin(), asked.end(), "user.modify_nickname"), UIMain::kFirstNickAttempts + 2);
}

}  // namespace
