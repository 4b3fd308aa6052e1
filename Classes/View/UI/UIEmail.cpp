/*
 * Lists the player's mails, opens one on a touch and claims it. The window asks the server for the
 * list; the reply copies MailPool into the window and rebuilds the rows from those copies. A touch
 * on a row opens UIEveryMailInfo on its own mask, and its confirm button calls back into the
 * window, which sends the claim and closes the mail. A successful claim copies the pool again and
 * asks for a new list, which leads back to the rebuild. The mail kind travels with the id
 * throughout, since it decides which table the id is looked up in.
 */
#include "View/UI/UIEmail.h"

#include <algorithm>
#include <cstdio>

#include "App/GameLayer.h"
#include "App/GlobalFunc.h"
#include "App/Log.h"
#include "Data/DB/CurrencyStyleImgDB.h"
#include "Data/DB/EquipDB.h"
#include "Data/DB/GameConfigDB.h"
#include "Data/DB/ItemDB.h"
#include "Data/DB/PvpRankDB.h"
#include "Data/DB/PvpUpDB.h"
#include "Logic/LogicHelper.h"
#include "Net/NetSocket/Actions/SocialActions.h"
#include "Sound/SoundManager.h"
#include "View/Widget/GrayRender.h"
#include "View/Widget/UIHelper.h"
#include "View/Widget/UIManager.h"
#include "View/Widget/UIMask.h"
#include "View/Widget/WidgetKit.h"
#include "engine/core/Action.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace {

constexpr const char* kWindowLayout = "system_mail.json";
constexpr const char* kRowLayout = "mail_alone.json";
constexpr const char* kInfoLayout = "system_tc.json";
constexpr const char* kOwner = "UIEmail";
constexpr float kPressScale = 0.95f;
// Tags the press animation so that it can be stopped without touching other actions on the same
// widget.
constexpr int kPressActionTag = 72;

std::string config(const char* key) { return GameConfigDB(key).getConfigValue(); }

}  // namespace

// ---------------------------------------------------------------------------
// UIEmailListEvery
// ---------------------------------------------------------------------------

UIEmailListEvery* UIEmailListEvery::create(int id, bool read, int kind) {
  return engine::finishCreate(new UIEmailListEvery(), &UIEmailListEvery::initWith, id, read, kind);
}

bool UIEmailListEvery::initWith(int id, bool read, int kind) {
  if (!engine::ui::Widget::init()) return false;
  id_ = id;
  read_ = read;
  kind_ = kind;
  root_ = widgetkit::loadInto(this, kRowLayout);
  if (root_ == nullptr) return false;
  rowSize_ = root_->getContentSize();
  // The icon and labels give up their touches so that the row image behind them is the one place
  // that handles a press.
  for (const char* name : {"icon_panel", "name_label", "mail_name_label", "time_count_label"}) {
    if (engine::ui::Widget* w = widgetkit::find(root_, name, kOwner)) w->setTouchEnabled(false);
  }
  touchArea_ = widgetkit::find(root_, "mail_alone_image", kOwner);
  if (touchArea_) {
    // A centred anchor makes the press animation shrink the row towards its middle instead of a
    // corner.
    touchArea_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    touchArea_->setTouchEnabled(true);
    touchArea_->addTouchEventListener([this](engine::Ref* s, TouchEventType t) { onTouchRow(s, t); });
  }
  setMailInfo();
  return true;
}

// Fills the row by its kind. A system mail brings its own sender, title, date and picture from
// MailPool; the arena mails share one title, sender and picture from the game configuration and
// differ only in the time text. If a system mail is no longer in the pool, the row keeps the
// layout's texts.
void UIEmailListEvery::setMailInfo() {
  engine::ui::Widget* name = widgetkit::find(root_, "name_label", kOwner);
  engine::ui::Widget* sender = widgetkit::find(root_, "mail_name_label", kOwner);
  engine::ui::Widget* time = widgetkit::find(root_, "time_count_label", kOwner);
  engine::ui::Widget* icon = widgetkit::find(root_, "icon_panel", kOwner);
  if (kind_ == kMailSystem) {
    const MailPoolModel* mail = MailPool::getInstance()->getSystemMail(id_);
    if (mail == nullptr) {
      Log::autoLog("UIEmailListEvery: no system mail %d", id_);
      return;
    }
    widgetkit::setText(sender, mail->sender);
    widgetkit::setText(name, mail->title_name);
    widgetkit::setText(time, mail->date);
    widgetkit::pictureIn(icon, GlobalFunc::getFormatIconPath_String("item/%s", mail->art));
    if (read_) thisShowGrey();
    return;
  }
  // Any kind other than system and rank is looked up among the promotion mails. An id that is not
  // found gives an empty time text.
  const auto& mails = kind_ == kMailPvpRank ? MailPool::getInstance()->getPvpRankMails()
                                            : MailPool::getInstance()->getPvpUpgradeMails();
  auto it = mails.find(id_);
  widgetkit::setText(time, it != mails.end() ? it->second : std::string());
  widgetkit::setText(name, config("mail_pvp_rank_title"));
  widgetkit::setText(sender, config("mail_pvp_rank_sender"));
  widgetkit::pictureIn(icon, GlobalFunc::getFormatIconPath_String("item/%s", config("mail_pvp_rank_art")));
}

