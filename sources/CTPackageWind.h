#pragma once
// The wind package: the GRIB reader of GRIB wind, the switch-off of every boat's wind sources
// for a new chart, and the timed wind patterns stored one set per file ("wtp" in "Wind").
#include <memory>
#include <string>

#include "core/CTTypes.h"
#include "data/CTDataSetName.h"

class TComboBox;
class TDataFile;
class TGRIB;
class TInterfaceCoachBoat;
class TInterfaceRouting;
class TListWindPatternTime;
class TToolFactory;

/// One per program, made by the package factory.
class TPackageWind {
 public:
  /// Creates the data file and the GRIB reader.
  explicit TPackageWind(TToolFactory* toolFactory);
  ~TPackageWind();
  TPackageWind(const TPackageWind&) = delete;
  TPackageWind& operator=(const TPackageWind&) = delete;

  std::unique_ptr<TDataFile> DataFile;
  TToolFactory* ToolFactory;
  std::unique_ptr<TGRIB> GRIB;

  /// Every boat's GRIB wind, coach-boat wind field and pattern wind off, its pattern names
  /// "none" and "True wind" and its pattern without events; the routing's pattern reset.
  void ResetCubes(TInterfaceRouting& routing, TInterfaceCoachBoat& coachBoat);
  /// The stored sets of the folder into the set's AListFiles and AListOwnerKey, the combo box
  /// filled from them ("none" first) with selectedName selected, else entry 0.
  void LoadListOfListWindPatternTime(TComboBox* comboBox, TListWindPatternTime& list,
                                     const std::string& selectedName);
  /// Reads the set's file into its events, all or nothing: every section is one event (ten
  /// value lines, a missing line gives the field's default). A missing file gives no events.
  /// A line that is no Boolean, time or integer raises EConvertError, naming the file, the
  /// line's place after its section's header and its text ("Sea breeze00000000042.wtp: line 2
  /// after [E-1]: 'noon' is not a valid time"), and leaves the set as it was, so a later save
  /// cannot write a half-read set over the file. EArgumentException when the set's name and
  /// owner key make no valid file name.
  void LoadListWindPatternTime(TListWindPatternTime& list);
  /// Writes the set's file (sections "E-1", "E-2", ...) when its file name is valid; says what
  /// became of it. Times are written as "hh:nn:ss" whatever the user's time format.
  TDataSetSaved SaveListWindPatternTime(const TListWindPatternTime& list);
  /// Deletes the set's file when its name is valid and the file exists.
  void DeleteListWindPatternTime(const TListWindPatternTime& list);
  /// The boat's events become a copy of the set's events; IsLoaded and IsEdited stay.
  void CopyListWindPatternTime(const TListWindPatternTime& list, TPatternWind& patternWind) const;

 private:
  std::string FullFileName(const TListWindPatternTime& list) const;
};
