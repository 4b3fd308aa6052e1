// The audio facility: one background-music channel and any number of sound
// effects. The engine keeps the playing state; a backend does the actual
// output. The headless build has no sound device: its backend plays
// nothing, and tests switch on the log of every call and read it (off by
// default, so a long session does not grow). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// What a device backend implements. File paths are full paths (resolved
// through the file search); ids come from the engine.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void playMusic(const std::string& fullPath, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void pauseMusic() = 0;
  virtual void resumeMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual void playEffect(unsigned int id, const std::string& fullPath, bool loop, float pitch, float pan,
                          float gain) = 0;
  virtual void pauseEffect(unsigned int id) = 0;
  virtual void resumeEffect(unsigned int id) = 0;
  virtual void stopEffect(unsigned int id) = 0;
  virtual void setEffectsVolume(float volume) = 0;
};

// The headless backend: plays nothing.
class NullAudioBackend : public AudioBackend {
 public:
  void playMusic(const std::string&, bool) override {}
  void stopMusic() override {}
  void pauseMusic() override {}
  void resumeMusic() override {}
  void setMusicVolume(float) override {}
  void playEffect(unsigned int, const std::string&, bool, float, float, float) override {}
  void pauseEffect(unsigned int) override {}
  void resumeEffect(unsigned int) override {}
  void stopEffect(unsigned int) override {}
  void setEffectsVolume(float) override {}
};

// One recorded call of the public interface, in call order.
struct AudioCall {
  enum class Op {
    PlayMusic,
    StopMusic,
    PauseMusic,
    ResumeMusic,
    PlayEffect,
    PauseEffect,
    ResumeEffect,
    StopEffect,
    PauseAllEffects,
    ResumeAllEffects,
    StopAllEffects,
  };
  Op op;
  std::string path;  // as given by the caller (music and effect plays)
  bool loop = false;
  float pitch = 1.f;
  float pan = 0.f;
  float gain = 1.f;
  unsigned int id = 0;  // effect id (0 for music and the "all" calls)
  bool found = true;    // the file exists in the file search
};

class AudioEngine {
 public:
  static AudioEngine* getInstance();
  static constexpr size_t kMaxTrackedEffects = 256;

  // Replaces the backend (null restores the headless one).
  void setBackend(std::unique_ptr<AudioBackend> backend);

  // Music. Playing replaces the current music. A file missing from the
  // file search is logged once per path and plays as silence.
  void playBackgroundMusic(const std::string& path, bool loop = false);
  void stopBackgroundMusic();
  void pauseBackgroundMusic();
  void resumeBackgroundMusic();
  bool isBackgroundMusicPlaying() const { return musicState_ == State::Playing; }
  bool isBackgroundMusicPaused() const { return musicState_ == State::Paused; }
  const std::string& getBackgroundMusicPath() const { return musicPath_; }
  bool isBackgroundMusicLooping() const { return musicLoop_; }
  void setBackgroundMusicVolume(float volume);
  float getBackgroundMusicVolume() const { return musicVolume_; }

  // Effects. Returns the effect's id (never 0). The headless engine knows no
  // durations: a non-looping effect counts as playing until stopped, and
  // only the latest kMaxTrackedEffects of them are tracked.
  unsigned int playEffect(const std::string& path, bool loop = false, float pitch = 1.f, float pan = 0.f,
                          float gain = 1.f);
  void pauseEffect(unsigned int id);
  void resumeEffect(unsigned int id);
  void stopEffect(unsigned int id);
  void pauseAllEffects();
  void resumeAllEffects();
  void stopAllEffects();
  size_t getPlayingEffectCount() const;
  size_t getPausedEffectCount() const;
  void setEffectsVolume(float volume);
  float getEffectsVolume() const { return effectsVolume_; }

  // The call log, kept only while recording is on (tests); switching it off
  // empties it.
  void setCallRecording(bool on);
  bool isRecordingCalls() const { return recording_; }
  const std::vector<AudioCall>& getCallLog() const { return calls_; }
  void clearCallLog() { calls_.clear(); }
  // Stops everything, clears the log and the state, recording off (tests).
  void reset();

 private:
  enum class State { Stopped, Playing, Paused };
  AudioEngine();
  bool checkFile(const std::string& path, std::string* fullPath);
  void record(AudioCall::Op op, const std::string& path = std::string(), unsigned int id = 0);

  std::unique_ptr<AudioBackend> backend_;
  State musicState_ = State::Stopped;
  std::string musicPath_;
  bool musicLoop_ = false;
  float musicVolume_ = 1.f;
  float effectsVolume_ = 1.f;
  struct Effect {
    State state;
    bool loop;
  };
  // By id, oldest first; room for every tracked effect is made at start, so
  // playing one allocates nothing.
  using Effects = std::vector<std::pair<unsigned int, Effect>>;
  Effects effects_;
  Effects::iterator findEffect(unsigned int id);
  std::string effectPath_;  // the full path of the effect being started
  unsigned int nextEffectId_ = 1;
  std::vector<AudioCall> calls_;
  bool recording_ = false;
  std::vector<std::string> reportedMissing_;
};

}  // namespace engine
