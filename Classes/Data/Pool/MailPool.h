// Mail: system mails with five attachment slots, arena rank and promotion
// mails (id -> text), and the ids already read or rewarded. Owns the mail
// records. Main thread only.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MailPoolModel {
 public:
  struct Attachment {
    int itemId = 0;
    int count = 0;  // 0 = empty slot
    int itemType = 0;
  };

  std::string art;
  std::string date;
  std::string info1;
  std::string info2;
  std::string sender;
  std::string title_description;
  std::string title_name;
  int id = 0;
  std::array<Attachment, 5> attachments;
};

class MailPool {
 public:
  using SystemMailMap = std::map<int, std::unique_ptr<MailPoolModel>>;

  static MailPool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  // The fifteen integers are item id, item type and count of attachments
  // 1 to 5, in that order. A known id's record is replaced.
  void insertSystemMail(const std::string& art, const std::string& date, int id, const std::string& info1,
                        const std::string& info2, const std::string& sender,
                        const std::string& titleDescription, const std::string& titleName, int itemId1,
                        int itemType1, int count1, int itemId2, int itemType2, int count2, int itemId3,
                        int itemType3, int count3, int itemId4, int itemType4, int count4, int itemId5,
                        int itemType5, int count5);
  MailPoolModel* getSystemMail(int id) const;
  const SystemMailMap& getSystemMails() const { return systemMails_; }

  void inserPvpRankMail(int id, const std::string& text) { pvpRankMails_[id] = text; }
  void inserPvpUpgradeMail(int id, const std::string& text) { pvpUpgradeMails_[id] = text; }
  const std::map<int, std::string>& getPvpRankMails() const { return pvpRankMails_; }
  const std::map<int, std::string>& getPvpUpgradeMails() const { return pvpUpgradeMails_; }

  void inserUseReadSystemMail(int id) { readSystemMails_.push_back(id); }
  void inserPvpRankReadMail(int id) { readPvpRankMails_.push_back(id); }
  void inserPvpUpgradeReadMail(int id) { readPvpUpgradeMails_.push_back(id); }
  const std::vector<int>& getUseReadSystemMail() const { return readSystemMails_; }
  const std::vector<int>& getPvpRankReadMail() const { return readPvpRankMails_; }
  const std::vector<int>& getPvpUpgradeReadMail() const { return readPvpUpgradeMails_; }

  void clearSystemMailList() { systemMails_.clear(); }
  void clearPvpRankMail() { pvpRankMails_.clear(); }
  void clearPvpUpgradeMail() { pvpUpgradeMails_.clear(); }
  void clearUseReadMailId() { readSystemMails_.clear(); }
  void clearPvpReadRankMail() { readPvpRankMails_.clear(); }
  void clearPvpUpgradeReadMail() { readPvpUpgradeMails_.clear(); }

 private:
  MailPool() = default;

  SystemMailMap systemMails_;
  std::map<int, std::string> pvpRankMails_;
  std::map<int, std::string> pvpUpgradeMails_;
  std::vector<int> readSystemMails_;
  std::vector<int> readPvpRankMails_;
  std::vector<int> readPvpUpgradeMails_;
};
