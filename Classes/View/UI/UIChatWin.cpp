/*
 * Runs the chat window's two channels: it asks the server for messages, keeps them by id and turns
 * them into rows. A poll and a send take the same path, doNetWoldTalk or doNetPrivateTalk, which
 * passes on the latest known id and the outgoing text, empty for a plain poll. The reply handler
 * clears the text field after a send, stores the messages through readMessages, and has the rows
 * rebuilt only if the channel is stale. Showing a panel empties its view and sets stale, so a
 * following reply can fill it. Tapping a row's head or name picks the private chat partner.
 */
#include "View/UI/UIChatWin.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <type_traits>

#include "App/Log.h"
#include "Data/Pool/UserPool.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/ReplyMembers.h"
#include "Net/NetSocket/Actions/SocialActions.h"
#include "Sound/SoundManager.h"
#include "View/Widget/MsgTips.h"
#include "View/Widget/TouchHead.h"
#include "View/Widget/WidgetKit.h"
#include "engine/base/Utf8.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace {

constexpr const char* kWindowLayout = "talk.json";
constexpr const char* kRowLayout = "talk_other.json";
constexpr const char* kOwner = "UIChatWin";
constexpr const char* kWorldPoll = "chat_world_poll";
constexpr const char* kPrivatePoll = "chat_private_poll";
constexpr int kSelfPrompt = 58;  // "不能和自己私聊"

using engine::utf8::Newlines;
using engine::utf8::shownText;

// A head number written as text; 0 for anything else.
int headNumber(const std::string& avatar) {
  if (avatar.empty()) return 0;
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(avatar.c_str(), &end, 10);
  // The whole text must be a number from 0 to INT_MAX: "12" gives 12, while "12a" stops at the 'a'
  // and gives 0. errno is cleared before the call because strtol sets it on overflow but does not
  // reset it on success.
  if (errno != 0 || *end != '\0' || v < 0 || v > INT_MAX) return 0;
  return static_cast<int>(v);
}

// An account name of a message: kept only when it is storable text of a
// sane length (it may be sent back as a receiver).
std::string accountOf(const std::string& text) {
  const long chars = engine::utf8::storableLength(text);
  // Text that is too long is dropped, not cut, since a shortened account would be a different
  // account name. Exactly kAccountChars characters are still kept.
  return chars < 0 || static_cast<size_t>(chars) > UIChatWin::kAccountChars ? std::string() : text;
}

// "hh:mm" of a date-time text, when it is long enough to hold one.
std::string timeOfDay(const std::string& date) {
  // In "YYYY-MM-DD hh:mm:ss" the hour starts at index 11, and 11 + 5 = 16 characters are needed to
  // reach the end of the minutes. A shorter text gives an empty time.
  return date.size() >= 16 ? date.substr(11, 5) : std::string();
}

std::string fieldText(const engine::ui::TextField* field) {
  return field ? field->getString() : std::string();
}

void clearField(engine::ui::TextField* field) {
  if (field) field->setString(std::string());
}

}  // namespace

// ---------------------------------------------------------------------------
// UIChatWinChild
// ---------------------------------------------------------------------------

UIChatWinChild* UIChatWinChild::create(int kind, int messageId, const std::string& addDate,
                                       const std::string& avatar, int level, const std::string& message,
                                       const std::string& nickname, const std::string&) {
  return engine::finishCreate(new UIChatWinChild(), &UIChatWinChild::initWith, kind, messageId, addDate,
                              avatar, level, message, nickname);
}