void UIEmailListEvery::thisShowGrey() {
  if (touchArea_) GrayRender::getInstance()->addGray(touchArea_);
}

void UIEmailListEvery::onTouchRow(engine::Ref* sender, TouchEventType type) {
  if (type == TouchEventType::BEGAN) {
    if (touchArea_->getScale() != kPressScale) {
      touchArea_->stopAllActionsByTag(kPressActionTag);
      // The sequence shrinks the row, waits and restores it by itself after 0.6 s in all. This
      // matters because a touch that is cancelled or moves away never reaches the reset below.
      engine::Action* press =
          engine::Sequence::create(engine::ScaleTo::create(0.05f, kPressScale),
                                   engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.05f, 1.0f));
      press->setTag(kPressActionTag);
      touchArea_->runAction(press);
    }
    return;
  }
  if (type != TouchEventType::ENDED) return;
  // The animation is stopped before the scale is reset; otherwise a running ScaleTo would go on
  // changing the scale.
  touchArea_->stopAllActionsByTag(kPressActionTag);
  touchArea_->setScale(1.0f);
  if (callback_) callback_(this, sender, type);
}

// ---------------------------------------------------------------------------
// UIEveryMailInfo
// ---------------------------------------------------------------------------

UIEveryMailInfo* UIEveryMailInfo::create(int id, bool read, int kind) {
  return engine::finishCreate(new UIEveryMailInfo(), &UIEveryMailInfo::initWith, id, read, kind);
}

bool UIEveryMailInfo::initWith(int id, bool read, int kind) {
  if (!engine::ui::Widget::init()) return false;
  id_ = id;
  read_ = read;
  kind_ = kind;
  // Copies the mails by value, so setMailInfo does not depend on what happens to the pool's own
  // objects while this mail is open.
  for (const auto& [mailId, mail] : MailPool::getInstance()->getSystemMails()) systemMails_[mailId] = *mail;
  root_ = widgetkit::loadInto(this, kInfoLayout);
  if (root_ == nullptr) return false;
  closeButton_ = widgetkit::find(root_, "close_button", kOwner);
  yesButton_ = widgetkit::find(root_, "yes_button", kOwner);
  // an unread mail is closed by its confirm button (or a tap beside it)
  if (read_) {
    widgetkit::onTouchEnded(closeButton_, [this] {
      SoundManager::getInstance()->playCancleMusic();
      UIHelper::removeMaskFromUI(this);
    });
  }
  if (yesButton_) {
    yesButton_->addTouchEventListener([this](engine::Ref* sender, TouchEventType type) {
      if (type != TouchEventType::ENDED || confirmed_) return;
      // Set before the callback, because the callback closes this window. Nothing resets it, so
      // further releases are ignored.
      confirmed_ = true;  // sent once; the mail closes
      if (callback_) callback_(this, sender, type);
    });
  }
  // All panels start hidden and setSlot shows those it fills, so this has to run before either of
  // the two fill methods below.
  for (int slot = 1; slot <= kSlots; ++slot) {
    if (engine::ui::Widget* panel = widgetkit::find(root_, "panel_" + std::to_string(slot), kOwner))
      panel->setVisible(false);
  }
  if (kind_ == kMailSystem) {
    setMailInfo();
  } else {
    setPvpRankMail();
  }
  return true;
}

