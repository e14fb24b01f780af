#include "data/CTFileTools.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"

const char* const TFileTools::kFolders[22] = {
    "Cloud",      "Log",          "Maps",          "Openwaters",  "Polars",       "Courses",
    "Tides",      "Wind",         "GRIBWind",      "GRIBCurrent", "Models",       "Measurements",
    "DataWind",   "SynthCurrent", "ImportCurrent", "ImportWind",  "ImportTracks", "ImportBoatdata",
    "DataTracks", "ExportCsv",    "Garmin",        "Media"};

TFileTools::TFileTools()
    : RootPath(IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(GetDocumentsPath()) +
                                            "Gybeline")) {
  doMigration = !DirectoryExists(RootPath + "DataWind");
  for (const char* folder : kFolders) {
    const std::string path = RootPath + folder;
    if (!ForceDirectories(path)) throw EInOutError("Cannot create the folder " + path);
  }
}

std::string TFileTools::GetRootPath() const { return RootPath; }

std::vector<std::string> TFileTools::RemoveStaleTemporaryFiles() const {
  return ::RemoveStaleTemporaryFiles(RootPath);
}

// Folder names come from request blocks and settings too: one folder below the root, never a
// way out of the tree. A trailing "/" is the only delimiter a caller may add.
std::string TFileTools::GetRootPath(const std::string& path) const {
  if (path.empty()) return RootPath;
  return IncludeTrailingPathDelimiter(CombinePath(RootPath, ExcludeTrailingPathDelimiter(path)));
}

std::string TFileTools::GetFileName(const std::string& path, const std::string& fileName) const {
  return CombinePath(GetRootPath(path), fileName);
}

std::string TFileTools::GetFileName(const std::string& fileName) const {
  return CombinePath(RootPath, fileName);
}

std::string TFileTools::GetFileNameCloud(const std::string& fileName) const {
  return GetFileName("Cloud", fileName);
}

std::string TFileTools::GetIniFileName() const { return RootPath + "GybelineDefault.ini"; }
std::string TFileTools::GetLightFileName() const { return RootPath + "GybelineLight.ini"; }
std::string TFileTools::GetPrinterFileName() const { return RootPath + "Printer.ini"; }
std::string TFileTools::GetPrintManagerFileName() const { return RootPath + "PrintManager.ini"; }
std::string TFileTools::GetGarminFileName() const { return RootPath + "Garmin.ini"; }
std::string TFileTools::GetBoatDataParmFileName() const { return RootPath + "Boatdata.ini"; }
std::string TFileTools::GetSkerrowFileName() const { return GetFileName("Media", "Skerrow.txt"); }

// A chart delivered as "Bay.MAP" is still a chart: the extension is compared ignoring case.
static bool IsChartFile(const TDataFactory& dataFactory) {
  return SameText(ExtractFileExt(dataFactory.InterfaceMap.MapFileName), ".map");
}

std::string TFileTools::GetMapPath(const TDataFactory& dataFactory) const {
  return IsChartFile(dataFactory) ? "Maps" : "Openwaters";
}

std::string TFileTools::GetMapExt(const TDataFactory& dataFactory) const {
  return IsChartFile(dataFactory) ? "map" : "mop";
}

// No chart chosen must not turn into a settings file named ".mst": the chart name is checked
// before its extension is replaced.
std::string TFileTools::GetFileNameMapSettings(const std::string& path,
                                               const std::string& mapName) const {
  if (!IsValidPathName(mapName)) {
    throw EArgumentException("\"" + mapName + "\" is not a valid chart file name");
  }
  return GetFileName(path, ChangeFileExt(mapName, ".mst"));
}

bool TFileTools::GetMapExists(const TDataFactory& dataFactory) {
  ListFile.Clear();
  for (const std::string& name :
       GetFiles(GetRootPath(GetMapPath(dataFactory)), "*." + GetMapExt(dataFactory))) {
    ListFile.Add(ExtractFileName(name));
  }
  return ListFile.IndexOf(dataFactory.InterfaceMap.MapFileName) >= 0;
}
