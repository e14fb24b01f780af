#pragma once
// The frame every import dialog is built on: the file list of its import folder, the name edit,
// the preview and import buttons, the progress bar, the result grid, the close button and the
// message line; the measurement dialogs add the owner combo and the count of data. A dialog
// hands its jobs its controls as one ordered list, CustomUI, in which each job reaches a control
// only by its position.
#include <memory>
#include <string>
#include <vector>

#include "data/CTDataFactory.h"
#include "shell/CFormMaster.h"

class TButton;
class TComboBox;
class TEdit;
class TExpander;
class TLabel;
class TLayout;
class TListBox;
class TProgressBar;
class TTMSFMXGrid;

/// What the grid of a dialog shows: a label-and-value preview of tracks, measurements, or the
/// points of a boat's log under the boat-data settings.
enum class TImportKind { Tracks, Measured, BoatData };

class TForm_Import : public TForm_Master {
 public:
  /// Builds the frame's controls for kind; the caption and the grid's texts are the dialog's.
  TForm_Import(TFmxObject* owner, TImportKind kind);

  TButton* Button_Close;
  TEdit* Edit_Message;
  TExpander* Expander_Files;
  TListBox* ListBox_ListFiles;
  TLabel* Label_Name;
  TEdit* Edit_FileName;
  /// The row of the file's buttons, side by side.
  TLayout* Layout_Buttons;
  TButton* Button_PreView;
  TButton* Button_Import;
  TProgressBar* ProgressBar_Load;
  /// "Preview ... data" (tracks), "Import data" (measurements) or "Boat data".
  TExpander* Expander_Data;
  /// TMSFMXGrid_PreView (tracks, boat data) or TMSFMXGrid_Data (measurements).
  TTMSFMXGrid* Grid;
  /// Measurements only (nil for tracks).
  TExpander* Expander_Owner = nullptr;
  TComboBox* ComboBox_Owner = nullptr;
  TEdit* Edit_CountData = nullptr;

  /// The control list handed to the jobs, in the dialog's order.
  TControlRegistry CustomUI;

  /// Unless the UI lock is held, the chosen file's name into the name edit.
  void ListBox_ListFilesClick(TObject* sender);
  void Button_PreViewClick(TObject* sender);
  void Button_ImportClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
  /// Sorting by a header click for the date and time columns only.
  void Grid_CanSortColumn(TObject* sender, int col, bool& allow);

 protected:
  /// Starts the dialog's job for a preview or an import (TThread::Create: the job takes its
  /// inputs from the controls when it is made, then runs on its own thread).
  virtual void StartJob(bool preView) = 0;
  /// Whether an import is refused because the realtime sync of its data is on (with the message
  /// shown); a preview is always allowed.
  virtual bool IsImportBlocked() const { return false; }
  /// Lists the files of a folder (full path) with the extension in the file list and clears the
  /// name edit unless it names one of them; while the list is empty, the message line says
  /// which files the folder lacks ("No csv files in <folder>").
  void ListFiles(const std::string& folder, const std::string& ext);
  /// The measurement dialogs' showing: chart edit ended, import enabled, name, count, grid,
  /// progress bar and owner combo reset.
  void ResetMeasured();
  /// CustomUI in the order of the measurement dialogs: grid, name, count, preview, import,
  /// close, progress bar, then the given controls.
  void SetMeasuredCustomUI(const TControlRegistry& tail);
  /// The header of the measurement grids with the time column's title.
  void SetMeasuredHeader(const std::string& timeTitle);
  /// The label-and-value preview: labels in column 0, the folder text in row 0.
  void ResetTrackPreview(const std::vector<std::string>& labels);
  /// A button of the file's buttons row, after those already there.
  TButton* FileButton(const std::string& name, const std::string& text);
  /// "No import while realtime sync" in the message line.
  void ShowRealtimeRefusal() const;

 private:
  void BuildMeasured();
};
