#pragma once
// The current sensor's opening job: chart edits ended, the finished files of the buoy's hot
// folder stored, then the hot file read as by the hot-file job.
#include "dialogs/CTThreadCurrentSensorHotFile.h"

class TThreadCurrentSensorHotFolder : public TThreadCurrentSensorHotFile {
 public:
  using TThreadCurrentSensorHotFile::TThreadCurrentSensorHotFile;

 protected:
  void Execute() override;
};
