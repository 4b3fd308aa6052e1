// The mail window ("system_mail.json"): the system mails not yet finished
// with, then every arena rank mail and arena promotion mail, one row each
// ("mail_alone.json"). Touching a row opens the mail (UIEveryMailInfo,
// "system_tc.json"); its confirm button takes the attachments or marks the
// mail read ("email.get_reward"), after which the list is asked for again
// ("email.list"). Opened from the city's mail building on a mask at z-order
// 999; the open mail goes on a mask of its own. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Data/Pool/MailPool.h"
#include "Net/NetSocket/NetHandler.h"
#include "engine/ui/Widget.h"

namespace engine::ui {
class ScrollView;
}

// Mail kinds: the kind argument of the rows, the open mail and the claim.
enum MailKind { kMailSystem = 0, kMailPvpRank = 2, kMailPvpUpgrade = 3 };

class UIEmailListEvery : public engine::ui::Widget {
 public:
  using TouchCallback = std::function<void(UIEmailListEvery*, engine::Ref*, TouchEventType)>;

  // Null (logged) when the layout cannot be loaded.
  static UIEmailListEvery* create(int id, bool read, int kind);
  void setMailInfo();
  // A read system mail without attachments.
  void thisShowGrey();
  // Called when a touch ends on the row.
  void addTouchEventCallFunc(TouchCallback callback) { callback_ = std::move(callback); }

  int getMailId() const { return id_; }
  bool isRead() const { return read_; }
  int getKind() const { return kind_; }
  const engine::Size& getRowSize() const { return rowSize_; }
  engine::ui::Widget* getTouchArea() const { return touchArea_; }

 private:
  UIEmailListEvery() = default;
  bool initWith(int id, bool read, int kind);
  void onTouchRow(engine::Ref* sender, TouchEventType type);

  int id_ = 0;
  bool read_ = false;
  int kind_ = kMailSystem;
  engine::Size rowSize_;
  engine::ui::Widget* root_ = nullptr;       // child
  engine::ui::Widget* touchArea_ = nullptr;  // "mail_alone_image"
  TouchCallback callback_;
};

class UIEveryMailInfo : public engine::ui::Widget {
 public:
  using TouchCallback = std::function<void(UIEveryMailInfo*, engine::Ref*, TouchEventType)>;
  static constexpr int kSlots = 5;

  // Null (logged) when the layout cannot be loaded.
  static UIEveryMailInfo* create(int id, bool read, int kind);
  void setMailInfo();
  void setPvpRankMail();
  // Attachment `slot` (0-4) of a system mail, its picture by the mail item
  // types (MailItemType).
  void setItor(int itemId, int count, int itemType, int slot);
  // The confirm button's touches.
  void addTouchEventCallFunc(TouchCallback callback) { callback_ = std::move(callback); }
  void closeThisUi();

  int getMailId() const { return id_; }
  bool isRead() const { return read_; }
  int getKind() const { return kind_; }
  // The time text sent with the claim: the system mail's date, the arena
  // mail's text.
  const std::string& getMailTime() const { return time_; }
  int getAttachmentCount() const { return slotsUsed_; }

 private:
  UIEveryMailInfo() = default;
  bool initWith(int id, bool read, int kind);
  void setSlot(const std::string& picture, int count, int slot);

  int id_ = 0;
  bool read_ = false;
  int kind_ = kMailSystem;
  std::map<int, MailPoolModel> systemMails_;  // a copy of MailPool's
  std::string time_;
  int slotsUsed_ = 0;
  bool confirmed_ = false;
  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::Widget* closeButton_ = nullptr;
  engine::ui::Widget* yesButton_ = nullptr;
  TouchCallback callback_;
};

class UIEmail : public engine::ui::Widget {
 public:
  static constexpr float kRowHeight = 118;

  // Null (logged) when the layout cannot be loaded. Asks for the list.
  static UIEmail* create();

  void doNetGetMailList();
  void netMailListSuccess();
  void setMailList();
  // The system mails to list, in ascending id: all but the read ones with
  // attachments (those were claimed).
  int getSowEmailNum();
  bool haveRead(int id) const;
  bool haveItems(int id) const;
  void showMailInfoUI(int id, bool read, int kind);
  void onTouchMailList(UIEmailListEvery* row, engine::Ref* sender, TouchEventType type);
  void onTouchReceive(UIEveryMailInfo* info, engine::Ref* sender, TouchEventType type);
  void doNetReceiveItem(int id, int kind, const std::string& time);
  void NetReceiveItemSuccess();

  const std::vector<int>& getShownSystemMails() const { return shownIds_; }
  // The rows in list order (top first).
  std::vector<UIEmailListEvery*> getRows() const;
  engine::ui::ScrollView* getScrollView() const { return scroll_; }

 private:
  UIEmail() = default;
  bool initWindow();
  void copyMailPool();

  engine::ui::Widget* root_ = nullptr;  // child
  engine::ui::ScrollView* scroll_ = nullptr;
  engine::Size rowSize_;
  std::map<int, MailPoolModel> systemMails_;
  std::vector<int> readIds_;
  std::map<int, std::string> rankMails_;
  std::map<int, std::string> promotionMails_;
  std::vector<int> shownIds_;
  NetCallbackOwner callbacks_;
};
