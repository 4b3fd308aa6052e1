/*
 * Holds the result of one table lookup and reads typed values out of it. A lookup method queries
 * through DBUtils and stores the answer with setRow or setRows, which replace the data, the
 * multi-row flag and the key text together. The readers then go through find, which uses the flag
 * to choose between the object itself and a list element. Absent and null columns read as defaults
 * silently, while a value of the wrong type is also logged with the key.
 */
#include "Data/DB/BaseDB.h"

#include <cmath>
#include <cstring>

#include "App/Log.h"
#include "Data/DB/ConfigNumber.h"

// The result points into data_, so it is good only until the next lookup or clear. An empty lookup
// leaves a null value, which the isObject test turns into nullptr.
const Json::Value* BaseDB::find(int index, const char* column) const {
  if (column == nullptr) return nullptr;
  const Json::Value* row = &data_;
  if (isMultiRow_) {
    if (index < 0 || !data_.isArray() || static_cast<Json::ArrayIndex>(index) >= data_.size()) return nullptr;
    row = &data_[static_cast<Json::ArrayIndex>(index)];
  }
  if (!row->isObject()) return nullptr;
  return row->find(column, column + std::strlen(column));
}

Json::Value BaseDB::getValue(int index, const char* column) const {
  const Json::Value* v = find(index, column);
  return v ? *v : Json::Value();
}

int BaseDB::getInt(int index, const char* column) const {
  const Json::Value* v = find(index, column);
  if (v == nullptr || v->isNull()) return 0;
  if (v->isInt()) return v->asInt();
  // jsoncpp's isDouble accepts integers too, so a 64-bit value too large for isInt also lands
  // here. A fraction is dropped without a log line (2.9 reads 2), while 1e19 is logged and reads
  // 2147483647.
  if (v->isDouble()) {
    const double d = v->asDouble();
    if (Utils::fitsInt(d)) return static_cast<int>(d);
    const int saturated = std::isnan(d) ? 0 : Utils::saturatingInt(d);
    logWrongType(index, column, ("an integer; read as " + std::to_string(saturated)).c_str(), *v);
    return saturated;
  }
  logWrongType(index, column, "an integer", *v);
  return 0;
}

double BaseDB::getDouble(int index, const char* column) const {
  const Json::Value* v = find(index, column);
  if (v == nullptr || v->isNull()) return 0.0;
  // isNumeric has to come first, because asDouble throws on a text.
  if (v->isNumeric() && std::isfinite(v->asDouble())) return v->asDouble();
  logWrongType(index, column, v->isNumeric() ? "a finite real" : "a real", *v);
  return 0.0;
}

std::string BaseDB::getString(int index, const char* column) const {
  const Json::Value* v = find(index, column);
  if (v == nullptr || v->isNull()) return std::string();
  // Numbers are accepted as texts without a log line: a column holding 12 reads "12".
  if (v->isString() || v->isNumeric()) return v->asString();
  logWrongType(index, column, "a text", *v);
  return std::string();
}

int BaseDB::getRowCount() const {
  if (isMultiRow_) return data_.isArray() ? static_cast<int>(data_.size()) : 0;
  return data_.isObject() ? 1 : 0;
}

void BaseDB::setRow(Json::Value row, std::string key) {
  isMultiRow_ = false;
  data_ = std::move(row);
  key_ = std::move(key);
}

void BaseDB::setRows(Json::Value rows, std::string key) {
  isMultiRow_ = true;
  data_ = std::move(rows);
  key_ = std::move(key);
}

void BaseDB::clear() {
  isMultiRow_ = false;
  data_ = Json::Value();
  key_.clear();
}

void BaseDB::logWrongType(int index, const char* column, const char* expected, const Json::Value& v) const {
  std::string shown = v.isString() ? v.asString() : v.toStyledString();
  while (!shown.empty() && (shown.back() == '\n' || shown.back() == ' ')) shown.pop_back();
  if (isMultiRow_) {
    // Name the row by its id where the table has one.
    Json::Value id = getValue(index, "id");
    // The id is read with getValue and tested by hand. getInt would come back into this method
    // when the id itself has a wrong type, and the two would call each other without end.
    std::string row = id.isInt() ? " id " + std::to_string(id.asInt()) : std::string();
    Log::autoLog("config %s (%s) row %d%s column %s: expected %s, found \"%s\"", getDBName().c_str(),
                 key_.c_str(), index, row.c_str(), column, expected, shown.c_str());
  } else {
    Log::autoLog("config %s (%s) column %s: expected %s, found \"%s\"", getDBName().c_str(), key_.c_str(),
                 column, expected, shown.c_str());
  }
}

namespace {

std::string keyText(const char* column, int value) {
  return std::string(column) + "=" + std::to_string(value);
}

}  // namespace

// getDBName is virtual, and a view's constructor body already reaches that view's own override, so
// these lookups work from there. Called from BaseDB's own constructor they would get the empty
// name.
void BaseDB::lookupRow(const char* column, int value) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  setRow(db ? db->getRow(getDBName().c_str(), column, value) : Json::Value(), keyText(column, value));
}

void BaseDB::lookupRow(const char* column, const std::string& value) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  setRow(db ? db->getRow(getDBName().c_str(), column, value) : Json::Value(),
         std::string(column) + "=" + value);
}

void BaseDB::lookupRow(const char* column1, int value1, const char* column2, int value2) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  setRow(db ? db->getRow(getDBName().c_str(), column1, value1, column2, value2) : Json::Value(),
         keyText(column1, value1) + " " + keyText(column2, value2));
}

void BaseDB::lookupRows(const char* column, int value) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  setRows(db ? db->getRows(getDBName().c_str(), column, value) : Json::Value(), keyText(column, value));
}

void BaseDB::lookupRows(const char* column1, int value1, const char* column2, int value2) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  setRows(db ? db->getRows(getDBName().c_str(), column1, value1, column2, value2) : Json::Value(),
          keyText(column1, value1) + " " + keyText(column2, value2));
}

void BaseDB::lookupSql(Fill fill, const std::string& sql, std::initializer_list<Utils::SqlArg> args,
                       std::string key) {
  Utils::DBUtils* db = Utils::DBUtils::getInstance();
  // With no database the view becomes an empty single row whatever fill asked for; getRowCount is
  // then 0 and the readers give defaults.
  if (db == nullptr) {
    setRow(Json::Value(), std::move(key));
    return;
  }
  switch (fill) {
    case Fill::Row:
      setRow(db->queryRow(sql, args), std::move(key));
      break;
    case Fill::Rows:
      setRows(db->queryRows(sql, args), std::move(key));
      break;
    // The shape of the answer sets the flag here, so callers must check isMultiRow before choosing
    // an index: -1 finds nothing in a list.
    case Fill::Exec: {
      Json::Value result = db->execSql(sql, args);
      if (result.isArray()) {
        setRows(std::move(result), std::move(key));
      } else {
        setRow(std::move(result), std::move(key));
      }
      break;
    }
  }
}
