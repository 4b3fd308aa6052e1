// The mail window against the reference server: which mails are listed
// and how (read, attachments, kind), what an open mail offers, claims paid
// once, arena mails drawn from their reward rows, and a claim whose reply
// finds the window gone.
#include <gtest/gtest.h>

#include <algorithm>

#include "App/GlobalFunc.h"
#include "Data/Pool/UserPool.h"
#include "RewardScreensFixture.h"
#include "View/UI/UIEmail.h"
#include "View/Widget/GrayRender.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

// A listed row: mail id, kind, read flag, drawn grey.
struct MailRow {
  // The id alone does not identify a row: system mail 1, the rank mail and the promotion mail are
  // all listed with id 1, so lookups and comparisons need the kind as well.
  int id, kind;
  bool read, grey;
  bool operator==(const MailRow& o) const {
    return id == o.id && kind == o.kind && read == o.read && grey == o.grey;
  }
};

// Lets a failed comparison of row lists print readable values; the flags come out as 0 or 1, so a
// read, grey row ends in "1,1)".
std::ostream& operator<<(std::ostream& out, const MailRow& r) {
  return out << "(" << r.id << "," << r.kind << "," << r.read << "," << r.grey << ")";
}

// The tests share one path: prepare seeds the server's mail box, enterCity brings the client in,
// open shows the list, and openRow and closeMail work on single mails. Seeding comes first so that
// the mails are there when the client arrives.
class MailEndToEnd : public rewardfx::ScreenTest {
 protected:
  static Json::Value systemMail(int id, const std::string& title, int gold) {
    Json::Value m(Json::objectValue);
    m["id"] = id;
    m["art"] = "mail.png";
    m["date"] = "2015-03-06 10:00:00";
    m["sender"] = "系统";
    m["title_name"] = title;
    m["title_description"] = "请查收";
    m["info1"] = "这是一封测试邮件。";
    m["info2"] = "";
    // All five slots are written even when empty. Only slot 1 can hold an amount, so a gold of
    // 1000 gives one attachment and a gold of 0 gives a mail with none.
    for (int i = 1; i <= 5; ++i) {
      const std::string n = std::to_string(i);
      m["item_type_" + n] = 0;
      m["item_id_" + n] = 0;
      m["item_count_" + n] = i == 1 ? gold : 0;
    }
    return m;
  }
  static Json::Value arenaMail(int row, const std::string& text, const char* table) {
    Json::Value m(Json::objectValue);
    m["text"] = text;
    m["row"] = row;
    // The table name is turned into a std::string because == on two char pointers would compare
    // addresses. The last number of a triple is its amount: the 500 here is what the rank test
    // expects to be paid in diamonds.
    m["rewards"] = std::string(table) == "pvp_rank" ? parseJson("[[9, 0, 500], [0, 0, 100000]]")
                                                    : parseJson("[[9, 0, 10], [0, 0, 2000]]");
    return m;
  }
  // Mails 1 (unread, 1000 gold), 2 (unread, nothing), 3 (read, nothing),
  // 4 (read, 1000 gold: taken), an arena rank mail and a promotion mail.
  void prepare() {
    edit([](Json::Value& s) {
      Json::Value& box = s["private"]["mail"];
      // Kept above the ids 1 to 6 used below, so that a mail added by the server would not take
      // one of them.
      box["next_id"] = 10;
      box["system"]["1"] = systemMail(1, "奖励一", 1000);
      box["system"]["2"] = systemMail(2, "公告二", 0);
      box["system"]["3"] = systemMail(3, "公告三", 0);
      box["system"]["4"] = systemMail(4, "奖励四", 1000);
      box["read"] = parseJson("[3, 4]");
      // The key 5 is only the place in the box. The list shows the row instead, which is 1 for
      // this mail and for the promotion mail under key 6.
      box["pvp_rank"]["5"] = arenaMail(1, "竞技场每日排名第1名奖励", "pvp_rank");
      box["pvp_upgrade"]["6"] = arenaMail(1, "竞技场排名提升至第1名", "pvp_upgrade");
      s["private"]["day"] = "2015-03-07";  // today begun: no welcome mail
    });
  }
  // The returned reference keeps the window object alive even after it is closed, so a test that
  // needs it destroyed has to drop the reference itself. The result is null when the window could
  // not be created.
  engine::RefPtr<UIEmail> open() {
    engine::RefPtr<UIEmail> window(UIEmail::create());
    if (!window) return window;
    // as the city's mail building places it
    UIManager::getInstance()->showUIWithMask(window, 999, false);
    EXPECT_TRUE(settle());
    frames(2);
    return window;
  }
  static std::vector<MailRow> rows(UIEmail* window) {
    std::vector<MailRow> out;
    // The grey flag is taken from the drawn touch area and not worked out from isRead, so a read
    // row that is not drawn grey shows up as a difference.
    for (UIEmailListEvery* r : window->getRows())
      out.push_back({r->getMailId(), r->getKind(), r->isRead(), GrayRender::isGray(r->getTouchArea())});
    return out;
  }
  // Returns null for a mail that is not listed, which the tests use to check that a claimed mail
  // has left. The pointer belongs to the current list, so look the row up again after a claim.
  static UIEmailListEvery* rowOf(UIEmail* window, int id, int kind) {
    for (UIEmailListEvery* r : window->getRows()) {
      if (r->getMailId() == id && r->getKind() == kind) return r;
    }
    return nullptr;
  }
  // Searched from the game layer because the open mail is not part of the list window. Null means
  // that no mail is open.
  static engine::ui::Widget* openMail() { return find(GameLayer::getInstance(), "system_tc_root"); }
  // Scrolls the row into sight, taps it and waits for the open mail to pop
  // in.
  static engine::ui::Widget* openRow(UIEmail* window, UIEmailListEvery* row) {
    // Lets callers pass the result of rowOf straight in: a missing row comes back as a null mail,
    // which their own assertion reports.
    if (row == nullptr) return nullptr;
    const std::vector<UIEmailListEvery*> list = window->getRows();
    // Positions 0 to 2 are reached from the top and later ones from the bottom. In the full list
    // of five, the rank mail at position 3 is tapped after a jump to the bottom.
    const bool lower = std::find(list.begin(), list.end(), row) - list.begin() >= 3;
    if (lower) {
      window->getScrollView()->jumpToBottom();
    } else {
      window->getScrollView()->jumpToTop();
    }
    // One frame lets the jump take effect before the tap is aimed at the row.
    frames(1);
    if (!tap(row->getTouchArea())) return nullptr;
    frames(30);
    return openMail();
  }
  static void closeMail() {
    // Taps near the screen corner instead of on a button, since some mails hide their close
    // button. It stops as soon as the mail is gone and gives up after three tries, which the check
    // below reports.
    for (int i = 0; i < 3 && openMail() != nullptr; ++i) {
      engine::input::tap(engine::Vec2(5, 5));
      frames(30);
    }
    EXPECT_EQ(openMail(), nullptr);
  }
};

