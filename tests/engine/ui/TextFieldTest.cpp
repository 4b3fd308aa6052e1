/*
 * Drives text fields in a running scene, partly through the input API, which finds a field by name
 * and taps it, and partly by calling the field directly. The fixture's helper builds a field and
 * records its events in one shared list, so tests can check the order of events across several
 * fields. Covered are the keyboard's attach and detach, the length limit, password display, and
 * typing that cannot reach its field.
 */
#include "engine/ui/TextField.h"

#include "engine/input/Input.h"
#include "engine/ui/UITestSupport.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::TextField;
namespace input = engine::input;

class TextFieldTest : public uitest::SceneTest {
 protected:
  // The name matters twice: the input calls look the field up by it, and it prefixes each recorded
  // event. The listener keeps its own copy of the name but points to this fixture for the list.
  TextField* field(const std::string& name, const Vec2& at) {
    TextField* f = TextField::create("请输入", "", 20);
    f->setName(name);
    f->setContentSize(Size(200, 40));
    f->setPosition(at);
    f->addEventListener([this, name](engine::Ref*, TextField::EventType t) {
      // Indexed by the enum's value, so the order here has to match that of EventType.
      static const char* names[] = {"attach", "detach", "insert", "delete"};
      events.push_back(name + ":" + names[static_cast<int>(t)]);
    });
    scene()->addChild(f);
    return f;
  }
  std::vector<std::string> events;
};

TEST_F(TextFieldTest, TypingThroughTheInputApiAttachesInsertsAndDetaches) {
  TextField* name = field("name", Vec2(300, 300));
  EXPECT_TRUE(input::typeText("name", "玩家abc"));
  EXPECT_EQ(name->getString(), "玩家abc");
  EXPECT_EQ(name->getStringLength(), 5u);
  // The typed text arrives as one insert, not one per character.
  EXPECT_EQ(events, (std::vector<std::string>{"name:attach", "name:insert", "name:detach"}));
  EXPECT_FALSE(name->isAttachedWithIME());
}

TEST_F(TextFieldTest, MaxLengthCountsCharactersNotBytes) {
  TextField* f = field("f", Vec2(300, 300));
  f->setMaxLength(3);
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {{"abcdef", "abc"}, {"一二三四", "一二三"}, {"a二c四", "a二c"}, {"", ""}};
  for (const auto& c : cases) {
    f->setString("");
    ASSERT_TRUE(input::typeText("f", c.typed));
    EXPECT_EQ(f->getString(), c.kept) << c.typed;
  }
  // The limit also cuts text that is set by code, not just typed text.
  f->setString("abcdefgh");
  EXPECT_EQ(f->getString(), "abc");
}

TEST_F(TextFieldTest, PasswordModeShowsStarsAndPlaceholderShowsWhenEmpty) {
  TextField* pw = field("pw", Vec2(300, 300));
  EXPECT_EQ(pw->getDisplayedText(), "请输入");
  pw->setPasswordEnabled(true);
  input::typeText("pw", "密码12");
  EXPECT_EQ(pw->getString(), "密码12");
  // One star per character, not per byte.
  EXPECT_EQ(pw->getDisplayedText(), "****");
  // Each call removes a whole character: three of the four go, and the multi-byte one left is
  // intact.
  pw->deleteBackward();
  pw->deleteBackward();
  pw->deleteBackward();
  EXPECT_EQ(pw->getString(), "密");
}

TEST_F(TextFieldTest, OnlyOneFieldHoldsTheKeyboardAndALineBreakEndsInput) {
  TextField* a = field("a", Vec2(300, 300));
  TextField* b = field("b", Vec2(300, 200));
  input::tapWidget("a");
  EXPECT_TRUE(a->isAttachedWithIME());
  input::tapWidget("b");
  EXPECT_FALSE(a->isAttachedWithIME());
  EXPECT_TRUE(b->isAttachedWithIME());
  // Text after the line break is dropped, and the break itself releases the keyboard.
  b->insertText("ok\nignored");
  EXPECT_EQ(b->getString(), "ok");
  EXPECT_FALSE(b->isAttachedWithIME());
  // The old field lets go before the new one attaches.
  EXPECT_EQ(events, (std::vector<std::string>{"a:attach", "a:detach", "b:attach", "b:insert", "b:detach"}));
}

TEST_F(TextFieldTest, TypingFailsWhenTheFieldCannotBeReached) {
  engine::LogCapture capture;
  EXPECT_FALSE(input::typeText("missing", "x"));
  TextField* f = field("covered", Vec2(300, 300));
  auto* cover = engine::ui::Button::create();
  cover->setContentSize(Size(1024, 615));
  cover->setPosition(Vec2(512, 307));
  // The higher z puts the button above the field, so it takes the tap meant for the field.
  scene()->addChild(cover, 10);
  EXPECT_FALSE(input::typeText("covered", "x"));
  EXPECT_EQ(f->getString(), "");
  EXPECT_TRUE(capture.contains("text field \"covered\" did not take the keyboard"));
}

}  // namespace
