// The rules on the game's own packaged content: a new player can play the
// first check point, draw, shop, sign in, read mail and enter the arena.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "../ServerFixture.h"
#include "Data/DB/DBUtils.h"
#include "Data/DB/HeroHitPoints.h"
#include "Data/DB/UserGuideDB.h"
#include "Data/Pool/HeroPool.h"
#include "Fight/FightHelper.h"
#include "RulesWorld.h"
#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "rules/ConfigTables.h"
#include "rules/RuleContext.h"
#include "support/TestEnv.h"

using rulestest::array;
using rulestest::object;

namespace {

// Registers and logs in a new player; the login reply's result (with its
// "sessionid"), null when either failed.
Json::Value newPlayer(vserver::GameService& service) {
  // Registration has to come first, since the login uses the account it creates. An empty pair of
  // braces returns a null value, which the callers catch with their isObject() check.
  if (call(service, "user.register", credentials("newbie", "secret1"))["status"].asInt() != 0) return {};
  Json::Value login = call(service, "user.login", credentials("newbie", "secret1"));
  return login["status"].asInt() == 0 ? login["result"] : Json::Value();
}

}  // namespace

// Walks through a first day in one session. Ids are taken from the login snapshot where possible,
// so the test follows changes in what a new player receives.
TEST(PackagedContentRules, ANewPlayerPlaysTheFirstDayOnTheShippedContent) {
  engine::LogCapture log;
  vserver::GameService service(testServerConfig());
  ASSERT_TRUE(service.start());
  const Json::Value snapshot = newPlayer(service);
  ASSERT_TRUE(snapshot.isObject());
  const std::string session = snapshot["sessionid"].asString();
  // Checked before front() is called below, which is undefined on an empty list.
  ASSERT_FALSE(snapshot["heros"].empty());
  // Any owned hero will do. Object keys are strings, so the id is converted before it goes into
  // the requests as a number.
  const int hero = std::stoi(snapshot["heros"].getMemberNames().front());
  // Sends one action in the player's session and returns its result. It uses EXPECT because a
  // fatal assertion cannot be used in a function that returns a value; after a failure the test
  // goes on with whatever result came back.
  auto act = [&](const char* action, Json::Value members = Json::Value(Json::objectValue)) {
    Json::Value r = call(service, action, members, session);
    EXPECT_EQ(r["status"].asInt(), 0) << action << ": " << r["message"].asString();
    return r["result"];
  };

  act("battle.start_battle", object({{"check_point_id", 1001}, {"position", array({hero, {}, {}, {}, {}})}}));
  Json::Value end = act("battle.end_battle", object({{"check_point_id", 1001},
                                                     {"status", "success"},
                                                     {"hero_ids", array({hero})},
                                                     {"count", 1},
                                                     {"star", 3}}));
  EXPECT_EQ(end["check_point"]["normal"]["1001"]["star"].asInt(), 3);
  EXPECT_FALSE(end["rewards"][0].empty());

  Json::Value draw = act("draw.one_draw", object({{"draw_type", "normal"}, {"free_draw", 1}}));
  EXPECT_GT(draw["reward"].asInt(), 0);
  // The purchase has to name the refresh group and an id from the same offer, so both come from
  // the snapshot.
  const Json::Value store = snapshot["buy_items"]["normal"];
  ASSERT_FALSE(store["store_ids"].empty());
  act("shop.buy_items", object({{"refresh_group", store["refresh_group"]},
                                {"store_name", "normal"},
                                {"store_ids", array({store["store_ids"][0]})}}));
  act("user.get_login_reward");
  Json::Value mail = act("email.list");
  // A new player has exactly one system mail. The assertion also protects the access to element 0
  // in the next request.
  ASSERT_EQ(mail["system_emails"].size(), 1u);
  act("email.get_reward",
      object({{"email_id", mail["system_emails"][0]["id"]}, {"email_type", "system_emails"}}));
  act("pvp.setup_top_heros", object({{"hero_ids", array({hero})}}));
  // The team was set up just before but no arena battle has been fought, and the rank reads 0.
  EXPECT_EQ(act("pvp.get_my_pvp")["pvp_info"]["rank"].asInt(), 0);
  act("user.refresh_energy");
  act("shop.refresh_skill_point");
  act("rank.get_diamond_ranking");
}

