// The settings files: the main settings, the feature switches, the print snapshot, the print
// manager's choices and a chart's settings. The first byte picks the file; problems go to the
// load result, never out.
#include <cctype>
#include <string>

#include "data/CTDataFactory.h"
#include "data/CTFileTools.h"
#include "data/CTToolFactory.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

struct TSettingsCase {
  std::string (*File)(const TFileTools&);
  void (*Load)(TFileTools&, TDataFactory&);
};

const TSettingsCase kCases[] = {
    {[](const TFileTools& f) { return f.GetIniFileName(); },
     [](TFileTools& f, TDataFactory& d) { f.LoadSettings(d); }},
    {[](const TFileTools& f) { return f.GetLightFileName(); },
     [](TFileTools& f, TDataFactory& d) { f.LoadLight(d); }},
    {[](const TFileTools& f) { return f.GetPrinterFileName(); },
     [](TFileTools& f, TDataFactory& d) { f.LoadSettingsPrinter(d); }},
    {[](const TFileTools& f) { return f.GetPrintManagerFileName(); },
     [](TFileTools& f, TDataFactory& d) { f.LoadSettingsPrintManager(d); }},
    {[](const TFileTools& f) { return f.GetFileNameMapSettings("Maps", "Fuzz.map"); },
     [](TFileTools& f, TDataFactory& d) {
       d.InterfaceMap.MapFileName = "Fuzz.map";
       f.LoadSettingsMap(d);
       f.LoadSettingsCourseType(d);
       f.LoadSettingsCourse(d);
     }},
};

// The main settings name the hot folders, which the load creates wherever they point: a fuzzed
// file must not make folders all over the machine, so that section's name is put out of reach
// (sections are found ignoring letter case).
std::string WithoutHotFolders(std::string_view bytes) {
  std::string text(bytes);
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (size_t at = upper.find("HOTFOLDER"); at != std::string::npos;
       at = upper.find("HOTFOLDER", at + 1)) {
    text[at] = '_';
  }
  return text;
}

void Run(std::string_view input) {
  std::string_view rest = input;
  const TSettingsCase& c = kCases[fuzz::TakeByte(rest) % std::size(kCases)];
  const std::string bytes = WithoutHotFolders(rest);
  TFileTools& files = *fuzz::Tools().FileTools;
  const std::string path = c.File(files);
  const size_t slash = path.rfind('/');
  const std::string root = files.GetRootPath();
  fuzz::WriteDataFile(path.substr(root.size(), slash - root.size()), path.substr(slash + 1), bytes);
  TDataFactory data(0);
  c.Load(files, data);
}

const bool kRegistered = fuzz::Register("settings", &Run);

}  // namespace
