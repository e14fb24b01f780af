#pragma once
// The base of the seven race-course layout dialogs: the stored courses of the chart (local
// course file and its cloud copy), the course name and user id, the positions of the movable
// marks, the starting and finishing lines, and the close step that resets the routing. A layout
// supplies its course type, the marks it offers and the three Custom steps.
#include <cstdint>
#include <string>
#include <vector>

#include "core/CTTypes.h"
#include "data/CTCloudFileMode.h"
#include "dialogs/CTEditLimit.h"
#include "dialogs/CTPositionEditor.h"
#include "shell/CFormMaster.h"

class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TLayout;
class TListBox;

class TForm_CoursesMaster : public TForm_Master {
 public:
  /// The number of course marks: the centre, the two lines of three, the outer centre and the
  /// four movable marks.
  static constexpr int32_t kMarkCount = 12;

  /// courseType: the layout's course type; offeredMarks: the marks its movable-mark combo box
  /// offers.
  TForm_CoursesMaster(TFmxObject* owner, int32_t courseType, TListInteger offeredMarks);
  ~TForm_CoursesMaster() override;

  int32_t MovableMarkIndex = 0;
  TListBoolean MovableMarkVisible;
  bool IsEdited = false;
  /// The first activation of the current showing has run.
  bool IsActivated = false;

  // Cloud part.
  TEdit* Edit_Sync;
  TButton* Button_Sync;
  TListBox* ListBox_List;
  TButton* Button_LoadCloud;
  TButton* Button_DeleteCloud;
  TButton* Button_UploadCloud;
  // Local part.
  TListBox* ListBox_ListLocal;
  TEdit* Edit_CourseName;
  TEdit* Edit_CourseNameUserID;
  TButton* Button_SaveLocal;
  TButton* Button_DeleteLocal;
  TButton* Button_LoadLocal;
  TButton* Button_Reset;
  // Marks part.
  TComboBox* ComboBox_MovableMarks;
  TPositionEditor Position;
  // Lines part.
  TLayout* Layout_StartLine;
  TEdit* Edit_StartLine;
  TCheckBox* CheckBox_HideStartingLine;
  TLayout* Layout_FinishLine;
  TEdit* Edit_FinishLine;
  TCheckBox* CheckBox_HideFinishingLine;
  /// Where a layout puts its own controls.
  TLayout* Layout_Custom;
  TEdit* Edit_Message;
  TButton* Button_Close;

  void SetVisibleStartFinishLineControls(int32_t courseType);
  /// The listed marks leave the movable-mark combo box.
  void SetHideMovableMarks(const TListInteger& marks);
  /// The mark that is the n-th one offered; kMarkCount when there is none.
  int32_t GetMovableMarkIndex(int32_t n) const;
  void SetDataMovableMark();
  /// Moves mark index to position as a drag would; true when the chart took it.
  bool SetMarks(int32_t index, const TMinutes& position);
  void SetMasterFormData();
  void GetMasterFormData();

  // ---- Handlers ---------------------------------------------------------------------------------
  void FormShow(TObject* sender);
  void FormActivate(TObject* sender);
  void ComboBox_MovableMarksChange(TObject* sender);
  void ApplyPositionClick(TObject* sender);
  void EnterPositionClick(TObject* sender);
  void Edit_LineExit(TObject* sender);
  void CheckBox_HideStartingLineChange(TObject* sender);
  void CheckBox_HideFinishingLineChange(TObject* sender);
  void Edit_CourseNameChangeTracking(TObject* sender);
  void ListBox_ListLocalClick(TObject* sender);
  void Button_SaveLocalClick(TObject* sender);
  void Button_LoadLocalClick(TObject* sender);
  void Button_DeleteLocalClick(TObject* sender);
  void Button_ResetClick(TObject* sender);
  void Button_SyncClick(TObject* sender);
  void Button_LoadCloudClick(TObject* sender);
  void Button_DeleteCloudClick(TObject* sender);
  void Button_UploadCloudClick(TObject* sender);
  void Button_CloseClick(TObject* sender);
  /// Every closing, by Close or by the window's close box: the track filter, the routing reset
  /// when edited and the course settings saved.
  void FormClose(TObject* sender, TCloseAction& action);
  /// The whole-number filter of the position and line edits; marks the course edited unless
  /// the layout says typing alone is no edit.
  void Edit_NumberKeyDown(TObject* sender, uint16_t& key, char16_t& keyChar, TShiftState shift);
  void Edit_LatSignKeyDown(TObject* sender, uint16_t& key, char16_t& keyChar, TShiftState shift);
  void Edit_LonSignKeyDown(TObject* sender, uint16_t& key, char16_t& keyChar, TShiftState shift);

