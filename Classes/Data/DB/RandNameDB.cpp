/*
 * Supplies nickname parts: the max id methods give the upper bound for choosing an id per part,
 * and getName loads the row of an id for the text getters.
 */
#include "Data/DB/RandNameDB.h"

std::string RandNameDB::getTitle(int index) const { return getString(index, "title"); }
std::string RandNameDB::getSurname(int index) const { return getString(index, "surname"); }
std::string RandNameDB::getGivenName(int index) const { return getString(index, "name"); }

namespace {

int maxId(const char* sql) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  if (db == nullptr) return 0;
  Json::Value row = db->getRow(sql);
  // The query has no alias, so the result key is the expression itself. With no matching row, max
  // yields NULL, which is not an int and becomes 0.
  const Json::Value& v = row.isObject() ? row["max(id)"] : Json::Value::nullSingleton();
  return v.isInt() ? v.asInt() : 0;
}

}  // namespace

int RandNameDB::getTitleMaxID() {
  return maxId("select max(id) from user_name_change  WHERE title IS NOT NULL;");
}
int RandNameDB::getSurNameMaxID() {
  return maxId("select max(id) from user_name_change  WHERE surname IS NOT NULL;");
}
int RandNameDB::getNameMaxID() {
  return maxId("select max(id) from user_name_change  WHERE name IS NOT NULL;");
}

bool RandNameDB::getName(int id) {
  // Replaces the row loaded before, so read a part before loading the next id.
  lookupRow("id", id);
  return !isEmpty();
}
