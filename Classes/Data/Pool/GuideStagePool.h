// The guide stage completed on the server ("guide_complete_stage"), set by
// the login snapshot and read by the new-player guide. Main thread only.
#pragma once

class GuideStagePool {
 public:
  static GuideStagePool* getInstance();
  // Drops the state; the next getInstance starts empty, as at start-up.
  static void destroyInstance();

  int stage = 0;

 private:
  GuideStagePool() = default;
};