TEST_F(MailEndToEnd, SystemMailsComeFirstTheClaimedOnesLeaveAndTheReadOnesAreGrey) {
  prepare();
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIEmail> window = open();
  ASSERT_TRUE(window);
  const std::vector<MailRow> expected = {{1, kMailSystem, false, false},
                                         {2, kMailSystem, false, false},
                                         {3, kMailSystem, true, true},
                                         {1, kMailPvpRank, false, false},
                                         {1, kMailPvpUpgrade, false, false}};
  EXPECT_EQ(rows(window), expected) << "mail 4 was read with attachments: claimed";
  UIEmailListEvery* first = rowOf(window, 1, kMailSystem);
  EXPECT_EQ(text(first, "name_label"), "奖励一");
  EXPECT_EQ(text(first, "mail_name_label"), "系统");
  EXPECT_EQ(text(first, "time_count_label"), "2015-03-06 10:00:00");
  UIEmailListEvery* rank = rowOf(window, 1, kMailPvpRank);
  EXPECT_EQ(text(rank, "name_label"), "竞技场排名奖励");
  EXPECT_EQ(text(rank, "mail_name_label"), "竞技场管理员");
  EXPECT_EQ(text(rank, "time_count_label"), "竞技场每日排名第1名奖励");
  // rows from the top, 118 apart
  const std::vector<UIEmailListEvery*> list = window->getRows();
  ASSERT_EQ(list.size(), 5u);
  EXPECT_FLOAT_EQ(list[0]->getPositionY() - list[1]->getPositionY(), UIEmail::kRowHeight);
  // A row's position is its middle, hence the half height. In an inner container 590 high, the
  // first row would sit at 590 - 59 = 531 and the second at 413.
  EXPECT_FLOAT_EQ(list[0]->getPositionY(),
                  window->getScrollView()->getInnerContainerSize().height - UIEmail::kRowHeight / 2);
}