void UIEveryMailInfo::setMailInfo() {
  // An id without a mail leaves the layout's texts and button visibility as they are, and time_
  // stays empty.
  auto it = systemMails_.find(id_);
  if (it == systemMails_.end()) {
    Log::autoLog("UIEveryMailInfo: no system mail %d", id_);
    return;
  }
  const MailPoolModel& mail = it->second;
  time_ = mail.date;
  widgetkit::setText(widgetkit::find(root_, "info_label", kOwner), mail.info1);
  widgetkit::setText(widgetkit::find(root_, "title_name_label", kOwner), mail.title_name);
  widgetkit::setText(widgetkit::find(root_, "info_2_label", kOwner), mail.title_description);
  widgetkit::setText(widgetkit::find(root_, "pin_title_label_0", kOwner), mail.sender);
  int slot = 0;
  for (const MailPoolModel::Attachment& a : mail.attachments) {
    // The slot advances only for attachments with a count, so the panels fill without gaps: counts
    // of 5, 0 and 3 go to panel_1 and panel_2.
    if (a.count != 0) setItor(a.itemId, a.count, a.itemType, slot++);
  }
  // With something to take, the confirm button replaces the close button. An unread mail with
  // nothing attached keeps the visibility the layout gives.
  if (slot > 0) {
    if (yesButton_) yesButton_->setVisible(true);
    if (closeButton_) closeButton_->setVisible(false);
  }
  // Must follow the check above, as a read mail gets the close button whatever is attached.
  if (read_) {
    if (yesButton_) yesButton_->setVisible(false);
    if (closeButton_) closeButton_->setVisible(true);
  }
}

// Arena mails offer the confirm button and no close button. Their id has two uses: it finds the
// time text in the pool and the reward row in PvpRankDB or PvpUpDB, depending on the kind.
void UIEveryMailInfo::setPvpRankMail() {
  widgetkit::setText(widgetkit::find(root_, "title_name_label", kOwner), config("mail_pvp_rank_title"));
  widgetkit::setText(widgetkit::find(root_, "pin_title_label_0", kOwner), config("mail_pvp_rank_sender"));
  widgetkit::setText(widgetkit::find(root_, "info_label", kOwner), config("mail_pvp_rank_info"));
  if (closeButton_) closeButton_->setVisible(false);
  if (engine::ui::Widget* info2 = widgetkit::find(root_, "info_2_label", kOwner)) info2->setVisible(false);
  if (yesButton_) yesButton_->setVisible(true);
  const auto& mails = kind_ == kMailPvpRank ? MailPool::getInstance()->getPvpRankMails()
                                            : MailPool::getInstance()->getPvpUpgradeMails();
  auto it = mails.find(id_);
  time_ = it != mails.end() ? it->second : std::string();
  // The rewards of the mail's reward row. They are of the general reward
  // types (those of the battle and task rewards), so they are drawn as such.
  int slot = 0;
  // n counts the row's reward columns from 1, while slot counts the panels already filled from 0.
  // A reward with a zero count is skipped without using up a panel.
  for (int n = 1; n <= kSlots; ++n) {
    int type = 0, itemId = 0, count = 0;
    if (kind_ == kMailPvpRank) {
      const PvpRankDB row(id_);
      type = row.getItemType(n), itemId = row.getItemID(n), count = row.getItemCount(n);
    } else {
      const PvpUpDB row(id_);
      type = row.getItemType(n), itemId = row.getItemID(n), count = row.getItemCount(n);
    }
    if (count == 0) continue;
    setSlot(GlobalFunc::getAutoIconPath(LogicHelper::getInstance()->getIconPathByRewardID(itemId, type)),
            count, slot++);
  }
}

void UIEveryMailInfo::setItor(int itemId, int count, int itemType, int slot) {
  std::string picture;
  // A row of 0 or above means the type is a currency: its icon comes from the currency table and
  // itemId is not used. Otherwise itemId is looked up as equipment or, for the remaining types, as
  // an item.
  const int currency = MailItemType::currencyStyleRow(itemType);
  if (currency >= 0) {
    picture = GlobalFunc::getFormatIconPath_String("common/%s", CurrencyStyleImgDB(currency).getIcon());
  } else if (itemType == MailItemType::kEquipment) {
    picture = GlobalFunc::getFormatIconPath_String("item/%s", EquipDB(itemId).getIcon());
  } else {
    picture = GlobalFunc::getFormatIconPath_String("item/%s", ItemDB(itemId).getIcon());
  }
  setSlot(picture, count, slot);
}

