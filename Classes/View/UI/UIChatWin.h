// The chat window ("talk.json") that slides in from the city's left edge:
// a world channel and a private channel, each with its own text field,
// scroll view of rows ("talk_other.json", UIChatWinChild), outgoing text and
// sent flag. While slid in it polls its channel every 5 s ("chat.send_to_
// world" / "chat.send_to_player" with an empty message); sending posts the
// field's text. Other players' messages are outside input: every text is
// made valid UTF-8 without control characters and cut before it is kept.
// Created with the city, lives with it; main thread only.
#pragma once

#include <rapidjson/fwd.h>

#include <functional>
#include <map>
#include <string>

#include "Net/NetSocket/NetHandler.h"
#include "View/UI/CityScreens.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class Button;
class ScrollView;
class TextField;
}  // namespace engine::ui

// One message row. Kinds: 1 a world message, 2 a private message the player
// sent, 3 a private message to the player.
class UIChatWinChild : public engine::ui::Widget {
 public:
  using TouchCallback = std::function<void(UIChatWinChild*, engine::Ref*, TouchEventType)>;
  enum Kind { kWorld = 1, kPrivateSent = 2, kPrivateReceived = 3 };

  // Null (logged) when the layout cannot be loaded.
  static UIChatWinChild* create(int kind, int messageId, const std::string& addDate,
                                const std::string& avatar, int level, const std::string& message,
                                const std::string& nickname, const std::string& sender);
  void setUseHead(const std::string& avatar);
  void addTouchUseHeadCallFunc(TouchCallback callback) { headCallback_ = std::move(callback); }
  void addTouchUseNameCallFunc(TouchCallback callback) { nameCallback_ = std::move(callback); }

  int getMessageId() const { return messageId_; }
  int getKind() const { return kind_; }
  engine::ui::Widget* getHeadArea() const { return headArea_; }
  engine::ui::Widget* getNameLabel() const { return nameLabel_; }

 private:
  UIChatWinChild() = default;
  bool initWith(int kind, int messageId, const std::string& addDate, const std::string& avatar, int level,
                const std::string& message, const std::string& nickname);

  int kind_ = kWorld;
  int messageId_ = 0;
  engine::ui::Widget* root_ = nullptr;      // child
  engine::ui::Widget* headArea_ = nullptr;  // "Panel_user_icon"
  engine::ui::Widget* nameLabel_ = nullptr;
  TouchCallback headCallback_;
  TouchCallback nameCallback_;
};

class UIChatWin : public engine::ui::Widget, public CityChatWindow {
 public:
  enum Channel { kNoChannel = 0, kWorldChannel = 1, kPrivateChannel = 2 };
  static constexpr float kPollSeconds = 5.0f;
  static constexpr float kRowHeight = 125;
  static constexpr size_t kWorldRows = 50;  // the newest world messages shown
  // What is kept of another player's texts, in characters.
  static constexpr size_t kMessageChars = 100;
  static constexpr size_t kNameChars = 20;
  static constexpr size_t kAccountChars = 64;

  struct StructWoldTalkMessage {
    int messageId = 0;
    std::string adddate;  // "YYYY-MM-DD hh:mm:ss"
    std::string avatar;   // a head number
    int level = 0;
    std::string message;
    std::string nickname;
    std::string sender;  // account
  };
  struct StructPrivateTalkMessage : StructWoldTalkMessage {
    std::string receiver;  // account
  };

  // Null (logged) when the layout cannot be loaded.
  static UIChatWin* create();

  // Slid in (polling `channel` every 5 s) or out (no more polls).
  void chatWinVisible(int channel, bool visible) override;
  // The pull handle's touches.
  void addTouchShowEventCallFunc(ccWidgetTouchCallback callback) override;
  void ShowWoldTalkPanel();
  void ShowPrivateTalkPanel();
  void RefreshWordTalkList();
  void RefreshPrivateTalkList();
  // A poll, or the send of the channel's outgoing text; either way the
  // outgoing text is taken, so a later poll sends nothing again.
  void doNetWoldTalk(float dt);
  void doNetPrivateTalk(float dt);
  void NetWoldTalkSuccess(const std::string& action, int status, const rapidjson::Value& result,
                          const std::string& message);
  void NetPrivateTalkSuccess(const std::string& action, int status, const rapidjson::Value& result,
                             const std::string& message);
  void RefreshWordTalk();
  void RefreshPrivateTalk();
  void TabPrivatePanel(UIChatWinChild* child, engine::Ref* sender, TouchEventType type);
  void onTouchSend();

  int getChannel() const { return channel_; }
  int getLatestWorldId() const { return world_.latest; }
  int getLatestPrivateId() const { return private_.latest; }
  const std::string& getPartnerAccount() const { return partnerAccount_; }
  const std::map<int, StructWoldTalkMessage>& getWorldMessages() const { return worldMessages_; }
  const std::map<int, StructPrivateTalkMessage>& getPrivateMessages() const { return privateMessages_; }
  engine::ui::ScrollView* getWorldScroll() const { return worldScroll_; }
  engine::ui::ScrollView* getPrivateScroll() const { return privateScroll_; }
  bool isPolling() const;
  float getPanelWidth() const { return panelWidth_; }

 private:
  // What each channel keeps for itself: a private text can never leave
  // through the world channel.
  struct ChannelState {
    std::string outgoing;
    bool sent = false;
    int latest = 0;  // only grows
    // The rows no longer show the records (new records, or an emptied
    // view): the next refresh builds them again, otherwise it leaves them
    // (a row may be under the player's finger).
    bool stale = true;
  };

  UIChatWin() = default;
  bool initWindow();
  void switchTo(int channel);
  // The reply's messages, made fit to keep; the number kept. Raises the
  // channel's latest id to the highest id seen.
  // Rows of `records`, highest id first, at most `limit`.
  template <typename Record, typename KindOf>
  void fillRows(engine::ui::ScrollView* view, const std::map<int, Record>& records, size_t limit,
                KindOf kindOf);
  template <typename Record>
  int readMessages(const rapidjson::Value& result, bool withReceiver, std::map<int, Record>& into,
                   ChannelState* channel);

  float panelWidth_ = 0;
  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::Widget* pullButton_ = nullptr;
  engine::ui::Widget* worldPanel_ = nullptr;
  engine::ui::Widget* privatePanel_ = nullptr;
  engine::ui::TextField* worldField_ = nullptr;
  engine::ui::TextField* privateField_ = nullptr;
  engine::ui::Widget* partnerLabel_ = nullptr;
  engine::ui::Widget* sendButton_ = nullptr;
  engine::ui::Widget* worldButton_ = nullptr;
  engine::ui::Widget* privateButton_ = nullptr;
  engine::ui::ScrollView* worldScroll_ = nullptr;
  engine::ui::ScrollView* privateScroll_ = nullptr;
  int channel_ = kNoChannel;
  ChannelState world_;
  ChannelState private_;
  std::string partnerAccount_;
  std::string ownAccount_;  // the player's account, copied at creation
  std::map<int, StructWoldTalkMessage> worldMessages_;
  std::map<int, StructPrivateTalkMessage> privateMessages_;
  NetCallbackOwner callbacks_;
};