TEST_F(MailEndToEnd, AnOpenMailOffersWhatItsReadFlagAttachmentsAndKindAllow) {
  struct Case {
    int id, kind;
    bool yes, close;
    int attachments;
    bool secondText;  // "info_2_label"
  };
  const Case cases[] = {
      {1, kMailSystem, true, false, 1, true},      // unread with attachments: take them
      {2, kMailSystem, true, true, 0, true},       // unread without: the layout's buttons
      {3, kMailSystem, false, true, 0, true},      // read: close only
      {1, kMailPvpRank, true, false, 5, false},    // the rank reward row's five rewards
      {1, kMailPvpUpgrade, true, false, 3, false}  // the promotion row's three
  };
  prepare();
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIEmail> window = open();
  ASSERT_TRUE(window);
  // One window serves all the cases. Each mail is closed without being confirmed, so nothing is
  // claimed and mail 1 and the rank mail can be opened again after the loop.
  for (const Case& c : cases) {
    UIEmailListEvery* row = rowOf(window, c.id, c.kind);
    ASSERT_NE(row, nullptr) << c.id << "/" << c.kind;
    engine::ui::Widget* mail = openRow(window, row);
    ASSERT_NE(mail, nullptr) << c.id << "/" << c.kind;
    EXPECT_EQ(visible(mail, "yes_button"), c.yes) << c.id << "/" << c.kind;
    EXPECT_EQ(visible(mail, "close_button"), c.close) << c.id << "/" << c.kind;
    EXPECT_EQ(visible(mail, "info_2_label"), c.secondText) << c.id << "/" << c.kind;
    int shownSlots = 0;
    // Each visible slot adds 1, so the promotion mail, with three of its five panels shown, gives
    // 3.
    for (int slot = 1; slot <= 5; ++slot) shownSlots += visible(mail, "panel_" + std::to_string(slot));
    EXPECT_EQ(shownSlots, c.attachments) << c.id << "/" << c.kind;
    closeMail();
  }
  // the rank mail's rewards are of the general reward types: 500 diamonds
  // first, then gold
  engine::ui::Widget* mail = openRow(window, rowOf(window, 1, kMailPvpRank));
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(text(mail, "title_name_label"), "竞技场排名奖励");
  EXPECT_EQ(text(find(mail, "panel_1"), "count_Label"), "x 500");
  auto* picture = dynamic_cast<engine::ui::ImageView*>(find(find(mail, "panel_1"), "widgetkit_picture"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getImagePath(), "common/diamond.png");
  closeMail();
  // a system mail's gold is drawn by the mail item types: currency row 0
  mail = openRow(window, rowOf(window, 1, kMailSystem));
  ASSERT_NE(mail, nullptr);
  EXPECT_EQ(text(find(mail, "panel_1"), "count_Label"), "x 1000");
  EXPECT_EQ(text(mail, "info_label"), "这是一封测试邮件。");
  picture = dynamic_cast<engine::ui::ImageView*>(find(find(mail, "panel_1"), "widgetkit_picture"));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->getImagePath(), GlobalFunc::getAutoIconPath("common/gold.png"));
}

