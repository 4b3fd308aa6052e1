/*
 * Shows a recipe as a stack of pages inside one panel, with a breadcrumb for each page and a view
 * of drop sources that can lie on top. The caller opens it with showFirstCombineUI or
 * showGetEquipUI, and either does nothing once a view is open. pushPage and showSources go deeper,
 * while preCombineUI and backTo return. Only the last page is visible, and step_ holds its number
 * or kSourcesStep while the sources are shown.
 */
#include "View/UI/UIEquipCombine.h"

#include "App/Log.h"
#include "Logic/LogicHelper.h"
#include "View/UI/UIGetEquip.h"
#include "View/Widget/TouchIcon.h"
#include "engine/ui/Button.h"

namespace {

constexpr int kCrumbIconTag = 30;

std::string crumb(size_t k) { return widgetkit::format("eq_%d_button", static_cast<int>(k)); }
std::string arrow(size_t k) { return widgetkit::format("next_eq_%d_arrow_image", static_cast<int>(k)); }

}  // namespace

UIEquipCombine* UIEquipCombine::create(int equipmentId) {
  return engine::finishCreate(new UIEquipCombine(), &UIEquipCombine::initWith, equipmentId);
}

bool UIEquipCombine::initWith(int equipmentId) {
  if (!initScreen("eq_mixin_bg.json", "UIEquipCombine")) return false;
  equipId_ = equipmentId;
  if (engine::ui::Widget* panel = part("item_panel")) panel->setTouchEnabled(true);
  showPanel_ = part("item_show_panel");
  for (size_t k = 1; k <= kMaxPages; ++k) {
    onTap(part(crumb(k)), [this, k] { backTo(k); });
  }
  onTap(
      part("combine_back_button"), [this] { preCombineUI(); }, widgetkit::Sound::Return);
  refreshCrumbs();
  return true;
}

void UIEquipCombine::showFirstCombineUI() {
  if (!pages_.empty() || sources_ != nullptr) return;
  const bool equip = LogicHelper::getInstance()->isEquipTypeByID(equipId_);
  pushPage(equip ? UICombineCore::EQUIPMENT : UICombineCore::ITEM, equipId_);
}

void UIEquipCombine::showGetEquipUI() {
  if (!pages_.empty() || sources_ != nullptr) return;
  showSources(equipId_);
}

void UIEquipCombine::pushPage(int type, int id) {
  if (showPanel_ == nullptr) return;
  // There are kMaxPages breadcrumbs, so a deeper page would have no button to lead back to it.
  if (pages_.size() >= kMaxPages) {
    Log::autoLog("UIEquipCombine: the recipe of %d goes deeper than %d pages", equipId_, kMaxPages);
    return;
  }
  UICombineCore* page = UICombineCore::create(type, id);
  if (page == nullptr) return;
  if (!pages_.empty()) pages_.back()->setVisible(false);
  page->setOwner(this);
  page->setStep(static_cast<int>(pages_.size()) + 1);
  showPanel_->addChild(page);
  pages_.push_back(page);
  step_ = page->getStep();
  // the page's breadcrumb shows what it makes
  if (engine::ui::Widget* button = part(crumb(pages_.size()))) {
    if (engine::Node* old = button->getChildByTag(kCrumbIconTag)) old->removeFromParent();
    if (TouchIcon* icon = TouchIcon::create(id)) {
      icon->setIconSize(button->getContentSize());
      icon->setTag(kCrumbIconTag);
      button->addChild(icon);
    }
  }
  refreshCrumbs();
}

void UIEquipCombine::nextCombineUI(int type, int id) { pushPage(type, id); }

void UIEquipCombine::lastCombineUI(int, int id) { showSources(id); }

void UIEquipCombine::showSources(int id) {
  if (showPanel_ == nullptr || sources_ != nullptr) return;
  UIGetEquip* sources = UIGetEquip::create(id, this);
  if (sources == nullptr) return;
  if (!pages_.empty()) pages_.back()->setVisible(false);
  showPanel_->addChild(sources);
  sources_ = sources;
  step_ = kSourcesStep;
  refreshCrumbs();
}

void UIEquipCombine::closeSources() {
  if (sources_ == nullptr) return;
  // Keeps the view alive until this function returns, even after its parent has let go of it.
  engine::RefPtr<UIGetEquip> keep(sources_);
  sources_->removeFromParent();
  sources_ = nullptr;
}

void UIEquipCombine::preCombineUI() {
  // owner_ may remove this tree from its parent, which could destroy it and the callback while
  // that callback is still running.
  engine::RefPtr<UIEquipCombine> keep(this);
  if (step_ == kSourcesStep) {
    closeSources();
    if (pages_.empty()) {
      if (owner_) owner_();
      return;
    }
    // back to the page whose ingredient it was
    backTo(pages_.size());
    return;
  }
  if (pages_.size() <= 1) {
    if (owner_) owner_();
    return;
  }
  backTo(pages_.size() - 1);
}

// Keeps the first count pages and shows the last of them. A count of 0 or beyond the stack is
// ignored, so pages_.back() is valid below. Passing the current size removes no page and just
// closes the sources.
void UIEquipCombine::backTo(size_t count) {
  if (count == 0 || count > pages_.size()) return;
  closeSources();
  while (pages_.size() > count) {
    const size_t k = pages_.size();
    pages_.back()->removeFromParent();
    pages_.pop_back();
    if (engine::ui::Widget* button = part(crumb(k))) {
      if (engine::Node* icon = button->getChildByTag(kCrumbIconTag)) icon->removeFromParent();
    }
  }
  UICombineCore* page = pages_.back();
  page->setVisible(true);
  // Crafting on a deeper page may have changed the bag, so the counts are read again.
  page->refreshItemNum();
  step_ = page->getStep();
  refreshCrumbs();
}

void UIEquipCombine::refreshCrumbs() {
  for (size_t k = 1; k <= kMaxPages; ++k) {
    engine::ui::Widget* button = part(crumb(k));
    // With 3 pages, buttons 1 to 3 and arrows 1 and 2 are shown.
    widgetkit::show(button, k <= pages_.size());
    // the current page's breadcrumb is highlighted
    if (button != nullptr) button->setBright(!(k == pages_.size() && step_ != kSourcesStep));
    widgetkit::show(part(arrow(k)), k < pages_.size());
  }
  engine::ui::Widget* now = part("eq_top_now_image");
  engine::ui::Widget* current = pages_.empty() ? nullptr : part(crumb(pages_.size()));
  widgetkit::show(now, current != nullptr && step_ != kSourcesStep);
  if (now != nullptr && current != nullptr) now->setPosition(current->getPosition());
}
