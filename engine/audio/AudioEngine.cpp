/*
 * Keeps the playing state of one music channel and a list of sound effects, and passes changes on
 * to a backend that can be swapped. A play call looks the file up, logs itself while recording is
 * on, updates the state, and then hands the resolved path to the backend if the file was found.
 * Pause, resume and stop are recorded first and checked against the state after that, so a call
 * that changes nothing still shows in the log but does not reach the backend.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/base/ProcessReset.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// The instance is created on first use and never deleted, so it stays usable while other static
// objects are destroyed at exit.
AudioEngine* AudioEngine::getInstance() {
  static AudioEngine* instance = new AudioEngine();
  return instance;
}

// Starting with the silent backend means backend_ is never null, so no method has to test it;
// setBackend keeps this rule.
AudioEngine::AudioEngine() : backend_(std::make_unique<NullAudioBackend>()) {
  effects_.reserve(kMaxTrackedEffects);
}

AudioEngine::Effects::iterator AudioEngine::findEffect(unsigned int id) {
  return std::find_if(effects_.begin(), effects_.end(), [id](const auto& e) { return e.first == id; });
}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
}

// fullPath is for use when this returns true. The list of reported paths keeps a missing sound
// that is played repeatedly from filling the log; an empty path fails without a message.
bool AudioEngine::checkFile(const std::string& path, std::string* fullPath) {
  if (FileUtils::getInstance()->fullPathForFilename(path, fullPath)) return true;
  if (path.empty()) return false;
  if (std::find(reportedMissing_.begin(), reportedMissing_.end(), path) == reportedMissing_.end()) {
    reportedMissing_.push_back(path);
    log("AudioEngine: sound file not found: \"%s\"", path.c_str());
  }
  return false;
}

void AudioEngine::record(AudioCall::Op op, const std::string& path, unsigned int id) {
  if (!recording_) return;
  AudioCall call{op, path};
  call.id = id;
  calls_.push_back(std::move(call));
}

void AudioEngine::setCallRecording(bool on) {
  recording_ = on;
  if (!on) calls_.clear();
}

// Builds its log entry by hand because record() has no loop or found argument. A missing file
// still becomes the current music in state Playing, so the queries and later pause or stop calls
// behave as if it were sounding.
void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
  std::string full;
  bool found = checkFile(path, &full);
  AudioCall call{AudioCall::Op::PlayMusic, path};
  call.loop = loop;
  call.found = found;
  if (recording_) calls_.push_back(std::move(call));
  // Paused music must be stopped too, hence the test against Stopped rather than for Playing.
  if (musicState_ != State::Stopped) backend_->stopMusic();
  musicPath_ = path;
  musicLoop_ = loop;
  musicState_ = State::Playing;
  if (found) backend_->playMusic(full, loop);
}

void AudioEngine::stopBackgroundMusic() {
  record(AudioCall::Op::StopMusic);
  if (musicState_ != State::Stopped) backend_->stopMusic();
  musicState_ = State::Stopped;
}

void AudioEngine::pauseBackgroundMusic() {
  record(AudioCall::Op::PauseMusic);
  if (musicState_ != State::Playing) return;
  backend_->pauseMusic();
  musicState_ = State::Paused;
}

void AudioEngine::resumeBackgroundMusic() {
  record(AudioCall::Op::ResumeMusic);
  if (musicState_ != State::Paused) return;
  backend_->resumeMusic();
  musicState_ = State::Playing;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
  musicVolume_ = std::clamp(volume, 0.f, 1.f);
  backend_->setMusicVolume(musicVolume_);
}

unsigned int AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
  // The path goes into a member so that its buffer can be reused from one effect to the next.
  bool found = checkFile(path, &effectPath_);
  unsigned int id = nextEffectId_++;
  // The counter wraps to 0 after the largest unsigned value, and 0 is reserved for calls without
  // an effect, so it skips to 1.
  if (nextEffectId_ == 0) nextEffectId_ = 1;
  if (recording_)
    calls_.push_back(AudioCall{AudioCall::Op::PlayEffect, path, loop, pitch, pan, gain, id, found});
  // With 256 effects tracked, the next play drops the oldest non-looping one from the list without
  // stopping it in the backend. Looping effects are kept, because stopEffect needs their entry to
  // reach the backend. If all of them loop, nothing is dropped and the list grows.
  if (effects_.size() >= kMaxTrackedEffects) {
    auto oldest =
        std::find_if(effects_.begin(), effects_.end(), [](const auto& e) { return !e.second.loop; });
    if (oldest != effects_.end()) effects_.erase(oldest);
  }
  effects_.emplace_back(id, Effect{State::Playing, loop});
  // A missing file still gets an id and an entry, so a backend may be asked to pause, resume or
  // stop an id it was never told to play.
  if (found) backend_->playEffect(id, effectPath_, loop, pitch, pan, gain);
  return id;
}

void AudioEngine::pauseEffect(unsigned int id) {
  record(AudioCall::Op::PauseEffect, std::string(), id);
  auto it = findEffect(id);
  if (it == effects_.end() || it->second.state != State::Playing) return;
  it->second.state = State::Paused;
  backend_->pauseEffect(id);
}

void AudioEngine::resumeEffect(unsigned int id) {
  record(AudioCall::Op::ResumeEffect, std::string(), id);
  auto it = findEffect(id);
  if (it == effects_.end() || it->second.state != State::Paused) return;
  it->second.state = State::Playing;
  backend_->resumeEffect(id);
}

void AudioEngine::stopEffect(unsigned int id) {
  record(AudioCall::Op::StopEffect, std::string(), id);
  auto it = findEffect(id);
  if (it == effects_.end()) return;
  effects_.erase(it);
  backend_->stopEffect(id);
}

// Goes through the backend one id at a time, skipping effects already paused. No mark is kept of
// which were paused here, so resumeAllEffects also resumes those paused singly.
void AudioEngine::pauseAllEffects() {
  record(AudioCall::Op::PauseAllEffects);
  for (auto& [id, effect] : effects_) {
    if (effect.state != State::Playing) continue;
    effect.state = State::Paused;
    backend_->pauseEffect(id);
  }
}

void AudioEngine::resumeAllEffects() {
  record(AudioCall::Op::ResumeAllEffects);
  for (auto& [id, effect] : effects_) {
    if (effect.state != State::Paused) continue;
    effect.state = State::Playing;
    backend_->resumeEffect(id);
  }
}

void AudioEngine::stopAllEffects() {
  record(AudioCall::Op::StopAllEffects);
  for (auto& entry : effects_) backend_->stopEffect(entry.first);
  effects_.clear();
}

size_t AudioEngine::getPlayingEffectCount() const {
  return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(),
                                           [](const auto& e) { return e.second.state == State::Playing; }));
}

size_t AudioEngine::getPausedEffectCount() const {
  return static_cast<size_t>(std::count_if(effects_.begin(), effects_.end(),
                                           [](const auto& e) { return e.second.state == State::Paused; }));
}

void AudioEngine::setEffectsVolume(float volume) {
  effectsVolume_ = std::clamp(volume, 0.f, 1.f);
  backend_->setEffectsVolume(effectsVolume_);
}

// Stops sounds while the state and ids are still there to tell what is running, then restores the
// starting values. The installed backend stays. Ids restart at 1, and a missing file will be
// reported again.
void AudioEngine::reset() {
  if (musicState_ != State::Stopped) backend_->stopMusic();
  for (auto& entry : effects_) backend_->stopEffect(entry.first);
  effects_.clear();
  musicState_ = State::Stopped;
  musicPath_.clear();
  musicLoop_ = false;
  musicVolume_ = effectsVolume_ = 1.f;
  nextEffectId_ = 1;
  calls_.clear();
  recording_ = false;
  reportedMissing_.clear();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
const ProcessReset::Registrar kResetAudioEngine("AudioEngine", ProcessReset::Stage::State,
                                                [] { AudioEngine::getInstance()->reset(); });
}  // namespace

}  // namespace engine