bool UIChatWinChild::initWith(int kind, int messageId, const std::string& addDate, const std::string& avatar,
                              int level, const std::string& message, const std::string& nickname) {
  if (!engine::ui::Widget::init()) return false;
  kind_ = kind;
  messageId_ = messageId;
  root_ = widgetkit::loadInto(this, kRowLayout);
  if (root_ == nullptr) return false;
  engine::ui::Widget* talkToMe = widgetkit::find(root_, "pin_Label_user_talk", kOwner);
  engine::ui::Widget* me = widgetkit::find(root_, "pin_Label_me", kOwner);
  engine::ui::Widget* head = widgetkit::find(root_, "panel_user_head", kOwner);
  // World rows show neither private label, sent rows show the "me" label and hide the head panel,
  // and the default, which takes kPrivateReceived and any unknown kind, shows the "talk to me"
  // label.
  switch (kind) {
    case kWorld:
      if (talkToMe) talkToMe->setVisible(false);
      if (me) me->setVisible(false);
      break;
    case kPrivateSent:
      if (head) head->setVisible(false);
      if (me) me->setVisible(true);
      if (talkToMe) talkToMe->setVisible(false);
      break;
    default:
      if (me) me->setVisible(false);
      if (talkToMe) talkToMe->setVisible(true);
      break;
  }
  widgetkit::setText(widgetkit::find(root_, "Label_talk", kOwner), message);
  widgetkit::setText(widgetkit::find(root_, "Label_user_level", kOwner), std::to_string(level));
  nameLabel_ = widgetkit::find(root_, "Label_user_name", kOwner);
  widgetkit::setText(nameLabel_, nickname);
  widgetkit::setText(widgetkit::find(root_, "Label_talk_time", kOwner), timeOfDay(addDate));
  headArea_ = widgetkit::find(root_, "Panel_user_icon", kOwner);
  setUseHead(avatar);
  for (engine::ui::Widget* area : {headArea_, nameLabel_}) {
    if (area == nullptr) continue;
    const bool isHead = area == headArea_;
    area->setTouchEnabled(true);
    // The listener looks up the callback when the touch comes, so the callbacks can be set after
    // the row is created; until then touches do nothing. isHead is worked out beforehand and
    // copied, as the same handler code serves both areas.
    area->addTouchEventListener([this, isHead](engine::Ref* sender, TouchEventType type) {
      const TouchCallback& callback = isHead ? headCallback_ : nameCallback_;
      if (callback) callback(this, sender, type);
    });
  }
  return true;
}

void UIChatWinChild::setUseHead(const std::string& avatar) {
  if (headArea_ == nullptr) return;
  // The old head is removed first, so a second call replaces it instead of stacking another on
  // top. If createHead gives null the area stays empty.
  headArea_->removeAllChildren();
  TouchHead* head = TouchHead::createHead(headNumber(avatar));
  if (head == nullptr) return;
  head->setHeadSize(headArea_->getContentSize());
  headArea_->addChild(head);
}

// ---------------------------------------------------------------------------
// UIChatWin
// ---------------------------------------------------------------------------

UIChatWin* UIChatWin::create() { return engine::finishCreate(new UIChatWin(), &UIChatWin::initWindow); }

bool UIChatWin::initWindow() {
  if (!engine::ui::Widget::init()) return false;
  root_ = widgetkit::loadInto(this, kWindowLayout);
  if (root_ == nullptr) return false;
  if (engine::ui::Widget* bg = widgetkit::find(root_, "bg_panel", kOwner))
    panelWidth_ = bg->getContentSize().width;
  pullButton_ = widgetkit::find(root_, "right_button", kOwner);
  worldPanel_ = widgetkit::find(root_, "Panel_world", kOwner);
  privatePanel_ = widgetkit::find(root_, "Panel_private", kOwner);
  // Both panels hold a "TextField_talk", so each search starts from its own panel and not from
  // root_.
  worldField_ = dynamic_cast<engine::ui::TextField*>(widgetkit::find(worldPanel_, "TextField_talk", kOwner));
  privateField_ =
      dynamic_cast<engine::ui::TextField*>(widgetkit::find(privatePanel_, "TextField_talk", kOwner));
  partnerLabel_ = widgetkit::find(privatePanel_, "Label_user_name", kOwner);
  sendButton_ = widgetkit::find(root_, "button_talk_send", kOwner);
  worldButton_ = widgetkit::find(root_, "Button_world", kOwner);
  privateButton_ = widgetkit::find(root_, "Button_private", kOwner);
  worldScroll_ = dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "ScrollView_talk", kOwner));
  privateScroll_ =
      dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "ScrollView_talk_private", kOwner));
  // The two scroll views are required, because the panel and row code uses them without a null
  // test.
  if (worldScroll_ == nullptr || privateScroll_ == nullptr) return false;
  ownAccount_ = UserPool::getInstance()->user_name;
  widgetkit::onTouchEnded(sendButton_, [this] { onTouchSend(); });
  for (const auto& [button, channel] :
       {std::pair<engine::ui::Widget*, int>{worldButton_, kWorldChannel},
        std::pair<engine::ui::Widget*, int>{privateButton_, kPrivateChannel}}) {
    // The init capture makes a copy under the same name: before C++20 a structured binding cannot
    // be captured directly.
    widgetkit::onTouchEnded(button, [this, channel = channel] {
      SoundManager::getInstance()->playClickMusic();
      switchTo(channel);
    });
  }
  return true;
}

