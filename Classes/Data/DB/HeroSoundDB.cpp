/*
 * Loads one hero's sound row by hero id, from which each getter returns a name as text. Nothing is
 * played or loaded here; the ultimate's name comes from the "skill_big_sound" column.
 */
#include "Data/DB/HeroSoundDB.h"

HeroSoundDB::HeroSoundDB(int heroId) { lookupRow("id", heroId); }

std::string HeroSoundDB::getAttackSound(int index) const { return getString(index, "normal_attack_sound"); }
std::string HeroSoundDB::getCoreSkillSound(int index) const { return getString(index, "skill_big_sound"); }
std::string HeroSoundDB::getSkill1Sound(int index) const { return getString(index, "skill_1_sound"); }
std::string HeroSoundDB::getSkill2Sound(int index) const { return getString(index, "skill_2_sound"); }
std::string HeroSoundDB::getDeathSound(int index) const { return getString(index, "death_sound"); }
