#pragma once
// What the GRIB wind and the GRIB current dialogs differ in: their texts, folder, GRIB parameter,
// the boat's fields they write and the reader of their package. Everything else they share.
#include <cstdint>

#include "dialogs/CTSourceFields.h"

class TGRIB;
class TPackageFactory;

struct TGRIBSource {
  TSourceFields Fields;
  const char* Caption;
  const char* Folder;
  /// The GRIB parameter kind the file must hold: 1 wind, 2 current.
  int32_t Parameter;
  /// The refusal of a file that holds the other kind.
  const char* NoDataMessage;
  const char* SyncLog;
  /// The rows of the dialog's handle group.
  int32_t HandleRows;
  const char* GridCaption;
  const char* ApplyCaption;
  const char* ClearCaption;
  /// Position of the upload button in the dialog's control list.
  int32_t UploadPosition;
  /// The GRIB reader of the source's package.
  TGRIB& (*Reader)(TPackageFactory&);
};

extern const TGRIBSource GRIBWindSource;
extern const TGRIBSource GRIBCurrentSource;