void UIEveryMailInfo::setSlot(const std::string& picture, int count, int slot) {
  // Slots run from 0 to 4 and the panels from panel_1 to panel_5. A sixth attachment is logged and
  // not drawn.
  if (slot < 0 || slot >= kSlots) {
    Log::autoLog("UIEveryMailInfo: attachment slot %d is out of range", slot);
    return;
  }
  engine::ui::Widget* panel = widgetkit::find(root_, "panel_" + std::to_string(slot + 1), kOwner);
  if (panel == nullptr) return;
  panel->setVisible(true);
  char text[24];
  std::snprintf(text, sizeof text, "x %d", count);
  widgetkit::setText(widgetkit::find(panel, "count_Label", kOwner), text);
  widgetkit::pictureIn(panel, picture);
  // Keeps the highest slot filled plus one, so filling slots out of order or twice does not spoil
  // the count.
  slotsUsed_ = std::max(slotsUsed_, slot + 1);
}

void UIEveryMailInfo::closeThisUi() {
  // Does nothing when the mail is not on a mask, for instance when the mask has already been taken
  // away.
  if (UIHelper::maskOf(this) != nullptr) UIHelper::removeMaskFromUI(this);
}

// ---------------------------------------------------------------------------
// UIEmail
// ---------------------------------------------------------------------------

UIEmail* UIEmail::create() { return engine::finishCreate(new UIEmail(), &UIEmail::initWindow); }

bool UIEmail::initWindow() {
  if (!engine::ui::Widget::init()) return false;
  setName(kOwner);  // the window as the UI tree and the bot name it
  root_ = widgetkit::loadInto(this, kWindowLayout);
  if (root_ == nullptr) return false;
  scroll_ = dynamic_cast<engine::ui::ScrollView*>(widgetkit::find(root_, "mail_ScrollView", kOwner));
  if (scroll_ == nullptr) return false;
  widgetkit::onTouchEnded(widgetkit::find(root_, "close_button", kOwner), [this] {
    SoundManager::getInstance()->playCancleMusic();
    UIHelper::removeMaskFromUINotAnimate(this);
  });
  rowSize_ = engine::Size(scroll_->getInnerContainerSize().width, kRowHeight);
  // Asked for last, because the reply builds rows with scroll_ and rowSize_. The list stays empty
  // until that reply arrives.
  doNetGetMailList();
  return true;
}

void UIEmail::doNetGetMailList() {
  NetGetUseMailList request;
  // Tied to the window's guard, since the callback works on the window itself and the reply can
  // come after it has closed.
  request.addCallFunc([this] { netMailListSuccess(); }, callbacks_.guard());
  request.doGetUseMailList();
}

void UIEmail::copyMailPool() {
  MailPool* pool = MailPool::getInstance();
  // Filled entry by entry, so it has to be cleared first or mails gone from the pool would remain.
  // The other three are assigned whole.
  systemMails_.clear();
  for (const auto& [id, mail] : pool->getSystemMails()) systemMails_[id] = *mail;
  readIds_ = pool->getUseReadSystemMail();
  rankMails_ = pool->getPvpRankMails();
  promotionMails_ = pool->getPvpUpgradeMails();
}

void UIEmail::netMailListSuccess() {
  // The copy must come first: setMailList decides which rows to build from the window's copies,
  // not from the pool.
  copyMailPool();
  setMailList();
}

bool UIEmail::haveRead(int id) const {
  return std::find(readIds_.begin(), readIds_.end(), id) != readIds_.end();
}

bool UIEmail::haveItems(int id) const {
  auto it = systemMails_.find(id);
  if (it == systemMails_.end()) return false;
  for (const MailPoolModel::Attachment& a : it->second.attachments) {
    // Attachments with a zero count do not count as items, which matches what the open mail shows.
    if (a.count != 0) return true;
  }
  return false;
}

int UIEmail::getSowEmailNum() {
  // Rebuilds shownIds_ as well as counting it. With mail 4 unread with items, 7 read with items
  // and 9 read without, the list becomes 4 and 9 and the result is 2.
  shownIds_.clear();
  for (const auto& entry : systemMails_) {
    // read with attachments: claimed, so no longer listed
    if (!(haveRead(entry.first) && haveItems(entry.first))) shownIds_.push_back(entry.first);
  }
  return static_cast<int>(shownIds_.size());
}

