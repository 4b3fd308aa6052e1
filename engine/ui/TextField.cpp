/*
 * A single-line input field whose text is fed in through insertText and deleteBackward. At most
 * one field in the program is attached to the keyboard; attached() holds it, and attaching another
 * detaches it first. The text is clipped to the length limit wherever it is set or extended, and
 * lengths count code points, not bytes.
 */
#include "engine/ui/TextField.h"

#include "engine/base/Utf8.h"
#include "engine/input/Touch.h"

namespace engine {
namespace ui {
// Returns a reference so that callers can assign to it. The pointer does not keep the field alive,
// hence the check in the destructor.
TextField*& TextField::attached() {
  static TextField* field = nullptr;
  return field;
}

TextField* TextField::create() { return finishCreate(new TextField(), &TextField::init); }

TextField* TextField::create(const std::string& placeholder, const std::string& font, float fontSize) {
  TextField* t = create();
  if (t) {
    t->setPlaceHolder(placeholder);
    t->setFontName(font);
    t->setFontSize(fontSize);
  }
  return t;
}

bool TextField::init() {
  if (!Widget::init()) return false;
  setTouchEnabled(true);
  return true;
}

void TextField::draw() {
  Renderer* r = Renderer::active();
  if (!r) return;
  TextStyle style;
  style.font = font_;
  style.fontSize = fontSize_;
  style.vAlignment = TextVAlignment::CENTER;
  // Grey marks the placeholder, white the entered text.
  const Color4B base = text_.empty() ? Color4B(127, 127, 127, 255) : Color4B::WHITE;
  drawn_.draw(*r, getDisplayedText(), style, Rect(Vec2::ZERO, getContentSize()),
              Renderer::colorOf(this, Fill::Texture, base));
}

TextField::~TextField() {
  // Cleared directly, since detachWithIME would report and so take a reference to an object
  // already being destroyed.
  if (attached() == this) attached() = nullptr;
}

// A limit of 0 means none. Cuts between code points: with a limit of 2, "éab" keeps the 3 bytes of
// "éa".
std::string TextField::clip(const std::string& text) const {
  if (!maxLengthEnabled_ || maxLength_ <= 0) return text;
  return text.substr(0, utf8::prefixBytes(text, static_cast<size_t>(maxLength_)));
}

void TextField::setString(const std::string& text) { text_ = clip(text); }

std::string TextField::getDisplayedText() const {
  if (text_.empty()) return placeholder_;
  if (!password_) return text_;
  std::string out;
  // One mask string per code point, so an accented letter of two bytes shows one.
  for (size_t i = 0, n = utf8::length(text_); i < n; ++i) out += passwordStyle_;
  return out;
}

void TextField::setMaxLengthEnabled(bool enabled) {
  maxLengthEnabled_ = enabled;
  text_ = clip(text_);
}

// A positive length also turns the limit on; 0 or less lifts it, whatever the flag says.
void TextField::setMaxLength(int length) {
  maxLength_ = length < 0 ? 0 : length;
  if (maxLength_ > 0) maxLengthEnabled_ = true;
  text_ = clip(text_);
}

void TextField::report(EventType type) {
  if (!eventCallback_) return;
  RefPtr<TextField> keep(this);
  ccTextFieldCallback cb = eventCallback_;
  cb(this, type);
}

void TextField::attachWithIME() {
  if (attached() == this) return;
  // The old field reports DETACH_WITH_IME before this one reports ATTACH_WITH_IME.
  if (TextField* other = attached()) other->detachWithIME();
  attached() = this;
  report(EventType::ATTACH_WITH_IME);
}

void TextField::detachWithIME() {
  if (attached() != this) return;
  // Cleared before the report, so a listener that calls detachWithIME again does not cause a
  // second event.
  attached() = nullptr;
  report(EventType::DETACH_WITH_IME);
}

// Takes the text up to the first line break, which acts as the return key and detaches the field.
// Returns the code points accepted: with 4 of 5 used, "xyz" yields 1.
size_t TextField::insertText(const std::string& text) {
  size_t cut = text.find('\n');
  std::string typed = cut == std::string::npos ? text : text.substr(0, cut);
  size_t before = utf8::length(text_);
  if (!typed.empty()) {
    text_ = clip(text_ + typed);
  }
  // Cannot go below zero because text_ already fits the limit, so clipping removes only new
  // characters.
  size_t accepted = utf8::length(text_) - before;
  if (accepted > 0) report(EventType::INSERT_TEXT);
  if (cut != std::string::npos) detachWithIME();
  return accepted;
}

void TextField::deleteBackward() {
  if (text_.empty()) return;
  size_t n = utf8::length(text_);
  // Removes a whole code point: "aé" shrinks from 3 bytes to 1.
  text_.resize(utf8::prefixBytes(text_, n - 1));
  report(EventType::DELETE_BACKWARD);
}

void TextField::onTouchEnded(Touch* touch, Event* event) {
  RefPtr<TextField> keep(this);
  // Read before the base handler runs, as that may change the highlight. The handler may also take
  // the field off the stage, hence the isRunning check.
  bool inside = isHighlighted();
  Widget::onTouchEnded(touch, event);
  if (inside && isRunning()) attachWithIME();
}

void TextField::onExit() {
  // A field that leaves the stage must not go on receiving keyboard input.
  detachWithIME();
  Widget::onExit();
}

Widget* TextField::createCloneInstance() { return TextField::create(); }

void TextField::copySpecialProperties(Widget* model) {
  auto* t = dynamic_cast<TextField*>(model);
  if (!t) return;
  // Text and limit are copied together, so no clipping is needed. The keyboard stays with the
  // model.
  text_ = t->text_;
  placeholder_ = t->placeholder_;
  font_ = t->font_;
  fontSize_ = t->fontSize_;
  maxLengthEnabled_ = t->maxLengthEnabled_;
  maxLength_ = t->maxLength_;
  password_ = t->password_;
  passwordStyle_ = t->passwordStyle_;
  eventCallback_ = t->eventCallback_;
}

}  // namespace ui
}  // namespace engine
