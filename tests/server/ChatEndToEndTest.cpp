// The city's chat window against the reference server: the newest world
// messages shown highest first, sending in each channel, private text that
// never leaves through the world channel, polling only while slid in, and
// replies that are empty or hostile.
#include <gtest/gtest.h>

#include <algorithm>

#include "Net/NetSocket/SessionManager.h"
#include "RewardScreensFixture.h"
#include "View/UI/UIChatWin.h"
#include "engine/base/Utf8.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace {

// The tests act through taps and typing and read the result back from the rows on screen, while
// other players speak by calling the service directly. A request is only settled once settle()
// returns, so the checks come after it.
class ChatEndToEnd : public rewardfx::ScreenTest {
 protected:
  // Looks only at the direct children of the game layer and gives null when none is a chat window.
  static UIChatWin* chat() {
    for (engine::Node* n : GameLayer::getInstance()->getChildren()) {
      if (auto* c = dynamic_cast<UIChatWin*>(n)) return c;
    }
    return nullptr;
  }
  // The pull handle, as the player slides the window in or out.
  static void pull() {
    // A failed ASSERT in a helper returns from the helper alone; the test itself goes on.
    ASSERT_TRUE(engine::input::tapWidget("right_button"));
    frames(30);  // the slide (0.3 s)
  }
  // The rows of a scroll view, top first.
  static std::vector<UIChatWinChild*> rows(engine::ui::ScrollView* view) {
    std::vector<UIChatWinChild*> out;
    for (engine::Node* n : view->getScrolledChildren()) {
      if (auto* r = dynamic_cast<UIChatWinChild*>(n)) out.push_back(r);
    }
    // The order of the children need not be the order on screen, so the rows are sorted by height.
    // Y grows upwards, so the largest comes first.
    std::sort(out.begin(), out.end(),
              [](UIChatWinChild* a, UIChatWinChild* b) { return a->getPositionY() > b->getPositionY(); });
    return out;
  }
  // Compares the whole text and gives the topmost match, or null.
  static UIChatWinChild* rowOf(engine::ui::ScrollView* view, const std::string& message) {
    for (UIChatWinChild* r : rows(view)) {
      if (text(r, "Label_talk") == message) return r;
    }
    return nullptr;
  }
  // Speaks in the world channel with another player's session, past the window under test, so the
  // client learns of the message only by asking.
  void say(const std::string& session, const std::string& message) {
    Json::Value m(Json::objectValue);
    m["message"] = message;
    m["latest_message_id"] = 0;
    ASSERT_EQ(call(*service, "chat.send_to_world", m, session)["status"].asInt(), 0);
  }
  // True means that the text was typed and the button tapped, not that anything was sent; a
  // refused text gives true as well.
  static bool send(const std::string& message) {
    if (!engine::input::typeText("TextField_talk", message)) return false;
    return engine::input::tapWidget("button_talk_send");
  }
};

TEST_F(ChatEndToEnd, TheWorldListShowsTheFiftyNewestMessagesHighestFirst) {
  const std::string bob = join("bob", "鲍勃");
  // All sixty are stored before the city is entered, so the first request already finds more than
  // the list shows. Fifty rows from 60 down leave 11 as the last, since 60 - 11 + 1 = 50.
  for (int i = 1; i <= 60; ++i) say(bob, "消息" + std::to_string(i));
  ASSERT_TRUE(enterCity());
  ASSERT_NE(chat(), nullptr) << "the city made the chat window";
  pull();
  ASSERT_TRUE(settle());
  frames(2);
  const std::vector<UIChatWinChild*> shown = rows(chat()->getWorldScroll());
  ASSERT_EQ(shown.size(), 50u);
  EXPECT_EQ(text(shown.front(), "Label_talk"), "消息60");
  EXPECT_EQ(text(shown.back(), "Label_talk"), "消息11");
  // Strictly falling ids also rule out a message shown twice.
  for (size_t i = 1; i < shown.size(); ++i)
    EXPECT_GT(shown[i - 1]->getMessageId(), shown[i]->getMessageId()) << i;
  EXPECT_EQ(chat()->getLatestWorldId(), shown.front()->getMessageId());
  EXPECT_EQ(text(shown.front(), "Label_user_name"), "鲍勃");
  EXPECT_EQ(text(shown.front(), "Label_talk_time"), "09:05");
  // Both pins belong to private lines, sent and received, so a world line shows neither.
  EXPECT_FALSE(visible(shown.front(), "pin_Label_me"));
  EXPECT_FALSE(visible(shown.front(), "pin_Label_user_talk"));
}