void UIChatWin::addTouchShowEventCallFunc(ccWidgetTouchCallback callback) {
  if (pullButton_) pullButton_->addTouchEventListener(std::move(callback));
}

bool UIChatWin::isPolling() const {
  return getScheduler() != nullptr &&
         (getScheduler()->isScheduled(kWorldPoll, this) || getScheduler()->isScheduled(kPrivatePoll, this));
}

void UIChatWin::chatWinVisible(int channel, bool visible) {
  // Both timers are stopped first, so at most one channel is polled and a repeated call does not
  // leave an old poll running.
  unschedule(kWorldPoll);
  unschedule(kPrivatePoll);
  channel_ = channel;
  if (!visible) return;
  if (channel == kPrivateChannel) {
    ShowPrivateTalkPanel();  // asks for the messages at once
    schedule([this](float dt) { doNetPrivateTalk(dt); }, kPollSeconds, kPrivatePoll);
  } else {
    // Any channel value other than the private one ends up as the world channel.
    channel_ = kWorldChannel;
    ShowWoldTalkPanel();
    schedule([this](float dt) { doNetWoldTalk(dt); }, kPollSeconds, kWorldPoll);
  }
}

void UIChatWin::switchTo(int channel) {
  // only to a panel not shown; the running poll stays as it is
  if (channel == kWorldChannel && !worldScroll_->isVisible()) ShowWoldTalkPanel();
  if (channel == kPrivateChannel && !privateScroll_->isVisible()) ShowPrivateTalkPanel();
}

void UIChatWin::ShowWoldTalkPanel() {
  if (worldPanel_) worldPanel_->setVisible(true);
  if (privatePanel_) privatePanel_->setVisible(false);
  if (worldButton_) worldButton_->setHighlighted(true);
  if (privateButton_) privateButton_->setHighlighted(false);
  // The rows go at once, but the records stay in worldMessages_. stale must be set along with the
  // emptied view: if the reply brings no new message, RefreshWordTalk would otherwise leave the
  // view blank.
  worldScroll_->removeAllChildren();
  world_.stale = true;
  worldScroll_->setVisible(true);
  privateScroll_->setVisible(false);
  channel_ = kWorldChannel;
  RefreshWordTalkList();
}

void UIChatWin::ShowPrivateTalkPanel() {
  if (privatePanel_) privatePanel_->setVisible(true);
  if (worldPanel_) worldPanel_->setVisible(false);
  if (privateButton_) privateButton_->setHighlighted(true);
  if (worldButton_) worldButton_->setHighlighted(false);
  privateScroll_->removeAllChildren();
  private_.stale = true;
  privateScroll_->setVisible(true);
  worldScroll_->setVisible(false);
  // onTouchSend and TabPrivatePanel choose their branch by channel_, so it has to change together
  // with the visible panel.
  channel_ = kPrivateChannel;
  RefreshPrivateTalkList();
}

void UIChatWin::RefreshWordTalkList() { doNetWoldTalk(0); }

void UIChatWin::RefreshPrivateTalkList() { doNetPrivateTalk(0); }

void UIChatWin::doNetWoldTalk(float) {
  std::string message;
  message.swap(world_.outgoing);
  NetWoldTalk request;
  request.addCallFuncWithParam(
      [this](const std::string& action, int status, const rapidjson::Value& result, const std::string& text) {
        NetWoldTalkSuccess(action, status, result, text);
      },
      callbacks_.guard());
  request.doNetWoldTalk(world_.latest, message);
}

void UIChatWin::doNetPrivateTalk(float) {
  std::string message;
  message.swap(private_.outgoing);
  NetPrivateTalk request;
  request.addCallFuncWithParam(
      [this](const std::string& action, int status, const rapidjson::Value& result, const std::string& text) {
        NetPrivateTalkSuccess(action, status, result, text);
      },
      callbacks_.guard());
  // Unlike the world request, this one also names the partner. The account is empty until a row
  // has been tapped, and polls go out all the same.
  request.doNetWoldTalk(private_.latest, partnerAccount_, message);
}