void UIEmail::setMailList() {
  scroll_->removeAllChildren();
  // getSowEmailNum has to run before the rows are added, as it also fills the shownIds_ used
  // further down.
  const int rows = getSowEmailNum() + static_cast<int>(rankMails_.size() + promotionMails_.size());
  const float contentHeight = static_cast<float>(rows) * rowSize_.height;
  // The scroll height allows kRowHeight for each row, while the rows are spaced by the height of
  // their own layout, so the two heights have to agree.
  scroll_->setInnerContainerSize(engine::Size(rowSize_.width, contentHeight));
  const float viewHeight = scroll_->getContentSize().height;
  // Rows are placed downwards from the larger height, so a short list starts at the top of the
  // view. Three rows of 118 need 354; in a view of 500 the first row's centre is at 500 - 59 =
  // 441.
  const float top = viewHeight > contentHeight ? viewHeight : contentHeight;
  int i = 0;
  auto add = [&](int id, bool read, int kind) {
    UIEmailListEvery* row = UIEmailListEvery::create(id, read, kind);
    // A row that cannot be created does not advance i, so the next one takes its place and no gap
    // appears.
    if (row == nullptr) return;
    row->addTouchEventCallFunc(
        [this](UIEmailListEvery* r, engine::Ref* s, TouchEventType t) { onTouchMailList(r, s, t); });
    const engine::Size size = row->getRowSize();
    row->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    row->setPosition(size.width * 0.5f, top - (static_cast<float>(i) + 0.5f) * size.height);
    scroll_->addChild(row);
    ++i;
  };
  for (int id : shownIds_) add(id, haveRead(id), kMailSystem);
  // Arena mails carry no read state here; they are listed as unread after the system mails.
  for (const auto& entry : rankMails_) add(entry.first, false, kMailPvpRank);
  for (const auto& entry : promotionMails_) add(entry.first, false, kMailPvpUpgrade);
}

std::vector<UIEmailListEvery*> UIEmail::getRows() const {
  std::vector<UIEmailListEvery*> rows;
  for (engine::Node* n : scroll_->getScrolledChildren()) {
    if (auto* row = dynamic_cast<UIEmailListEvery*>(n)) rows.push_back(row);
  }
  // Higher on the screen means a larger y, so sorting by descending y gives the order from top to
  // bottom.
  std::sort(rows.begin(), rows.end(), [](const UIEmailListEvery* a, const UIEmailListEvery* b) {
    return a->getPositionY() > b->getPositionY();
  });
  return rows;
}

void UIEmail::onTouchMailList(UIEmailListEvery* row, engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  showMailInfoUI(row->getMailId(), row->isRead(), row->getKind());
}

void UIEmail::showMailInfoUI(int id, bool read, int kind) {
  UIEveryMailInfo* info = UIEveryMailInfo::create(id, read, kind);
  if (info == nullptr) return;
  info->addTouchEventCallFunc(
      [this](UIEveryMailInfo* i, engine::Ref* s, TouchEventType t) { onTouchReceive(i, s, t); });
  // The mask made here is the one closeThisUi later looks for and removes.
  UIManager::getInstance()->showUI(UIHelper::addUIToMask(info), 999);
}

void UIEmail::onTouchReceive(UIEveryMailInfo* info, engine::Ref*, TouchEventType type) {
  if (type != TouchEventType::ENDED) return;
  SoundManager::getInstance()->playClickMusic();
  // Sent before the close, because the id, the kind and the time text, which is passed by
  // reference, all belong to `info`. The mail closes without waiting for the reply.
  doNetReceiveItem(info->getMailId(), info->getKind(), info->getMailTime());
  info->closeThisUi();
}

void UIEmail::doNetReceiveItem(int id, int kind, const std::string& time) {
  NetGetMailReward request;
  // Not guarded: the city's displays are refreshed even when the window has
  // gone; the window itself is reached only while it lives.
  std::weak_ptr<const void> alive = callbacks_.guard();
  request.addCallFunc([alive, this] {
    // All three displays are refreshed whatever the mail held, as the reply handler does not look
    // at the attachments.
    GameLayer::getInstance()->refreshUserEnergyUI();
    GameLayer::getInstance()->refreshUserGoldUI();
    GameLayer::getInstance()->refreshUserCoinUI();
    if (!alive.expired()) NetReceiveItemSuccess();
  });
  request.doGetMailReward(id, kind, time);
}

void UIEmail::NetReceiveItemSuccess() {
  // Updates the copies but not the rows: the old rows stay on screen until the list reply rebuilds
  // them.
  copyMailPool();
  doNetGetMailList();
}
