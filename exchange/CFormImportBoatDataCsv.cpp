/*
 * Completes the boat-data dialog for logs with a keyword header: it adds the data, wind and
 * current rows, then gathers the column combos and the control list the jobs work from. The base
 * constructor has already made the time and position combos, so they can head ComboBox_Parm here.
 * Loading and importing each start a thread job that is given the address of CustomUI.
 */
#include "exchange/CFormImportBoatDataCsv.h"

#include "exchange/CTThreadImportBoatDataCsv.h"
#include "platform/fmx/Layouts.h"
#include "platform/fmx/ListBox.h"
#include "platform/fmx/StdCtrls.h"
#include "platform/rtl/Threads.h"

TForm_ImportBoatDataCsv::TForm_ImportBoatDataCsv(TFmxObject* owner) : TForm_ImportBoatData(owner) {
  SetCaption("Import boat data - csv header");
  GroupTitle("Data");
  TComboBox* sow = ParameterRow<TComboBox>("ComboBox_SOW", "Speed");
  TComboBox* hdg = ParameterRow<TComboBox>("ComboBox_HDG", "Heading");
  TComboBox* twa = ParameterRow<TComboBox>("ComboBox_TWA", "TWA");
  TComboBox* awa = ParameterRow<TComboBox>("ComboBox_AWA", "AWA");
  TComboBox* heel = ParameterRow<TComboBox>("ComboBox_HEEL", "HEEL");
  TComboBox* rudd = ParameterRow<TComboBox>("ComboBox_RUDD", "RUDD");
  GroupTitle("Wind");
  TComboBox* tws = ParameterRow<TComboBox>("ComboBox_TWS", "TWS");
  TComboBox* twd = ParameterRow<TComboBox>("ComboBox_TWD", "TWD");
  GroupTitle("Currents");
  TComboBox* cus = ParameterRow<TComboBox>("ComboBox_CUS", "Speed");
  TComboBox* cud = ParameterRow<TComboBox>("ComboBox_CUD", "Dir");
  CheckBox_DIRTO = ParameterRow<TCheckBox>("CheckBox_DIRTO", "");
  CheckBox_DIRTO->SetText("Dir to");
  CheckBox_DIRMAG = ParameterRow<TCheckBox>("CheckBox_DIRMAG", "");
  CheckBox_DIRMAG->SetText("Dir magn");
  // The order is that of the keyword rows, so a new combo must go in at its keyword's place. UTC
  // and TIME are two combos for the single Time column of the grid, hence 14 combos but 13 titles.
  ComboBox_Parm = {ComboBox_UTC, ComboBox_TIME, ComboBox_Lat, ComboBox_Lon, sow, hdg, twa,
                   awa,          heel,          rudd,         tws,          twd, cus, cud};
  SetPreviewHeader({"Time", "Latitude", "Longitude", "Speed", "Heading", "TWA", "AWA", "HEEL",
                    "RUDD", "TWS", "TWD", "CURRS", "CURRD"});
  CustomUI = SharedCustomUI();
  // After the shared positions 0 to 10, the direction boxes take 11 and 12, the 14 column combos
  // 13 to 26 and Expander_Data 27.
  CustomUI.push_back(CheckBox_DIRTO);
  CustomUI.push_back(CheckBox_DIRMAG);
  CustomUI.insert(CustomUI.end(), ComboBox_Parm.begin(), ComboBox_Parm.end());
  CustomUI.push_back(Expander_Data);
}

std::vector<TComboBox*> TForm_ImportBoatDataCsv::ColumnCombos() const {
  return {ComboBox_Parm.begin(), ComboBox_Parm.end()};
}

void TForm_ImportBoatDataCsv::StartLoad() {
  TThread::Create<TThreadLoadBoatDataCsv>(&CustomUI, *ToolFactory, *PackageFactory, *DataFactory,
                                          *RoutingFactory);
}

// One job class serves both preview and import, told apart by preView.
void TForm_ImportBoatDataCsv::StartJob(bool preView) {
  TThread::Create<TThreadImportBoatDataCsv>(&CustomUI, preView, *ToolFactory, *PackageFactory,
                                            *DataFactory, *RoutingFactory);
}
