/*
 * Turns the JSON text of a skeletal animation file into checked structures and caches them by
 * armature name. parseArmatureFile reads bones before movements, because events and tracks name
 * bones that must already resolve to an index. Parser methods return false at the first problem,
 * and the chained conditions carry that to one exit that hands out the reader's message. The
 * manager stores a result only after a full parse and keeps two maps in step, file to name and
 * name to data, so each change has to consider both.
 */
#include "engine/armature/ArmatureData.h"

#include <json/json.h>

#include <algorithm>

#include "engine/base/Console.h"
#include "engine/base/JsonFields.h"
#include "engine/base/JsonText.h"
#include "engine/base/ProcessReset.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace armature {
namespace {

// Bounds that keep a frame's step finite whatever the file says.
constexpr double kMaxFrameRate = 1000;
// Together with the frame rate limit this allows 1000 * 100 = 100000 file frames per second at
// speed scale 1, about 1667 frames for a 1/60 s update.
constexpr double kMaxMovementScale = 100;

// The file's structure; field reads and messages come from FieldReader.
class Parser : public json::FieldReader {
 public:
  using FieldReader::FieldReader;

  // Callers fill the pose first, with the defaults for a bone or the set-up pose for a key frame,
  // and the fields read here overwrite it.
  bool pose(const Json::Value& o, const std::string& path, BonePose* p) {
    return number(o, "x", path, &p->x) && number(o, "y", path, &p->y) &&
           number(o, "rotation", path, &p->rotation) && number(o, "scaleX", path, &p->scaleX) &&
           number(o, "scaleY", path, &p->scaleY);
  }

  // Each bone is appended only after it passed, so boneIndex sees just the earlier ones. That one
  // lookup catches duplicates and parents listed too late, and it rules out cycles: a bone naming
  // itself as parent fails too.
  bool bones(const Json::Value& arm, ArmatureData* data) {
    if (!array(arm, "bones", "armature")) return false;
    const Json::Value& list = arm["bones"];
    for (Json::ArrayIndex i = 0; i < list.size(); ++i) {
      std::string path = "armature/bones[" + std::to_string(i) + "]";
      const Json::Value& b = list[i];
      if (!object(b, path)) return false;
      BoneData bone;
      if (!string(b, "name", path, &bone.name, Presence::Required)) return false;
      if (bone.name.empty()) return fail(path, "a bone needs a name");
      // From here on messages carry both position and name, as in armature/bones[2] ("arm").
      path += " (\"" + bone.name + "\")";
      if (data->boneIndex(bone.name) >= 0) return fail(path, "duplicate bone name");
      if (!string(b, "parent", path, &bone.parent) || !pose(b, path, &bone.pose) ||
          !string(b, "display", path, &bone.display) ||
          !integer(b, "zOrder", path, &bone.zOrder, -100000, 100000) || !array(b, "colliders", path)) {
        return false;
      }
      // A root bone skips this and keeps parentIndex -1, which playback reads as having no parent
      // transform.
      if (!bone.parent.empty()) {
        bone.parentIndex = data->boneIndex(bone.parent);
        if (bone.parentIndex < 0)
          return fail(path, "parent \"" + bone.parent + "\" must be listed before its child");
      }
      const Json::Value& cols = b["colliders"];
      for (Json::ArrayIndex c = 0; c < cols.size(); ++c) {
        std::string cpath = path + "/colliders[" + std::to_string(c) + "]";
        if (!object(cols[c], cpath) || !array(cols[c], "vertices", cpath)) return false;
        const Json::Value& verts = cols[c]["vertices"];
        if (verts.size() < 3) return fail(cpath, "a contour needs at least three vertices");
        ContourData contour;
        for (const auto& v : verts) {
          // Shape and range are checked before the casts to float below; [1, 2] passes, while [1,
          // 2, 3] is rejected.
          if (!v.isArray() || v.size() != 2 || !isFiniteFloat(v[0]) || !isFiniteFloat(v[1])) {
            return fail(cpath, "every vertex must be [x, y] with finite numbers");
          }
          contour.vertices.push_back(
              {static_cast<float>(v[0].asDouble()), static_cast<float>(v[1].asDouble())});
        }
        bone.colliders.push_back(std::move(contour));
      }
      data->bones.push_back(std::move(bone));
    }
    return true;
  }

