/*
 * Each case drives the AudioEngine singleton and compares two records of what happened: the
 * engine's own call log, and the strings a fake backend writes when a call gets through to the
 * device. The two differ on purpose, since a call can be logged and still send nothing to the
 * device. Small files in a temporary folder stand in for sounds, found through the FileUtils
 * search path. Both singletons outlive a case, so the fixture sets them up and clears them each
 * time.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/base/Console.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

namespace {

using engine::AudioCall;
using engine::AudioEngine;

// Counts what reaches the device.
class CountingBackend : public engine::AudioBackend {
 public:
  explicit CountingBackend(std::vector<std::string>* out) : out_(out) {}
  void playMusic(const std::string& path, bool loop) override {
    // Only the file name is kept, so the expected strings don't depend on the temporary folder.
    // Without a slash, npos + 1 wraps to 0 and the whole path is kept.
    out_->push_back("music " + path.substr(path.rfind('/') + 1) + (loop ? " loop" : ""));
  }
  void stopMusic() override { out_->push_back("stop music"); }
  void pauseMusic() override { out_->push_back("pause music"); }
  void resumeMusic() override { out_->push_back("resume music"); }
  void setMusicVolume(float) override {}
  // Only the id is written down. Pitch, pan and gain are checked through the engine's call log
  // instead.
  void playEffect(unsigned int id, const std::string&, bool, float, float, float) override {
    out_->push_back("effect " + std::to_string(id));
  }
  void pauseEffect(unsigned int id) override { out_->push_back("pause " + std::to_string(id)); }
  void resumeEffect(unsigned int id) override { out_->push_back("resume " + std::to_string(id)); }
  void stopEffect(unsigned int id) override { out_->push_back("stop " + std::to_string(id)); }
  void setEffectsVolume(float) override {}

 private:
  // Not owned: it points at the fixture's device_, which must outlive the backend.
  std::vector<std::string>* out_;
};

class Audio : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testenv::makeTempSubdir("audio");
    engine::FileUtils::createDirectories(root_ + "sound");
    for (const char* f : {"sound/city.mp3", "sound/click.mp3", "sound/battle_bg.mp3"}) {
      // The content is no real audio, as nothing here decodes it; the files only have to exist.
      // The temporary stream closes at the end of the statement, before the engine looks for the
      // file.
      std::ofstream(root_ + f) << "x";
    }
    engine::FileUtils::getInstance()->setSearchPaths({root_});
    // The reset comes first, so that recording and the backend are set on a fresh engine.
    AudioEngine::getInstance()->reset();
    AudioEngine::getInstance()->setCallRecording(true);
    AudioEngine::getInstance()->setBackend(std::make_unique<CountingBackend>(&device_));
  }
  void TearDown() override {
    // The engine owns the backend, which writes into device_. Taking it out before the reset keeps
    // that cleanup from reaching the list, and no pointer to the fixture is left in the singleton.
    AudioEngine::getInstance()->setBackend(nullptr);
    AudioEngine::getInstance()->reset();
    engine::FileUtils::getInstance()->reset();
  }
  std::string root_;
  std::vector<std::string> device_;
};

TEST_F(Audio, MusicChannelFollowsPlayPauseResumeAndStop) {
  auto* audio = AudioEngine::getInstance();
  audio->playBackgroundMusic("sound/city.mp3", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPaused());
  audio->pauseBackgroundMusic();  // already paused: no second device call
  audio->resumeBackgroundMusic();
  audio->playBackgroundMusic("sound/battle_bg.mp3", true);  // replaces the music
  audio->stopBackgroundMusic();
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  // Stopping does not clear the path: the last music asked for can still be read.
  EXPECT_EQ(audio->getBackgroundMusicPath(), "sound/battle_bg.mp3");
  EXPECT_EQ(device_, (std::vector<std::string>{"music city.mp3 loop", "pause music", "resume music",
                                               "stop music", "music battle_bg.mp3 loop", "stop music"}));
  const auto& log = audio->getCallLog();
  // The six entries are play, pause, pause, resume, play and stop. The redundant pause is logged
  // at index 2 although the device never saw it. The device in turn got a "stop music" for the
  // replacement, which has no entry of its own.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].op, AudioCall::Op::PlayMusic);
  EXPECT_TRUE(log[0].loop);
  EXPECT_EQ(log[2].op, AudioCall::Op::PauseMusic);
}

TEST_F(Audio, EffectsPauseAndResumeAllTogether) {
  auto* audio = AudioEngine::getInstance();
  unsigned int a = audio->playEffect("sound/click.mp3");
  unsigned int b = audio->playEffect("sound/click.mp3", true, 1.5f, -0.5f, 0.25f);
  EXPECT_NE(a, b);
  EXPECT_NE(a, 0u);
  audio->pauseEffect(a);
  // Effect a is paused already, so only b causes a new device call, yet both count as paused.
  // Resuming all then also wakes a, which had been paused singly.
  audio->pauseAllEffects();
  EXPECT_EQ(audio->getPausedEffectCount(), 2u);
  audio->resumeAllEffects();
  EXPECT_EQ(audio->getPlayingEffectCount(), 2u);
  audio->stopEffect(a);
  EXPECT_EQ(audio->getPlayingEffectCount(), 1u);
  const AudioCall& call = audio->getCallLog()[1];
  EXPECT_EQ(call.op, AudioCall::Op::PlayEffect);
  EXPECT_EQ(call.id, b);
  EXPECT_FLOAT_EQ(call.pitch, 1.5f);
  EXPECT_FLOAT_EQ(call.pan, -0.5f);
  EXPECT_FLOAT_EQ(call.gain, 0.25f);
  std::string sa = std::to_string(a), sb = std::to_string(b);
  EXPECT_EQ(device_, (std::vector<std::string>{"effect " + sa, "effect " + sb, "pause " + sa, "pause " + sb,
                                               "resume " + sa, "resume " + sb, "stop " + sa}));
}

TEST_F(Audio, AMissingFileIsRecordedLoggedOnceAndNeverReachesTheDevice) {
  engine::LogCapture capture;
  auto* audio = AudioEngine::getInstance();
  audio->playEffect("sound/none.mp3");
  audio->playEffect("sound/none.mp3");
  audio->playBackgroundMusic("sound/none.mp3");
  // Three calls name the missing file, twice as an effect and once as music, and they share a
  // single log line.
  EXPECT_EQ(capture.count("sound/none.mp3"), 1u);
  EXPECT_FALSE(audio->getCallLog()[0].found);
  EXPECT_TRUE(device_.empty());
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());  // as silence
}

// A long session (or 2,000 simulated battles) plays sounds without end:
// nothing is kept unless a test asks for the record.
TEST_F(Audio, CallsAreRecordedOnlyWhileRecordingIsOn) {
  auto* audio = AudioEngine::getInstance();
  audio->setCallRecording(false);
  for (int i = 0; i < 5000; ++i) {
    audio->playEffect("sound/click.mp3");
    audio->playBackgroundMusic("sound/city.mp3");
  }
  EXPECT_TRUE(audio->getCallLog().empty());
  size_t played = 0;
  // rfind with position 0 tests for a prefix. Replacing music also sends "stop music", which
  // starts with neither prefix and so is not counted: 5000 effects + 5000 music starts = 10000.
  for (const std::string& d : device_) played += d.rfind("effect ", 0) == 0 || d.rfind("music ", 0) == 0;
  EXPECT_EQ(played, 10000u) << "the device still plays every call";
  audio->setCallRecording(true);
  audio->stopBackgroundMusic();
  ASSERT_EQ(audio->getCallLog().size(), 1u);
  // Turning recording off also drops what was recorded: the one stop entry is gone.
  audio->setCallRecording(false);
  EXPECT_TRUE(audio->getCallLog().empty());
  audio->reset();
  EXPECT_FALSE(audio->isRecordingCalls());
}

TEST_F(Audio, OnlyTheLatestNonLoopingEffectsAreTracked) {
  auto* audio = AudioEngine::getInstance();
  unsigned int loop = audio->playEffect("sound/click.mp3", true);
  // Twice the limit is started after the looping effect, so if age alone decided, the loop would
  // be the first to be dropped.
  for (size_t i = 0; i < AudioEngine::kMaxTrackedEffects * 2; ++i) audio->playEffect("sound/click.mp3");
  EXPECT_EQ(audio->getPlayingEffectCount(), AudioEngine::kMaxTrackedEffects);
  audio->pauseEffect(loop);  // the looping effect survived
  EXPECT_EQ(audio->getPausedEffectCount(), 1u);
}

}  // namespace
