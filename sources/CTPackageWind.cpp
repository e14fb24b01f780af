#include "sources/CTPackageWind.h"

#include <iterator>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/CTConstants.h"
#include "data/CTCube2D.h"
#include "data/CTDataFile.h"
#include "data/CTFileTools.h"
#include "data/CTFormToolsComboBox.h"
#include "data/CTInterfaceCoachBoat.h"
#include "data/CTInterfaceRouting.h"
#include "data/CTListWindPatternTime.h"
#include "data/CTToolFactory.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/IOUtils.h"
#include "platform/rtl/SysUtils.h"
#include "sources/CTGRIB.h"

constexpr const char* kFolderWind = "Wind";
constexpr const char* kSectionPrefix = "E-";
constexpr const char* kAllRegions = "NOREGION";
constexpr const char* kExtension = "wtp";

// The ten value lines of an event, in file order. One table serves the reader and the writer.
using TEventField =
    std::variant<bool TWindPatternTime::*, TTime TWindPatternTime::*, int32_t TWindPatternTime::*>;
const TEventField kEventFields[] = {
    &TWindPatternTime::ABeginAtStart,    &TWindPatternTime::ABeginLocalTime,
    &TWindPatternTime::ABeginAfterStart, &TWindPatternTime::ALength,
    &TWindPatternTime::APeriodic,        &TWindPatternTime::APeriod,
    &TWindPatternTime::ASpeedIndexLin,   &TWindPatternTime::AAngleIndexLin,
    &TWindPatternTime::ASpeedIndexPer,   &TWindPatternTime::AAngleIndexPer,
};
constexpr int32_t kEventLines = std::size(kEventFields);

// Times are stored as "hh:nn:ss" whatever the user's settings, so that a file reads back the
// same under any time separator.
static const TFormatSettings& FixedTimeFormat() {
  static const TFormatSettings fixed{};
  return fixed;
}

// The fixed form first; files written under the user's format before are read too.
static TTime ParseTime(const std::string& text) {
  TDateTime value = 0.0;
  if (TryStrToTime(text, value, FixedTimeFormat()) || TryStrToTime(text, value)) return value;
  throw EConvertError("'" + text + "' is not a valid time");
}

// The number of steps of the list an index line chooses from.
static size_t StepsOf(int32_t TWindPatternTime::*member) {
  if (member == &TWindPatternTime::ASpeedIndexLin) return PatternSpeedNames.size();
  if (member == &TWindPatternTime::AAngleIndexLin) return PatternAngleDegrees.size();
  if (member == &TWindPatternTime::ASpeedIndexPer) return PatternSpeedAmplitudeNames.size();
  return PatternAngleAmplitudeDegrees.size();
}

// An index line names a step of its list: outside it, the wind would change by nothing while
// the editor showed the list's first step ("-10" kts) and saved it.
static int32_t ReadStepIndex(TDataFile& file, int32_t TWindPatternTime::*member, int32_t fault) {
  const int32_t index = file.ReadSectionInteger(fault);
  if (index < 0 || static_cast<size_t>(index) >= StepsOf(member)) {
    throw EConvertError("'" + std::to_string(index) + "' is no step of its list");
  }
  return index;
}

// One value line of an event; a line that is no value of its kind raises EConvertError.
static void ReadEventField(TDataFile& file, const TEventField& field, TWindPatternTime& event) {
  const TWindPatternTime defaults;
  std::visit(
      [&](auto member) {
        using TValue = std::remove_reference_t<decltype(event.*member)>;
        if constexpr (std::is_same_v<TValue, bool>) {
          event.*member = file.ReadSectionBoolean(defaults.*member);
        } else if constexpr (std::is_same_v<TValue, int32_t>) {
          event.*member = ReadStepIndex(file, member, defaults.*member);
        } else {
          event.*member =
              ParseTime(file.ReadSectionString(TimeToStr(defaults.*member, FixedTimeFormat())));
        }
      },
      field);
}

// An event from its section's lines; a bad line is named by the file, the section and the line.
static TWindPatternTime ReadEvent(TDataFile& file) {
  return file.ReadSectionLines([&] {
    TWindPatternTime event;
    for (const TEventField& field : kEventFields) ReadEventField(file, field, event);
    return event;
  });
}

static void WriteEvent(TDataFile& file, const TWindPatternTime& event) {
  for (const TEventField& field : kEventFields) {
    std::visit(
        [&](auto member) {
          using TValue = std::remove_cvref_t<decltype(event.*member)>;
          if constexpr (std::is_same_v<TValue, bool>) {
            file.WriteBoolean(event.*member);
          } else if constexpr (std::is_same_v<TValue, int32_t>) {
            file.WriteInteger(event.*member);
          } else {
            file.WriteString(TimeToStr(event.*member, FixedTimeFormat()));
          }
        },
        field);
  }
}