  // Fills mv step by step, so after a false return it may be half filled and the caller must drop
  // it. Duration has to be read before events and tracks because it bounds their frames.
  bool movement(const Json::Value& m, const std::string& at, const ArmatureData& arm, MovementData* mv) {
    if (!object(m, at) || !string(m, "name", at, &mv->name, Presence::Required)) return false;
    if (mv->name.empty()) return fail(at, "a movement needs a name");
    std::string path = at + " (\"" + mv->name + "\")";
    // The minimum of 1 matters to playback: a looping movement subtracts its duration on each
    // wrap, and zero would make no progress.
    if (!integer(m, "duration", path, &mv->duration, 1, 1000000, Presence::Required) ||
        !boolean(m, "loop", path, &mv->loop) || !integer(m, "durationTo", path, &mv->durationTo, 0, 100000) ||
        !number(m, "scale", path, &mv->scale) || !array(m, "events", path)) {
      return false;
    }
    if (mv->scale <= 0 || mv->scale > kMaxMovementScale) {
      return fail(path, "\"scale\" must be above 0 and at most 100");
    }
    for (Json::ArrayIndex i = 0; i < m["events"].size(); ++i) {
      const Json::Value& e = m["events"][i];
      std::string epath = path + "/events[" + std::to_string(i) + "]";
      FrameEventData ev;
      if (!object(e, epath) || !string(e, "name", epath, &ev.name, Presence::Required) ||
          !string(e, "bone", epath, &ev.bone))
        return false;
      // Events end at duration - 1 but key frames may sit on duration itself: with 30 frames, an
      // event goes up to 29 and a key up to 30, the pose held on completion.
      if (!integer(e, "frame", epath, &ev.frame, 0, mv->duration - 1, Presence::Required)) return false;
      if (!ev.bone.empty() && arm.boneIndex(ev.bone) < 0)
        return fail(epath, "unknown bone \"" + ev.bone + "\"");
      mv->events.push_back(std::move(ev));
    }
    // Playback stops scanning at the first event past the playhead, so the order is required. The
    // stable sort keeps events on one frame in file order.
    std::stable_sort(mv->events.begin(), mv->events.end(),
                     [](const FrameEventData& a, const FrameEventData& b) { return a.frame < b.frame; });
    // Tracks are optional, and a bone left out keeps its set-up pose during the movement.
    if (m.isMember("bones")) {
      const Json::Value& tracks = m["bones"];
      if (!tracks.isObject()) return fail(path, "\"bones\" must map bone names to key frame arrays");
      for (const auto& boneName : tracks.getMemberNames()) {
        std::string tpath = path + "/bones/" + boneName;
        int index = arm.boneIndex(boneName);
        if (index < 0) return fail(tpath, "unknown bone");
        const Json::Value& keys = tracks[boneName];
        if (!keys.isArray() || keys.empty()) return fail(tpath, "must be a non-empty array of key frames");
        std::vector<KeyFrame> frames;
        for (Json::ArrayIndex k = 0; k < keys.size(); ++k) {
          std::string kpath = tpath + "[" + std::to_string(k) + "]";
          KeyFrame kf;
          kf.pose = arm.bones[index].pose;  // missing fields keep the set-up pose
          if (!object(keys[k], kpath)) return false;
          if (!integer(keys[k], "frame", kpath, &kf.frame, 0, mv->duration, Presence::Required) ||
              !pose(keys[k], kpath, &kf.pose)) {
            return false;
          }
          // Equal frames are refused as well, so interpolation divides by a gap of at least 1.
          if (!frames.empty() && kf.frame <= frames.back().frame) {
            return fail(kpath, "key frames must be in increasing frame order");
          }
          frames.push_back(kf);
        }
        mv->tracks[index] = std::move(frames);
      }
    }
    return true;
  }
};

}  // namespace

// Gives -1 when absent. The position doubles as parentIndex and as track key, so the bone order
// must not change once these are filled.
int ArmatureData::boneIndex(const std::string& bone) const {
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == bone) return static_cast<int>(i);
  }
  return -1;
}

// The pointer leads into the movements vector and holds only while that data is alive and
// unchanged.
const MovementData* AnimationData::find(const std::string& movement) const {
  int i = indexOf(movement);
  return i < 0 ? nullptr : &movements[i];
}

int AnimationData::indexOf(const std::string& movement) const {
  for (size_t i = 0; i < movements.size(); ++i) {
    if (movements[i].name == movement) return static_cast<int>(i);
  }
  return -1;
}

