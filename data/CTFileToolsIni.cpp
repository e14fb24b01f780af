// The two small ini files of the root: the watch owners ("Garmin.ini") and the column set-ups of
// boat-data CSV files ("Boatdata.ini").
#include "data/CTFileTools.h"

#include <string>
#include <utility>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Hash.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"

static constexpr int kBoatDataDefaultCount = 10;

static std::string GarminSection(int32_t aRow) { return "Token-" + IntToStr(aRow); }

static void WriteSyncGarmin(TIniFile& ini, int32_t aRow, const TSyncGarmin& syncGarmin) {
  const std::string section = GarminSection(aRow);
  ini.WriteString(section, "Helm", syncGarmin.Helm);
  ini.WriteString(section, "SailNo", syncGarmin.SailNo);
  ini.WriteString(section, "Polars", syncGarmin.Polars);
}

void TFileTools::SaveSyncGarmin(int32_t aRow, const TSyncGarmin& syncGarmin) {
  TIniFile ini(GetGarminFileName());
  WriteSyncGarmin(ini, aRow, syncGarmin);
  ini.UpdateFile();
}

// The new list replaces the old one in one atomic write, so a failed save keeps the old file
// instead of leaving none.
void TFileTools::SaveListSyncGarmin(const TListSyncGarmin& listSyncGarmin) {
  if (listSyncGarmin.empty()) {
    GetDeleteFile(GetGarminFileName());
    return;
  }
  TIniFile ini(GetGarminFileName());
  TStringList sections;
  ini.ReadSections(sections);
  for (int i = 0; i < sections.Count(); ++i) ini.EraseSection(sections[i]);
  for (size_t i = 0; i < listSyncGarmin.size(); ++i) {
    WriteSyncGarmin(ini, static_cast<int32_t>(i + 1), listSyncGarmin[i]);
  }
  ini.UpdateFile();
}

void TFileTools::LoadListSyncGarmin(TListSyncGarmin& listSyncGarmin) {
  listSyncGarmin.clear();
  const TIniFile ini(GetGarminFileName());
  TStringList sections;
  ini.ReadSections(sections);
  for (int i = 0; i < sections.Count(); ++i) {
    listSyncGarmin.push_back({ini.ReadString(sections[i], "Helm", ""),
                              ini.ReadString(sections[i], "SailNo", ""),
                              ini.ReadString(sections[i], "Polars", "")});
  }
}

// A CSV header is recognised by the digest of its fields as its owner delimits them.
static std::string BoatDataSection(const TStringList& header) {
  return THashMD5::GetHashString(header.DelimitedText());
}

void TFileTools::SaveBoatDataParm(const TStringList& header, const TListString& listName,
                                  const TListInteger& listHeader, const TListInteger& listUnit) {
  TIniFile ini(GetBoatDataParmFileName());
  const std::string section = BoatDataSection(header);
  ini.WriteString(section, "Name", StringTools.PackListString(listName));
  ini.WriteString(section, "Header", StringTools.SetPack3ListInteger(listHeader));
  ini.WriteString(section, "Unit", StringTools.SetPack3ListInteger(listUnit));
  ini.UpdateFile();
}

bool TFileTools::LoadBoatDataParm(const TStringList& header, TListString& listName,
                                  TListInteger& listHeader, TListInteger& listUnit) {
  listName.assign(kBoatDataDefaultCount, "");
  listHeader.assign(kBoatDataDefaultCount, 0);
  listUnit.assign(kBoatDataDefaultCount, 0);
  const TIniFile ini(GetBoatDataParmFileName());
  const std::string section = BoatDataSection(header);
  const std::string names = ini.ReadString(section, "Name", "");
  const std::string headers = ini.ReadString(section, "Header", "");
  const std::string units = ini.ReadString(section, "Unit", "");
  if (names.empty() || headers.empty() || units.empty()) return false;
  try {
    TListInteger storedHeader = StringTools.GetPack3ListInteger(headers, "the column headers");
    TListInteger storedUnit = StringTools.GetPack3ListInteger(units, "the column units");
    listName = StringTools.UnpackListString(names);
    listHeader = std::move(storedHeader);
    listUnit = std::move(storedUnit);
    return true;
  } catch (const EConvertError&) {
    return false;  // a damaged set-up: the defaults let the user set the columns again
  }
}