TEST_F(ChatEndToEnd, AWorldMessageIsSentOnceAndTouchingOnesOwnLineOnlyTells) {
  ASSERT_TRUE(enterCity());
  pull();
  ASSERT_TRUE(settle());
  ASSERT_TRUE(send("大家好"));
  ASSERT_TRUE(settle());
  frames(2);
  UIChatWinChild* mine = rowOf(chat()->getWorldScroll(), "大家好");
  ASSERT_NE(mine, nullptr);
  EXPECT_EQ(text(mine, "Label_user_name"), "阿丽丝");
  auto* field = dynamic_cast<engine::ui::TextField*>(engine::input::findWidget("TextField_talk"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getString(), "") << "emptied once the message was sent";
  // the next polls send nothing again
  pass(11);
  // Eleven seconds hold two polls. Had the text stayed pending, one of them would have sent it
  // again.
  ASSERT_TRUE(settle());
  // Without a message this call only reads, and latest id 0 asks for everything, so a size of 1
  // counts all that was ever stored.
  Json::Value history = call(*service, "chat.send_to_world", parseJson(R"({"latest_message_id": 0})"),
                             SessionManager::getInstance()->getSessionID());
  EXPECT_EQ(history["result"]["messages"].size(), 1u) << "stored once";
  // polls that bring nothing new leave the rows as they are
  EXPECT_EQ(rowOf(chat()->getWorldScroll(), "大家好"), mine);
  // one's own line: the tip, and the world panel stays
  ASSERT_TRUE(tap(mine->getNameLabel()));
  EXPECT_TRUE(sceneShows("不能和自己私聊"));
  EXPECT_EQ(chat()->getChannel(), UIChatWin::kWorldChannel);
  EXPECT_TRUE(chat()->getWorldScroll()->isVisible());
  // The partner is set to herself even though the channel stays; a private text to such a partner
  // is what the next test sees refused.
  EXPECT_EQ(chat()->getPartnerAccount(), "alice");
}

TEST_F(ChatEndToEnd, PrivateTextNeverLeavesThroughTheWorldChannel) {
  const std::string bob = join("bob", "鲍勃");
  say(bob, "有人吗");
  ASSERT_TRUE(enterCity());
  // The proxy records what the client really sends, which the rows on screen cannot show. It goes
  // in before the window opens so that the first chat request is caught too.
  rewardfx::CapturingProxy& server = useProxy();
  pull();
  ASSERT_TRUE(settle());
  UIChatWinChild* bobs = rowOf(chat()->getWorldScroll(), "有人吗");
  ASSERT_NE(bobs, nullptr);
  // bob's head opens the private channel with him
  ASSERT_TRUE(tap(bobs->getHeadArea()));
  ASSERT_TRUE(settle());
  EXPECT_EQ(chat()->getChannel(), UIChatWin::kPrivateChannel);
  EXPECT_EQ(chat()->getPartnerAccount(), "bob");
  EXPECT_TRUE(visible(chat(), "Panel_private"));
  EXPECT_EQ(text(find(chat(), "Panel_private"), "Label_user_name"), "鲍勃");
  // The same field and button serve both channels, so only the current channel decides where this
  // text goes.
  ASSERT_TRUE(send("悄悄话"));
  ASSERT_TRUE(settle());
  frames(2);
  UIChatWinChild* sent = rowOf(chat()->getPrivateScroll(), "悄悄话");
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->getKind(), UIChatWinChild::kPrivateSent);
  EXPECT_FALSE(visible(sent, "panel_user_head"));
  EXPECT_TRUE(visible(sent, "pin_Label_me"));
  // bob's answer reaches her private list as to her
  Json::Value answer = parseJson(R"({"latest_message_id": 0, "receiver": "alice", "message": "收到"})");
  ASSERT_EQ(call(*service, "chat.send_to_player", answer, bob)["status"].asInt(), 0);
  // Leaving the private panel and coming back makes the window ask again, so bob's answer arrives
  // without waiting for a poll.
  ASSERT_TRUE(tap(find(chat(), "Button_world")));
  ASSERT_TRUE(tap(find(chat(), "Button_private")));
  ASSERT_TRUE(settle());
  frames(2);
  UIChatWinChild* received = rowOf(chat()->getPrivateScroll(), "收到");
  ASSERT_NE(received, nullptr);
  EXPECT_EQ(received->getKind(), UIChatWinChild::kPrivateReceived);
  EXPECT_TRUE(visible(received, "pin_Label_user_talk"));

  // her own private line makes her the partner: a text then is refused
  sent = rowOf(chat()->getPrivateScroll(), "悄悄话");
  // Looked up again after the panel switches rather than relying on the row found earlier.
  ASSERT_NE(sent, nullptr);
  ASSERT_TRUE(tap(sent->getNameLabel()));
  EXPECT_EQ(chat()->getPartnerAccount(), "alice");
  frames(120);  // the tip has gone
  ASSERT_TRUE(send("不该发出"));
  // Tapping her own name gives the same words, so the tip proves the refusal only because the
  // earlier one has had time to go.
  EXPECT_TRUE(sceneShows("不能和自己私聊"));
  // polls go on in the world channel, minutes of them
  pass(21);
  ASSERT_TRUE(settle());
  const std::vector<Json::Value> world = server.requests("chat.send_to_world");
  // Keeps the loop below from passing on an empty list.
  ASSERT_GE(world.size(), 4u);
  for (const Json::Value& r : world) EXPECT_EQ(r["message"].asString(), "") << "a world poll carries no text";
  // Searches every request as raw text, whatever its action, so the refused line cannot hide in
  // another field or channel.
  for (const std::string& text : server.texts())
    EXPECT_EQ(text.find("不该发出"), std::string::npos) << "the refused text was sent: " << text;
  const std::vector<Json::Value> whispers = server.requests("chat.send_to_player");
  ASSERT_FALSE(whispers.empty());
  int carrying = 0;
  // Private polls use the same action with an empty message, so only requests that carry the text
  // are counted.
  for (const Json::Value& r : whispers) carrying += r["message"].asString() == "悄悄话";
  EXPECT_EQ(carrying, 1) << "the private text went once, to bob";
}