void UIChatWin::onTouchSend() {
  SoundManager::getInstance()->playClickMusic();
  if (channel_ == kPrivateChannel) {
    const std::string text = fieldText(privateField_);
    // An empty partner fails this test even if the own account is empty too, so it ends in the log
    // line below and not in the self prompt.
    if (!partnerAccount_.empty() && partnerAccount_ == ownAccount_) {
      MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kSelfPrompt));
      return;
    }
    if (partnerAccount_.empty()) {
      Log::autoLog("m_pPrivateSenderAccount == NULL");
      return;
    }
    if (text.empty()) return;
    // The request takes the text out of outgoing at once, so it has to be stored before the call.
    // The field keeps its text until the reply handler sees sent and clears it.
    private_.outgoing = text;
    doNetPrivateTalk(0);
    private_.sent = true;
    return;
  }
  const std::string text = fieldText(worldField_);
  if (text.empty()) return;
  world_.outgoing = text;
  doNetWoldTalk(0);
  world_.sent = true;
}

// Returns how many messages were stored. A reply that is not an object or has no "messages" array
// changes nothing. An entry without a positive id is skipped; the others have their texts checked
// and limited in length, and are stored under their id.
template <typename Record>
int UIChatWin::readMessages(const rapidjson::Value& result, bool withReceiver, std::map<int, Record>& into,
                            ChannelState* channel) {
  if (!result.IsObject()) return 0;
  auto it = result.FindMember("messages");
  if (it == result.MemberEnd() || !it->value.IsArray()) return 0;
  int kept = 0;
  // The loop below counts down an unsigned index, so it compares first and steps down after: with
  // three messages the body sees 2, 1, 0, and with none it does not run.
  const rapidjson::Value& messages = it->value;
  // last to first, so that a message sent twice keeps its newest record
  for (rapidjson::SizeType i = messages.Size(); i-- > 0;) {
    const rapidjson::Value& m = messages[i];
    const int id = ReplyMembers::intMember(m, "message_id");
    if (!m.IsObject() || id <= 0) {
      Log::autoLog("UIChatWin: a message without an id is skipped");
      continue;
    }
    Record r;
    r.messageId = id;
    // 19 characters hold "YYYY-MM-DD hh:mm:ss" in full, and the 10 for the avatar hold INT_MAX,
    // the largest number headNumber accepts.
    r.adddate = shownText(ReplyMembers::textMember(m, "adddate"), 19);
    r.avatar = shownText(ReplyMembers::textMember(m, "avatar"), 10);
    r.level = std::max(0, ReplyMembers::intMember(m, "level"));
    r.message = shownText(ReplyMembers::textMember(m, "message"), kMessageChars, Newlines::Allowed);
    r.nickname = shownText(ReplyMembers::textMember(m, "nickname"), kNameChars);
    r.sender = accountOf(ReplyMembers::textMember(m, "sender"));
    // The world record has no receiver member, so this branch must be dropped at compile time; a
    // plain if would not compile for it.
    if constexpr (std::is_same_v<Record, StructPrivateTalkMessage>) {
      if (withReceiver) r.receiver = accountOf(ReplyMembers::textMember(m, "receiver"));
    }
    into[id] = r;
    // Only rises: an older message in the reply, say id 40 when latest is 57, is stored but leaves
    // latest at 57.
    channel->latest = std::max(channel->latest, id);
    ++kept;
  }
  if (kept > 0) channel->stale = true;
  return kept;
}

void UIChatWin::NetWoldTalkSuccess(const std::string&, int, const rapidjson::Value& result,
                                   const std::string&) {
  const bool hadArray = result.IsObject() && result.HasMember("messages") && result["messages"].IsArray();
  if (hadArray && world_.sent) {
    world_.sent = false;
    clearField(worldField_);
  }
  // Storing may take the map over kWorldRows. As the map is ordered by id, erasing from begin()
  // drops the lowest ids: with 53 records three go. world_.latest is kept apart and does not fall
  // with them.
  readMessages(result, false, worldMessages_, &world_);
  // only the newest are ever shown
  while (worldMessages_.size() > kWorldRows) worldMessages_.erase(worldMessages_.begin());
  world_.outgoing.clear();
  RefreshWordTalk();
}