TPackageWind::TPackageWind(TToolFactory* toolFactory)
    : DataFile(std::make_unique<TDataFile>()),
      ToolFactory(toolFactory),
      GRIB(std::make_unique<TGRIB>(toolFactory)) {}

TPackageWind::~TPackageWind() = default;

void TPackageWind::ResetCubes(TInterfaceRouting& routing, TInterfaceCoachBoat& coachBoat) {
  for (size_t boat = 0; boat < BoatCount; ++boat) {
    const auto b = static_cast<int32_t>(boat);
    routing.GRIBWindCube[boat]->SetIsApplied(false);
    routing.GRIBWindCube[boat]->SetIsActive(false);
    TSimulatorField& field = coachBoat.ListWindField.Items(b);
    field.IsActive = false;
    field.IsApplied = false;
    routing.PatternWindCube[boat]->SetIsActive(false);
    routing.PatternWindTemporalName[boat] = TInterfaceRouting::kNoPattern;
    routing.PatternWindRegionalName[boat] = TInterfaceRouting::kRegionalTrueWind;
    routing.PatternWind[boat].ListEvents.clear();
  }
  routing.ListWindPatternTime.Reset();
}

std::string TPackageWind::FullFileName(const TListWindPatternTime& list) const {
  return ToolFactory->FileTools->GetFileName(kFolderWind, list.GetFileName());
}

void TPackageWind::LoadListOfListWindPatternTime(TComboBox* comboBox, TListWindPatternTime& list,
                                                 const std::string& selectedName) {
  ToolFactory->FileTools->GetListFiles(kFolderWind, kAllRegions, list.AListFiles,
                                       list.AListOwnerKey, kExtension);
  TFormTools& form = *ToolFactory->FormTools;
  SetComboBoxItems(form, comboBox, kAllRegions, list.AListFiles);
  SetComboBoxItemIndex(form, comboBox, selectedName);
  if (GetComboBoxItemIndex(form, comboBox) < 0) SetComboBoxItemIndex(form, comboBox, 0);
}

void TPackageWind::LoadListWindPatternTime(TListWindPatternTime& list) {
  const std::string fileName = FullFileName(list);
  std::vector<TWindPatternTime> events;
  if (FileExists(fileName)) {
    TDataFile::RefuseCutFile(fileName);
    DataFile->ReadEachSection(
        fileName, [&](int32_t, const std::string&) { events.push_back(ReadEvent(*DataFile)); });
    DataFile->RefuseLooseHeader(fileName);
    // Only the file's end can take an event's last lines away: there the defaults would stand
    // for values the file held. An event of no lines is one of defaults.
    if (!events.empty() && DataFile->FileEnd.LastSectionLines > 0) {
      DataFile->RequireLastSectionLines(kEventLines);
    }
  }
  // Taken only once the whole file has been read.
  list.Clear();
  for (const TWindPatternTime& event : events) event.CopyTo(list.Add());
}

TDataSetSaved TPackageWind::SaveListWindPatternTime(const TListWindPatternTime& list) {
  if (const auto refused = list.GetFileNameRefusal()) return *refused;
  DataFile->Clear();
  for (int32_t i = 0; i < list.Count(); ++i) {
    DataFile->WriteSection(kSectionPrefix + std::to_string(i + 1));
    WriteEvent(*DataFile, list.Items(i));
  }
  return WriteDataSet([&] { DataFile->Write(FullFileName(list)); });
}

void TPackageWind::DeleteListWindPatternTime(const TListWindPatternTime& list) {
  if (!list.GetFileNameValid()) return;
  const std::string fileName = FullFileName(list);
  if (FileExists(fileName)) DeleteFile(fileName);
}

void TPackageWind::CopyListWindPatternTime(const TListWindPatternTime& list,
                                           TPatternWind& patternWind) const {
  patternWind.ListEvents.assign(static_cast<size_t>(list.Count()), TWindEvent{});
  for (int32_t i = 0; i < list.Count(); ++i) {
    const TWindPatternTime& event = list.Items(i);
    TWindEvent& target = patternWind.ListEvents[static_cast<size_t>(i)];
    target.EventTimeBase = event.ABeginAtStart ? 1 : 0;
    target.EventBeginTime = event.ABeginLocalTime;
    target.EventBeginStart = event.ABeginAfterStart;
    target.EventLength = event.ALength;
    target.EventType = event.APeriodic ? 1 : 0;
    target.EventSpeedLinear = event.ASpeedIndexLin;
    target.EventAngleLinear = event.AAngleIndexLin;
    target.EventPeriod = event.APeriod;
    target.EventSpeedPeriodic = event.ASpeedIndexPer;
    target.EventAnglePeriodic = event.AAngleIndexPer;
  }
}
