// Player-facing texts by prompt number.
#pragma once

#include <string>

#include "Data/DB/BaseDB.h"

// View of one prompt: construct it with the prompt number, then call getInfo for the text.
class SystemPromptDB : public BaseDB {
 public:
  SystemPromptDB() = default;
  explicit SystemPromptDB(int id);

  std::string getDBName() const override { return "system_prompt"; }

  std::string getInfo(int index = -1) const;
};
