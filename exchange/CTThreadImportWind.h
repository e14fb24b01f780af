#pragma once
// The jobs of the three measured-wind import dialogs: a log's wind measurements, finalised into
// the local time and true directions of their chart regions, shown and, on import, merged into
// the day files of "DataWind". They differ in where the file lies and which reader reads it.
//
// Each job keeps its own line counter: the read position of the live wind hot file is no
// business of an import.
#include <cstdint>
#include <string>

#include "exchange/CTImportJob.h"

class TNMEAReader;

/// Control positions of the Expedition dialog: the folder combo stands before the message line.
inline constexpr TImportControls kImportWindExpeditionControls{.FileName = 1,
                                                               .PreView = 3,
                                                               .Import = 4,
                                                               .Close = 5,
                                                               .ProgressBar = 6,
                                                               .Grid = 0,
                                                               .Message = 8,
                                                               .CountData = 2,
                                                               .Owner = 9,
                                                               .Folder = 7};

/// The common body of the wind import jobs.
class TThreadImportWind : public TImportJob {
 public:
  /// As TImportJob; also takes the shown boat (UI thread).
  TThreadImportWind(TControlRegistry* customUI, const TImportControls& controls, bool preView,
                    TToolFactory& toolFactory, TPackageFactory& packageFactory,
                    TDataFactory& dataFactory, TRoutingFactory& routingFactory);

 protected:
  void Import() override;
  /// The full name of the log; EImportRefused as ImportFileName.
  virtual std::string WindFileName() const;
  /// Reads the log into list; true when it gave a measurement.
  virtual bool Parse(TNMEAReader& reader, const std::string& owner, const std::string& fileName,
                     TListMeasuredWind& list);

 private:
  int32_t indexBoat_;
};

/// Keyword-header CSV logs of "ImportWind": the data begin on the line behind the header.
class TThreadImportWindCsv : public TThreadImportWind {
 public:
  TThreadImportWindCsv(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                       TPackageFactory& packageFactory, TDataFactory& dataFactory,
                       TRoutingFactory& routingFactory);
};

/// NMEA 0183 logs of "ImportWind": read from their first sentence, as they have no header.
class TThreadImportWindNMEA : public TThreadImportWind {
 public:
  TThreadImportWindNMEA(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                        TPackageFactory& packageFactory, TDataFactory& dataFactory,
                        TRoutingFactory& routingFactory);

 protected:
  bool Parse(TNMEAReader& reader, const std::string& owner, const std::string& fileName,
             TListMeasuredWind& list) override;
};

/// Keyword-header CSV logs of the Expedition log folder chosen in the folder combo; refused
/// when none is chosen.
class TThreadImportWindExpedition : public TThreadImportWind {
 public:
  TThreadImportWindExpedition(TControlRegistry* customUI, bool preView, TToolFactory& toolFactory,
                              TPackageFactory& packageFactory, TDataFactory& dataFactory,
                              TRoutingFactory& routingFactory);

 protected:
  std::string WindFileName() const override;
};