 protected:
  virtual void CustomSetDataCourse() = 0;
  virtual void CustomHideLines() = 0;
  virtual void CustomApplySettings() = 0;
  /// Runs at the start of every first activation, before the base's own.
  virtual void CustomActivate() {}

  /// Whether a key typed into a number edit marks the course edited (the base's filter does;
  /// the number layouts replace it by one that does not).
  bool NumberKeysEdit = true;
  const int32_t LayoutCourseType;
  const TListInteger OfferedMarks;

  /// The chart drawn anew and shown.
  void RedrawChart();
  /// The views refreshed by a refresh job.
  void StartFormDataJob();
  /// The preview text and the legs rebuilt from the settings.
  void RebuildPreviewAndLegs();
  /// A number edit and the caption that names it.
  struct TNumberEdit {
    TEdit* Edit;
    std::string Caption;
  };
  /// The edits of the two line lengths.
  std::vector<TNumberEdit> LineEdits() const;
  /// Whether one of edits holds no number; the first such one is named in the message line.
  bool RefusedWithoutNumber(const std::vector<TNumberEdit>& edits);
  /// text in the message line as a refusal of what was typed or chosen.
  void ShowRefusal(const std::string& text);
  /// The answer of a mark placement in the message line: its refusal (`AMessage`) when it was
  /// refused, else the line cleared of an earlier refusal that no longer holds; notes of the
  /// numbers held to their ranges for it go before either (a refusal names no value as used).
  void ShowPlacement(bool placed, const TEditLimitNotes& notes = {});
  bool TeamExchangeRunning() const;

 private:
  /// A refusal given as the edit was left for Close: that press keeps the dialog open, so the
  /// refusal is read where it was given (closed, it was seen only when the dialog opened again).
  bool RefusedOnClose = false;
  /// Makes the controls: the cloud and local course lists on the left, the marks on the right.
  void BuildControls();
  void BuildCloudPart(TLayout& left);
  void BuildLocalPart(TLayout& left);
  /// The movable mark, its position editor, the line lengths and the layout's own area.
  void BuildMarksPart(TLayout& right);
  /// The handlers of the position editor's edits, also those of the line edits.
  TPositionEditorEvents PositionEvents();
  void WireHandlers();
  void MasterActivate();
  /// The chart's course file of the course type in "Courses" (full path).
  std::string LocalCourseFileName() const;
  void RefillLocalList();
  void ShowCourseNameAndUserID();
  /// The course of CourseName and CourseUserID is loaded from the course file fileName (full
  /// path) and laid out; false, the course shown as it was, when it is not.
  bool LoadCourse(const std::string& fileName);
  void HideLine(bool finish);
  /// Whether a part of the typed position lies past what the position editor takes (60 minutes,
  /// 90 degrees of latitude); the first such part is named with its range in the message line.
  bool RefusedPositionPastRange();
  /// The number edits of the position editor, named by their rows' captions.
  std::vector<TNumberEdit> PositionNumberEdits() const;
  /// The cloud request of this dialog for fileMode with the action button (may be nil).
  void RequestCloud(TCloudFileMode fileMode, TButton* action);
  /// Whether the type was changed on opening: then the routing no longer fits the course.
  bool typeChanged_ = false;
  bool formDataJobPosted_ = false;
};