void UIChatWin::NetPrivateTalkSuccess(const std::string&, int, const rapidjson::Value& result,
                                      const std::string&) {
  // An array with no entries does not clear the field here, unlike in the world handler; sent then
  // stays set for a later reply.
  const bool hadMessages = result.IsObject() && result.HasMember("messages") &&
                           result["messages"].IsArray() && !result["messages"].Empty();
  if (hadMessages && private_.sent) {
    private_.sent = false;
    clearField(privateField_);
  }
  readMessages(result, true, privateMessages_, &private_);
  private_.outgoing.clear();
  RefreshPrivateTalk();
}

template <typename Record, typename KindOf>
void UIChatWin::fillRows(engine::ui::ScrollView* view, const std::map<int, Record>& records, size_t limit,
                         KindOf kindOf) {
  view->removeAllChildren();
  const size_t count = std::min(records.size(), limit);
  const float content = static_cast<float>(count) * kRowHeight;
  view->setInnerContainerSize(engine::Size(view->getContentSize().width, content));
  // from the top of the view, also when the rows do not fill it
  const float top = std::max(content, view->getContentSize().height);
  // Rows are placed downwards from top. Three rows make content 375; in a view 600 high top is
  // 600, so the first row sits at 475 and the third at 225. Ten rows make content 1250, so the
  // first sits at 1125 and the last at 0.
  size_t n = 0;
  for (auto it = records.rbegin(); it != records.rend() && n < limit; ++it) {
    const Record& m = it->second;
    UIChatWinChild* row = UIChatWinChild::create(kindOf(m), m.messageId, m.adddate, m.avatar, m.level,
                                                 m.message, m.nickname, m.sender);
    if (row == nullptr) continue;
    ++n;
    row->setPosition(0, top - static_cast<float>(n) * kRowHeight);
    auto tap = [this](UIChatWinChild* c, engine::Ref* s, TouchEventType t) { TabPrivatePanel(c, s, t); };
    row->addTouchUseHeadCallFunc(tap);
    row->addTouchUseNameCallFunc(tap);
    view->addChild(row);
  }
}

void UIChatWin::RefreshWordTalk() {
  if (worldMessages_.empty() || !world_.stale) return;
  world_.stale = false;
  fillRows(worldScroll_, worldMessages_, kWorldRows,
           [](const StructWoldTalkMessage&) { return UIChatWinChild::kWorld; });
  Log::autoLog("vesSize = %d", static_cast<int>(worldMessages_.size()));
}

void UIChatWin::RefreshPrivateTalk() {
  if (!private_.stale) return;
  private_.stale = false;
  // Every private record may get a row, as the limit is the record count. A message counts as
  // received only if its receiver equals the player's account; one whose receiver was dropped by
  // accountOf is shown as sent, unless the own account is empty too.
  fillRows(
      privateScroll_, privateMessages_, privateMessages_.size(), [this](const StructPrivateTalkMessage& m) {
        return m.receiver == ownAccount_ ? UIChatWinChild::kPrivateReceived : UIChatWinChild::kPrivateSent;
      });
}

// Only the end of a touch counts. The row gives just its message id; the record is looked up by
// it, and a tap on an id no longer stored does nothing.
void UIChatWin::TabPrivatePanel(UIChatWinChild* child, engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED || child == nullptr) return;
  const int id = child->getMessageId();
  if (channel_ == kPrivateChannel) {
    auto it = privateMessages_.find(id);
    if (it == privateMessages_.end()) return;
    partnerAccount_ = it->second.sender;
    if (it->second.nickname == UserPool::getInstance()->nickname) {
      MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kSelfPrompt));
      return;
    }
    widgetkit::setText(partnerLabel_, it->second.nickname);
    return;
  }
  auto it = worldMessages_.find(id);
  if (it == worldMessages_.end()) return;
  // Stored before the self test, so tapping one's own row also makes the own account the partner;
  // onTouchSend has its own test and refuses to send to it.
  partnerAccount_ = it->second.sender;
  if (partnerAccount_ == ownAccount_) {
    MsgTips::getInstance()->showMsgTips(LogicHelper::getInstance()->getSystemPromp(kSelfPrompt));
    return;
  }
  widgetkit::setText(partnerLabel_, it->second.nickname);
  ShowPrivateTalkPanel();
}
