/*
 * Selects one vip_info_1 row by id and serves its text lines. The label number comes first in the
 * column name, so getLabel3 reads "3_label"; initVipRight has to run before the getters, and a
 * second call switches them to another row.
 */
#include "Data/DB/VipRightDB.h"

void VipRightDB::initVipRight(int id) { lookupRow("id", id); }

std::string VipRightDB::getLabel1(int index) const { return getString(index, "1_label"); }
std::string VipRightDB::getLabel2(int index) const { return getString(index, "2_label"); }
std::string VipRightDB::getLabel3(int index) const { return getString(index, "3_label"); }
std::string VipRightDB::getLabel4(int index) const { return getString(index, "4_label"); }
std::string VipRightDB::getLabel5(int index) const { return getString(index, "5_label"); }
std::string VipRightDB::getLabel6(int index) const { return getString(index, "6_label"); }
std::string VipRightDB::getLabel7(int index) const { return getString(index, "7_label"); }
std::string VipRightDB::getLabel8(int index) const { return getString(index, "8_label"); }
std::string VipRightDB::getLabel9(int index) const { return getString(index, "9_label"); }
