// Base of every configuration table view: one row (an object keyed by column
// name, NULL columns absent) or, with the multi-row flag set, a list of rows.
// Views fill it in their constructors or init methods and read it through
// the typed readers, which never throw: a value of the wrong type reads as
// the type's default and logs the table, column and lookup key.
#pragma once

#include <json/value.h>

#include <initializer_list>
#include <string>

#include "Data/DB/DBUtils.h"

class BaseDB {
 public:
  BaseDB() = default;
  virtual ~BaseDB() = default;

  // Name of the view's table; empty in BaseDB itself.
  virtual std::string getDBName() const { return std::string(); }

  // Single-row view: member `column` of the row (index ignored; callers pass
  // -1). Multi-row view: member `column` of row `index`, null beyond the list.
  virtual Json::Value getValue(int index, const char* column) const;

  // Typed readers over getValue: a missing column reads 0 / 0.0 / "".
  int getInt(int index, const char* column) const;
  double getDouble(int index, const char* column) const;
  std::string getString(int index, const char* column) const;

  bool isMultiRow() const { return isMultiRow_; }
  // Rows held: 0 or 1 for a single-row view, the list size otherwise.
  int getRowCount() const;
  // False when the lookup found nothing.
  bool isEmpty() const { return getRowCount() == 0; }
  const Json::Value& getData() const { return data_; }

 protected:
  // Store a lookup result. `key` describes the lookup ("id=6") for log lines.
  void setRow(Json::Value row, std::string key);
  void setRows(Json::Value rows, std::string key);
  void clear();

  // Lookups on this view's table (getDBName()); each replaces the data. When
  // the database could not be loaded the view is left empty.
  void lookupRow(const char* column, int value);
  void lookupRow(const char* column, const std::string& value);
  void lookupRow(const char* column1, int value1, const char* column2, int value2);
  void lookupRows(const char* column, int value);
  void lookupRows(const char* column1, int value1, const char* column2, int value2);
  // A SELECT with "?" placeholders. Row: the first row; Rows: the list;
  // Exec: one row as a row, several as a list.
  enum class Fill { Row, Rows, Exec };
  void lookupSql(Fill fill, const std::string& sql, std::initializer_list<Utils::SqlArg> args,
                 std::string key);

 private:
  // The member `column` of the row at `index` (see getValue); null when absent.
  const Json::Value* find(int index, const char* column) const;
  void logWrongType(int index, const char* column, const char* expected, const Json::Value& v) const;

  bool isMultiRow_ = false;
  Json::Value data_;
  std::string key_;
};
