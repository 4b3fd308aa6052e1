// The parsed form of a skeletal animation file (".ExportJson",
// docs/animation-format.md) and the cache that keeps each file's data once
// for every armature built from it. Parsing is pure; the cache is main
// thread only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace armature {

struct Point2 {
  float x = 0, y = 0;
};

// A bone's pose relative to its parent: scale, then rotate (degrees,
// clockwise), then move.
struct BonePose {
  float x = 0, y = 0;
  float rotation = 0;
  float scaleX = 1, scaleY = 1;
};

struct ContourData {
  std::vector<Point2> vertices;  // bone space
};

struct BoneData {
  std::string name;
  std::string parent;  // empty for a root bone
  int parentIndex = -1;
  BonePose pose;        // set-up pose
  std::string display;  // image path, may be empty
  int zOrder = 0;
  std::vector<ContourData> colliders;
};

struct ArmatureData {
  std::string name;
  std::vector<BoneData> bones;  // parents before children
  int boneIndex(const std::string& bone) const;
};

struct KeyFrame {
  int frame = 0;
  BonePose pose;
};

struct FrameEventData {
  int frame = 0;
  std::string name;
  std::string bone;  // the bone it is reported on, may be empty
};

struct MovementData {
  std::string name;
  int duration = 1;  // frames; the movement completes after the last
  bool loop = false;
  int durationTo = 0;                           // default transition into this movement, frames
  float scale = 1;                              // the movement's own speed factor
  std::vector<FrameEventData> events;           // sorted by frame
  std::map<int, std::vector<KeyFrame>> tracks;  // bone index -> sorted key frames
};

struct AnimationData {
  std::string name;
  float frameRate = 60;                 // file frames per second at speed scale 1
  std::vector<MovementData> movements;  // in file order (play by index)
  const MovementData* find(const std::string& movement) const;
  int indexOf(const std::string& movement) const;
};

struct ArmatureFileData {
  std::string file;
  ArmatureData armature;
  AnimationData animation;
};

// Parses ".ExportJson" text; null plus an error naming `where` and the
// offending element.
std::shared_ptr<const ArmatureFileData> parseArmatureFile(const std::string& text, const std::string& where,
                                                          std::string* error);

// Loaded animation files, keyed by armature name. Armatures keep the data
// they were built from alive, so removing a file never pulls data from
// under a playing armature.
class ArmatureDataManager {
 public:
  static ArmatureDataManager* getInstance();

  // Loads the file through the file search unless already loaded. False
  // (logged) when missing or malformed.
  bool addArmatureFileInfo(const std::string& file);
  void removeArmatureFileInfo(const std::string& file);
  std::shared_ptr<const ArmatureFileData> getArmatureData(const std::string& name) const;
  bool hasArmatureData(const std::string& name) const { return byName_.count(name) != 0; }
  void removeAll();  // tests, and after a content update (FileUtils::purgeCachedEntries)

 private:
  ArmatureDataManager() = default;
  std::map<std::string, std::shared_ptr<const ArmatureFileData>> byName_;
  std::map<std::string, std::string> nameByFile_;
};

}  // namespace armature
}  // namespace engine