TEST_F(MailEndToEnd, TakingAttachmentsPaysOnceAndTheMailLeavesTheList) {
  prepare();
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIEmail> window = open();
  ASSERT_TRUE(window);
  // Read from the server before the claim, as the base for both later checks. A claim paid twice
  // would show as golds + 2000.
  const int golds = state()["golds"].asInt();
  engine::ui::Widget* mail = openRow(window, rowOf(window, 1, kMailSystem));
  ASSERT_NE(mail, nullptr);
  engine::ui::Widget* yes = find(mail, "yes_button");
  ASSERT_TRUE(tap(yes));
  tap(yes);  // sent once: the mail is closing
  ASSERT_TRUE(settle());
  frames(30);
  EXPECT_EQ(openMail(), nullptr) << "the open mail closed at once";
  EXPECT_EQ(state()["golds"].asInt(), golds + 1000);
  EXPECT_EQ(UserPool::getInstance()->golds, golds + 1000);
  EXPECT_EQ(rowOf(window, 1, kMailSystem), nullptr) << "read with attachments: gone";

  // an unread mail without attachments: its confirm marks it read
  mail = openRow(window, rowOf(window, 2, kMailSystem));
  ASSERT_NE(mail, nullptr);
  ASSERT_TRUE(tap(find(mail, "yes_button")));
  ASSERT_TRUE(settle());
  frames(30);
  // The row is still listed after its confirm, unlike mail 1 above: being read removes a system
  // mail only if it had attachments.
  UIEmailListEvery* read = rowOf(window, 2, kMailSystem);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->isRead());
  EXPECT_TRUE(GrayRender::isGray(read->getTouchArea()));
  EXPECT_EQ(state()["golds"].asInt(), golds + 1000);
}

TEST_F(MailEndToEnd, ATakenRankMailStaysListedAndPaysOnce) {
  prepare();
  ASSERT_TRUE(enterCity());
  engine::RefPtr<UIEmail> window = open();
  ASSERT_TRUE(window);
  const int diamonds = state()["diamond"].asInt();
  // The second round repeats the same taps on a reward already taken. The balance must end at 500
  // above the start, not 1000, with one entry in the taken list.
  for (int attempt = 0; attempt < 2; ++attempt) {
    UIEmailListEvery* rank = rowOf(window, 1, kMailPvpRank);
    ASSERT_NE(rank, nullptr) << attempt << ": a rank mail is always listed";
    engine::ui::Widget* mail = openRow(window, rank);
    ASSERT_NE(mail, nullptr);
    ASSERT_TRUE(visible(mail, "yes_button")) << "and always offers its confirm button";
    ASSERT_TRUE(tap(find(mail, "yes_button")));
    // The reply has to be in before the next round, or the second claim could overlap the first
    // instead of following it.
    ASSERT_TRUE(settle());
    frames(30);
  }
  EXPECT_EQ(state()["diamond"].asInt(), diamonds + 500);
  EXPECT_EQ(UserPool::getInstance()->diamond, diamonds + 500);
  EXPECT_EQ(state()["private"]["mail"]["pvp_rank_taken"].size(), 1u);
}

TEST_F(MailEndToEnd, AClaimWhoseWindowHasGoneOnlyRefreshesTheCity) {
  prepare();
  ASSERT_TRUE(enterCity());
  // Put in place before the window opens, so that the window's own list request is counted too.
  rewardfx::CapturingProxy& server = useProxy();
  engine::RefPtr<UIEmail> window = open();
  ASSERT_TRUE(window);
  const int golds = state()["golds"].asInt();
  engine::ui::Widget* mail = openRow(window, rowOf(window, 1, kMailSystem));
  ASSERT_NE(mail, nullptr);
  // Taken before the tap, so the wait below can end only on something that arrived after it, which
  // shows the claim is on its way.
  const int before = server.arrived();
  server.hold(true);
  ASSERT_TRUE(tap(find(mail, "yes_button")));
  ASSERT_TRUE(waitFor([&] { return server.arrived() > before; }));
  frames(30);
  // the mail window goes while the claim waits
  ASSERT_TRUE(tap(find(window, "close_button")));
  EXPECT_FALSE(isShown(window));
  // Drops the test's own reference. With it the window object would live on, and the reply would
  // not meet a window that is really gone.
  window = nullptr;
  frames(2);
  server.hold(false);
  ASSERT_TRUE(settle());
  frames(2);
  // The payment still reaches the client's pool, although the window that sent the claim no longer
  // exists.
  EXPECT_EQ(UserPool::getInstance()->golds, golds + 1000);
  // The one request is from opening the window; a refresh of the list after the claim would make
  // it two.
  EXPECT_EQ(server.requests("email.list").size(), 1u) << "no list asked for a closed window";
}

}  // namespace
