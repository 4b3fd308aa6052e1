/*
 * Looks up currency_style rows by type on construction; each getter then reads one named text
 * column through the base class.
 */
#include "Data/DB/CurrencyStyleImgDB.h"

CurrencyStyleImgDB::CurrencyStyleImgDB(int type) { lookupRow("type", type); }

std::string CurrencyStyleImgDB::getIcon(int index) const { return getString(index, "art"); }
std::string CurrencyStyleImgDB::getArtTitle(int index) const { return getString(index, "art_title"); }
std::string CurrencyStyleImgDB::getInfo(int index) const { return getString(index, "info"); }
