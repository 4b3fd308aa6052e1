/*
 * Loads one system_prompt row by id and reads its text.
 */
#include "Data/DB/SystemPromptDB.h"

SystemPromptDB::SystemPromptDB(int id) { lookupRow("id", id); }

std::string SystemPromptDB::getInfo(int index) const { return getString(index, "info"); }