TEST_F(ChatEndToEnd, PollsRunEveryFiveSecondsWhileSlidInAndStopWhenOut) {
  ASSERT_TRUE(enterCity());
  rewardfx::CapturingProxy& server = useProxy();
  pull();
  ASSERT_TRUE(settle());
  EXPECT_TRUE(chat()->isPolling());
  const size_t opened = server.requests("chat.send_to_world").size();
  EXPECT_EQ(opened, 1u) << "one request as it slides in";
  pass(15.5);
  ASSERT_TRUE(settle());
  // Polls fall at 5, 10 and 15 seconds; the extra half second keeps the third off the edge, well
  // before the fourth at 20.
  EXPECT_EQ(server.requests("chat.send_to_world").size(), opened + 3);
  pull();  // out
  EXPECT_FALSE(chat()->isPolling());
  // Counts both channels, so a poll that merely changed channel would be noticed. The minute that
  // follows would hold twelve.
  auto chats = [&] {
    return server.requests("chat.send_to_world").size() + server.requests("chat.send_to_player").size();
  };
  const size_t before = chats();
  pass(60);
  ASSERT_TRUE(settle());
  EXPECT_EQ(chats(), before) << "nothing is sent while the window is out";
}

// A chat server that answers what the test scripts: empty and hostile
// replies.
TEST_F(ChatEndToEnd, EmptyAndHostileRepliesAreReadSafely) {
  ASSERT_TRUE(enterCity());
  // Longer than a message may be, so the cut to kMessageChars is really made.
  const std::string longText(300, 'x');
  // Replies go out in this order, one per request, so each step below must cause exactly one
  // request to meet the reply it names.
  std::vector<std::string> replies = {
      R"({"action":"chat.send_to_world","status":0,"message":"","result":{"messages":[]}})",
      R"({"action":"chat.send_to_world","status":0,"message":"","result":{}})",
      R"({"action":"chat.send_to_world","status":0,"message":"","result":{"messages":"none"}})",
      std::string(R"({"action":"chat.send_to_world","status":0,"message":"","result":{"messages":[)") +
          R"({"message":"没有编号"}, "not an object", )" + R"({"message_id":7,"message":"a\u0001b\u001b[2J)" +
          longText +
          R"(","nickname":"\u0007坏人坏人坏人坏人坏人坏人坏人坏人坏人坏人坏人坏人","adddate":"x","avatar":"99999999999",)"
          R"("level":-1,"sender":5},)" +
          R"({"message_id":4,"message":"旧消息","adddate":"2015-03-07 08:00:00","nickname":"甲","sender":"jia"}]}})",
      R"({"action":"chat.send_to_world","status":0,"message":"","result":{"messages":[]}})",
  };
  // Atomic because the peer may answer on a thread of its own. Past the end the index stays on the
  // last reply: a seventh request gives min(6, 4) = 4, the empty list.
  std::atomic<size_t> next{0};
  ScriptedPeer peer([&](const std::string&) {
    const size_t i = std::min<size_t>(next++, replies.size() - 1);
    return ScriptedPeer::reply(replies[i]);
  });
  // Changed only once the city is open, so the login and the city's own requests still reach the
  // real service.
  NetManager::getInstance()->setServerPort(peer.port());
  pull();  // reply 1: an empty array
  ASSERT_TRUE(settle());
  ASSERT_TRUE(send("你好"));  // reply 2: no messages at all
  ASSERT_TRUE(settle());
  auto* field = dynamic_cast<engine::ui::TextField*>(engine::input::findWidget("TextField_talk"));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->getString(), "你好") << "a reply without messages keeps the text";
  pass(5.1);  // reply 3: messages that are no array
  ASSERT_TRUE(settle());
  EXPECT_EQ(chat()->getLatestWorldId(), 0);
  pass(5);  // reply 4: hostile entries
  ASSERT_TRUE(settle());
  // In the reply 7 stands before 4 and after an entry without an id, so taking either the first or
  // the last element would go wrong.
  EXPECT_EQ(chat()->getLatestWorldId(), 7) << "the highest id, not the first element's";
  // Of the four entries, one has no id and one is a bare string, which leaves 7 and 4.
  ASSERT_EQ(chat()->getWorldMessages().size(), 2u) << "entries without an id are skipped";
  const UIChatWin::StructWoldTalkMessage& m = chat()->getWorldMessages().at(7);
  EXPECT_TRUE(engine::utf8::isValid(m.message));
  EXPECT_EQ(m.message.find('\x01'), std::string::npos);
  EXPECT_EQ(m.message.find('\x1b'), std::string::npos);
  // The length is in characters, not bytes. Cutting by bytes could split a Chinese character,
  // which the validity check above would catch.
  EXPECT_EQ(engine::utf8::length(m.message), UIChatWin::kMessageChars);
  EXPECT_EQ(engine::utf8::length(m.nickname), UIChatWin::kNameChars);
  EXPECT_EQ(m.nickname.find('\x07'), std::string::npos);
  EXPECT_EQ(m.sender, "") << "a sender that is not text is no account";
  // The -1 sent by the peer is raised to 0.
  EXPECT_EQ(m.level, 0);
  const std::vector<UIChatWinChild*> shown = rows(chat()->getWorldScroll());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.front()->getMessageId(), 7);
  EXPECT_EQ(text(shown.front(), "Label_talk_time"), "") << "no time in a date too short";
  EXPECT_EQ(text(shown.back(), "Label_talk_time"), "08:00");
  // a sender-less line gives no partner
  ASSERT_TRUE(tap(shown.front()->getNameLabel()));
  // The sender came as the number 5 and was stored as empty, so the tap has no account to choose.
  EXPECT_EQ(chat()->getPartnerAccount(), "");
  // the next poll asks after the highest id
  pass(5);
  ASSERT_TRUE(settle());
  const std::vector<std::string> sent = peer.requests();
  // One request on opening, one for the text and three polls make five. The last must ask from 7,
  // or old messages would be fetched again.
  ASSERT_GE(sent.size(), 5u);
  EXPECT_EQ(parseJson(sent.back())["latest_message_id"].asInt(), 7);
}

}  // namespace