// Needs no running service: it opens the packaged tables directly and asks for the catalogue of
// one or two sample ids per kind. The last row shows that an unknown id gives an empty name
// instead of a guess.
TEST(PackagedContentRules, EveryItemKindOfTheShippedContentLandsInItsBagCatalogue) {
  rules::ConfigTables cfg;
  ASSERT_TRUE(cfg.open(testenv::packageDir() + "/velto/common/velto"));
  struct Case {
    int itemId;
    const char* catalogue;
  };
  const Case cases[] = {
      {6013, "equipment_broken"}, {8101, "page_broken"}, {8001, "page"},    {5001, "equipment"},
      {7006, "hero_broken"},      {9001, "supply"},      {13001, "supply"}, {424242, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(rules::catalogOf(cfg, c.itemId), c.catalogue) << c.itemId;
}

TEST(PackagedContentRules, ANewPlayerStartsTheGuideAndHoldsWhatItsStagesNeed) {
  engine::LogCapture log;
  vserver::GameService service(testServerConfig());
  ASSERT_TRUE(service.start());
  const Json::Value snapshot = newPlayer(service);
  ASSERT_TRUE(snapshot.isObject());
  const std::string session = snapshot["sessionid"].asString();
  // Checked before the guide is completed further down, as are the bag contents, which come from
  // this same snapshot.
  EXPECT_EQ(snapshot["guide_complete_stage"].asInt(), 0) << "the client is then at stage 1";

  rules::ConfigTables cfg;
  ASSERT_TRUE(cfg.open(testenv::packageDir() + "/velto/common/velto"));
  // The hero list comes from the content's own row and is parsed with the client's function, so
  // the server's grant is compared with what the client will expect.
  const std::vector<int> guideHeroes =
      UserGuideDB::guideHeroIds(rules::textOf(cfg.row("SELECT heros FROM user_guide WHERE id = 1"), "heros"));
  ASSERT_EQ(guideHeroes.size(), 3u);
  Json::Value done = call(service, "user.complete_user_guide", Json::Value(Json::objectValue), session);
  ASSERT_EQ(done["status"].asInt(), 0) << done["message"].asString();
  // Each guide hero must be granted by the completion, while its first-slot piece must already be
  // in the bag at login.
  for (int hero : guideHeroes) {
    EXPECT_TRUE(done["result"]["heros"].isMember(std::to_string(hero))) << hero;
    // Stage 8 has the player put this on: the bag holds it from the start.
    const Json::Value slot = cfg.row(
        "SELECT equipment_id FROM hero_color WHERE hero_id = ? AND hero_color = 1 AND position = 1", {hero});
    const std::string equipment = std::to_string(rules::intOf(slot, "equipment_id"));
    EXPECT_GE(snapshot["package"]["equipment"][equipment]["count"].asInt(), 1) << hero << ": " << equipment;
  }
  // Completing the guide pays once: the second call is refused and must bring no heroes. size() is
  // 0 for a null result too.
  Json::Value again = call(service, "user.complete_user_guide", Json::Value(Json::objectValue), session);
  EXPECT_NE(again["status"].asInt(), 0);
  EXPECT_EQ(again["result"]["heros"].size(), 0u);
}

// The server checks a reported expedition unit against the maximum the
// battle gives it: both must come to the same integer for the same hero,
// whether it fights for the player (HeroPool) or as a rival (its record).
TEST(PackagedContentRules, TheServersHitPointMaximumIsTheBattles) {
  engine::LogCapture log;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  const std::vector<std::string>& paths = files->getSearchPaths();
  // The file utilities are one shared instance, so the path may already be there from another test
  // and is added only when missing.
  if (std::find(paths.begin(), paths.end(), "velto/") == paths.end()) files->addSearchPath("velto/");
  // The order matters: the old instance goes first, then the storage path is set, and only then
  // does getInstance() run, so that the database works in a fresh temporary directory.
  Utils::DBUtils::destroyInstance();
  Utils::DBUtils::setStoragePath(testenv::makeTempSubdir("storage"));
  ASSERT_NE(Utils::DBUtils::getInstance(), nullptr);
  rules::ConfigTables cfg;
  ASSERT_TRUE(cfg.open(testServerConfig().configDb));
  struct Case {
    int id, level, star, color;
    std::vector<std::array<int, 2>> worn;  // equipment id, star
  };
  // Ranges from a bare hero at level 1 to higher levels, stars and colours with up to three worn
  // pieces, so that each factor takes part in at least one comparison.
  const Case cases[] = {
      {1, 1, 1, 1, {}},
      {1, 37, 3, 4, {{5014, 3}, {5002, 0}}},
      {43, 20, 2, 6, {{5014, 5}, {5026, 0}, {5020, 1}}},
      {21, 55, 5, 2, {{5008, 0}}},
      {3, 12, 4, 3, {{5015, 2}, {5021, 4}}},
  };
  // Builds the same hero three times, as a pool entry, as a rival's record and as the server's
  // JSON, and compares the results. A new attribute has to be added to all three.
  for (const Case& c : cases) {
    // Hero 1 appears in two rows, so the pool is emptied to keep the earlier entry out of the
    // later comparison.
    HeroPool::getInstance()->clear();
    HeroPool::getInstance()->insertHero(c.id, c.level, 0, c.star, c.color);
    HeroPoolModel rival(c.id, c.level, 0, c.star, c.color);
    Json::Value hero = object({{"id", c.id}, {"level", c.level}, {"star", c.star}, {"color", c.color}});
    hero["wear"] = Json::Value(Json::arrayValue);
    // Slots count from 1 in the pool and the rival's record, while the JSON array is filled by
    // appending from index 0. Pieces therefore take the first slots without gaps.
    int slot = 1;
    for (const auto& piece : c.worn) {
      HeroPool::getInstance()->insertHeroEquip(c.id, slot, piece[0], piece[1], 0);
      rival.modifyEquip(slot, piece[0], piece[1], 0);
      hero["wear"].append(object({{"id", piece[0]}, {"star", piece[1]}, {"upgrade_star_remaining", 0}}));
      ++slot;
    }
    const int server = rules::heroMaxHp(cfg, hero);
    // Equality alone would also hold if all three sides came out as 0, so a real value is required
    // first.
    EXPECT_GT(server, 1) << c.id;
    EXPECT_EQ(HeroHitPoints::maxHp(FightHelper::getHeroHp(c.id)), server) << "own hero " << c.id;
    EXPECT_EQ(HeroHitPoints::maxHp(FightHelper::getEnermyHp(&rival)), server) << "rival hero " << c.id;
  }
  // The pool is shared by the whole process; clearing it keeps the last row's hero out of later
  // tests.
  HeroPool::getInstance()->clear();
}