// Returns complete data or null, never a partial result. The error pointer may be null when the
// caller does not want the message.
std::shared_ptr<const ArmatureFileData> parseArmatureFile(const std::string& text, const std::string& where,
                                                          std::string* error) {
  json::ParseOptions options;
  options.maxDepth = 100;
  // Tracks are keyed by bone name, so a repeated key would otherwise leave two tracks competing
  // for one bone.
  options.rejectDupKeys = true;
  Json::Value doc;
  std::string jsonError;
  if (!json::parse(text, &doc, &jsonError, options)) {
    if (error) *error = where + ": " + jsonError;
    return nullptr;
  }
  Parser p(where);
  auto file = std::make_shared<ArmatureFileData>();
  file->file = where;
  // The range 1 to 1 admits no other version.
  int version = 1;
  bool ok = p.object(doc, "document") && p.integer(doc, "version", "document", &version, 1, 1);
  // Once ok is false the rest of each chain is skipped, which keeps the first error and means
  // doc["armature"] is indexed only after its presence and type were checked.
  ok = ok && p.require(doc, "armature", "document") && p.object(doc["armature"], "armature") &&
       p.string(doc["armature"], "name", "armature", &file->armature.name, Parser::Presence::Required);
  ok = ok && (!file->armature.name.empty() || p.fail("armature", "the armature needs a name"));
  ok = ok && p.bones(doc["armature"], &file->armature);
  ok = ok && p.require(doc, "animation", "document") && p.object(doc["animation"], "animation") &&
       p.number(doc["animation"], "frameRate", "animation", &file->animation.frameRate) &&
       p.array(doc["animation"], "movements", "animation");
  ok = ok && ((file->animation.frameRate > 0 && file->animation.frameRate <= kMaxFrameRate) ||
              p.fail("animation", "\"frameRate\" must be above 0 and at most 1000"));
  if (ok) {
    // The animation takes the armature's name; no separate one is read.
    file->animation.name = file->armature.name;
    const Json::Value& list = doc["animation"]["movements"];
    for (Json::ArrayIndex i = 0; ok && i < list.size(); ++i) {
      MovementData mv;
      std::string path = "animation/movements[" + std::to_string(i) + "]";
      ok = p.movement(list[i], path, file->armature, &mv);
      // Checked before the push, so a movement is compared with the earlier ones only. Unique
      // names make play by name unambiguous.
      if (ok && file->animation.indexOf(mv.name) >= 0)
        ok = p.fail(path, "duplicate movement \"" + mv.name + "\"");
      if (ok) file->animation.movements.push_back(std::move(mv));
    }
  }
  if (!ok) {
    if (error) *error = p.error();
    return nullptr;
  }
  return file;
}

// The static's initialiser runs once, so the purge listener is registered a single time. It may
// capture the raw pointer because the manager is never deleted.
ArmatureDataManager* ArmatureDataManager::getInstance() {
  static ArmatureDataManager* instance = [] {
    auto* manager = new ArmatureDataManager();  // lives for the process
    FileUtils::getInstance()->addPurgeListener([manager] { manager->removeAll(); });
    return manager;
  }();
  return instance;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
  // A loaded file is not read again until it is removed or the cache is purged. A failed load
  // records nothing, so a later call tries again.
  if (nameByFile_.count(file)) return true;
  auto text = FileUtils::getInstance()->getStringFromFile(file);
  if (!text) {
    log("ArmatureDataManager: animation file %s not found", file.c_str());
    return false;
  }
  std::string error;
  auto data = parseArmatureFile(*text, file, &error);
  if (!data) {
    log("ArmatureDataManager: %s", error.c_str());
    return false;
  }
  const std::string& name = data->armature.name;
  auto old = byName_.find(name);
  // Two files may hold the same armature name, and the later one wins. The older file's entry must
  // go: otherwise removing that file later would erase the newer data, and adding it again would
  // be skipped as already loaded.
  if (old != byName_.end() && old->second->file != file) {
    log("ArmatureDataManager: %s replaces armature \"%s\" of %s", file.c_str(), name.c_str(),
        old->second->file.c_str());
    nameByFile_.erase(old->second->file);
  }
  byName_[name] = data;
  nameByFile_[file] = name;
  return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
  auto it = nameByFile_.find(file);
  if (it == nameByFile_.end()) return;
  // The name is read through the iterator, so this erase has to come before the iterator's own
  // entry goes.
  byName_.erase(it->second);
  nameByFile_.erase(it);
}

// The caller shares ownership, so the data outlives its removal from the cache.
std::shared_ptr<const ArmatureFileData> ArmatureDataManager::getArmatureData(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

// Both maps must be cleared together: a leftover file entry would make addArmatureFileInfo report
// success with no data behind it.
void ArmatureDataManager::removeAll() {
  byName_.clear();
  nameByFile_.clear();
}

// Tests put this state back between two tests (engine/base/ProcessReset.h).
namespace {
// The lambda looks the manager up when it runs instead of storing a pointer to it here.
const ProcessReset::Registrar kResetArmatureDataManager("ArmatureDataManager", ProcessReset::Stage::State,
                                                        [] {
                                                          ArmatureDataManager::getInstance()->removeAll();
                                                        });
}  // namespace

}  // namespace armature
}  // namespace engine
