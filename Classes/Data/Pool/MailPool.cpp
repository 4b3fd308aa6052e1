/*
 * Builds the mail pool on first use and files each system mail under its id, with the texts copied
 * and the attachment numbers packed into slots. Creation, destruction and the test reset share one
 * global pointer, so a pool or mail pointer kept across destroyInstance dangles.
 */
#include "Data/Pool/MailPool.h"

#include "engine/base/ProcessReset.h"

#include <utility>

namespace {
MailPool* g_MailPool = nullptr;
}

MailPool* MailPool::getInstance() {
  if (g_MailPool == nullptr) g_MailPool = new MailPool();
  return g_MailPool;
}

void MailPool::destroyInstance() {
  delete g_MailPool;
  g_MailPool = nullptr;
}

void MailPool::insertSystemMail(const std::string& art, const std::string& date, int id,
                                const std::string& info1, const std::string& info2, const std::string& sender,
                                const std::string& titleDescription, const std::string& titleName,
                                int itemId1, int itemType1, int count1, int itemId2, int itemType2,
                                int count2, int itemId3, int itemType3, int count3, int itemId4,
                                int itemType4, int count4, int itemId5, int itemType5, int count5) {
  auto mail = std::make_unique<MailPoolModel>();
  mail->art = art;
  mail->date = date;
  mail->id = id;
  mail->info1 = info1;
  mail->info2 = info2;
  mail->sender = sender;
  mail->title_description = titleDescription;
  mail->title_name = titleName;
  // The parameters run id, type, count, but Attachment is declared id, count, type, so the last
  // two swap places here. All are ints, so a wrong order would still compile: arguments 7, 2, 30
  // become {7, 30, 2}.
  mail->attachments = {{{itemId1, count1, itemType1},
                        {itemId2, count2, itemType2},
                        {itemId3, count3, itemType3},
                        {itemId4, count4, itemType4},
                        {itemId5, count5, itemType5}}};
  // Storing over a known id frees the old record, and pointers to it from getSystemMail dangle.
  systemMails_[id] = std::move(mail);
}

MailPoolModel* MailPool::getSystemMail(int id) const {
  auto it = systemMails_.find(id);
  return it == systemMails_.end() ? nullptr : it->second.get();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const engine::ProcessReset::Registrar kResetMailPool("MailPool", engine::ProcessReset::Stage::State,
                                                     [] { MailPool::destroyInstance(); });
}  // namespace
