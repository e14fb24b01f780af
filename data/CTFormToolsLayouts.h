#pragma once
// The toolbox's operations on expanders, layouts, toggles and tab controls. Each takes the
// toolbox (data/CTFormTools.h) first and reaches its control in the execution mode it names. Nil
// controls and registries change nothing (getters give their locked value). Registry forms find
// their entry as each says: "by accessor" (GetExpander, GetLayout), "skipped when missing"
// (EntryUnlessNil), "tested" (EntryTested) or "cast" (EntryByCast).
#include <cstdint>
#include <string>

#include "core/CTTypes.h"
#include "data/CTControlRegistry.h"

class TAlphaTrackBar;
class TCheckBox;
class TExpander;
class TFormTools;
class TLayout;
class TListBoundary;
class TListCoachBoat;
class TListCourseArea;
class TListWindPatternTime;
class TMultiView;
class TObject;
class TRadioButton;
class TRectangle;
class TSpeedButton;
class TSwitch;
class TTabControl;
class TTabItem;

/// visible := value (mode W).
void SetExpanderVisible(TFormTools& tools, TExpander* expander, bool value);
/// visible := value (mode U; by accessor).
void SetExpanderVisible(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool value);
/// height := height (mode U; by accessor).
void SetExpanderHeightThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                 float height);
/// enabled := value (mode D; cast).
void SetExpanderEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool value);
/// enabled := value (mode W); the registry form casts on the UI thread.
void SetExpanderEnabledThreadSafe(TFormTools& tools, TExpander* expander, bool value);
void SetExpanderEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                  bool value);
/// title := text (mode D).
void SetExpanderText(TFormTools& tools, TExpander* expander, const std::string& text);
/// "Boat data", then " - " and mapName when given, then " - " and the date as "dd.mm.yyyy"
/// when above 0 (mode U; by accessor).
void SetExpanderText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& mapName, TDate date);
/// The map title MapCaption(mapName, dateTime, "hh:nn:ss"), then " - " and timeToHW when
/// given (mode D); the registry form is skipped when missing.
void SetExpanderText(TFormTools& tools, TExpander* expander, const std::string& mapName,
                     const std::string& timeToHW, TDateTime dateTime);
void SetExpanderText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& mapName, const std::string& timeToHW, TDateTime dateTime);
/// The boat and leg title: an earlier "Boat n - " goes, "Boat <indexBoat + 1> - " comes in
/// front when multiBoat, and the leg caption follows indexLeg unless it is -1 (mode H; by
/// accessor).
void SetExpanderText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     int32_t indexBoat, int32_t indexLeg, bool multiBoat);
/// expanded := true / false (mode D).
void SetExpanderOpen(TFormTools& tools, TExpander* expander);
void SetExpanderClosed(TFormTools& tools, TExpander* expander);
/// visible := visible (mode D).
void SetLayoutVisible(TFormTools& tools, TLayout* layout, bool visible);
/// visible := visible when it differs; an equal value takes no lock (mode K; by accessor).
void SetLayoutVisibleThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                bool visible);
/// Repaints the layout (mode C; by accessor).
void GetLayoutRepaint(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// Clears the layout's canvas to color when it can begin a scene (mode P; by accessor).
void SetLayoutColor(TFormTools& tools, const TObjectList* objectList, int32_t index,
                    TAlphaColor color);
/// The height; -1 while locked (mode D).
float GetLayoutHeight(TFormTools& tools, TLayout* layout);
/// enabled := value (mode W; cast).
void SetFlowLayoutEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                    bool value);
/// visible / enabled / checked (mode D).
void SetCheckBoxVisible(TFormTools& tools, TCheckBox* checkBox, bool visible);
void SetCheckBoxEnabled(TFormTools& tools, TCheckBox* checkBox, bool enabled);
void SetCheckBoxEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool enabled);
void SetCheckBoxChecked(TFormTools& tools, TCheckBox* checkBox, bool checked);
/// checked := checked (mode C; skipped when missing, taken on the UI thread).
void SetCheckBoxChecked(TFormTools& tools, const TObjectList* objectList, int32_t index,
                        bool checked);
/// text / width (mode D; skipped when missing).
void SetCheckBoxText(TFormTools& tools, const TObjectList* objectList, int32_t index,
                     const std::string& value);
void SetCheckBoxWidth(TFormTools& tools, const TObjectList* objectList, int32_t index, float value);
/// The checked state; false while locked (mode D).
bool GetCheckBoxChecked(TFormTools& tools, TCheckBox* checkBox);
bool GetCheckBoxChecked(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// enabled / checked (mode D; the registry forms tested).
void SetRadioButtonEnabled(TFormTools& tools, TRadioButton* radioButton, bool value);
void SetRadioButtonEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           bool value);
void SetRadioButton(TFormTools& tools, TRadioButton* radioButton, bool value);
void SetRadioButton(TFormTools& tools, const TObjectList* objectList, int32_t index, bool value);
/// checked := (value = 1) (mode D).
void SetRadioButton(TFormTools& tools, TRadioButton* radioButton, int32_t value);
/// A checked := value, then B checked := not value (mode D); the registry form skips a
/// missing entry.
void SetRadioButton(TFormTools& tools, TRadioButton* radioButtonA, TRadioButton* radioButtonB,
                    bool value);
void SetRadioButton(TFormTools& tools, const TObjectList* objectList, int32_t indexA,
                    int32_t indexB, bool value);
/// Each button checked when its position equals index (mode D); the registry form over the
/// entries named by indices, skipping missing ones.
void SetRadioButtonGroup(TFormTools& tools, const TListRadioButton& listRadioButton, int32_t index);
void SetRadioButtonGroup(TFormTools& tools, const TObjectList* objectList,
                         const TListInteger& indices, int32_t index);
/// The checked state; false while locked (mode D).
bool GetRadioButton(TFormTools& tools, TRadioButton* radioButton);
bool GetRadioButton(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// value := the checked state / 1 or 0; unchanged while locked (mode D).
void GetRadioButton(TFormTools& tools, TRadioButton* radioButton, bool& value);
void GetRadioButton(TFormTools& tools, TRadioButton* radioButton, int32_t& value);
/// The enabled state; false while locked (mode D).
bool GetRadioButtonEnabled(TFormTools& tools, TRadioButton* radioButton);
/// enabled (mode D; the registry form cast) / (mode W; cast).
void SetSpeedButtonEnabled(TFormTools& tools, TSpeedButton* speedButton, bool value);
void SetSpeedButtonEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           bool value);
void SetSpeedButtonEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList,
                                     int32_t index, bool value);
/// pressed := pressed (mode D).
void SetSpeedButtonPressed(TFormTools& tools, TSpeedButton* speedButton, bool pressed);
/// Each button pressed when its position equals index (mode D); the registry form skips
/// missing entries.
void SetSpeedButtonGroupPressed(TFormTools& tools, const TListSpeedButton& listSpeedButton,
                                int32_t index);
void SetSpeedButtonGroupPressed(TFormTools& tools, const TObjectList* objectList,
                                const TListInteger& indices, int32_t index);
/// The position in indices of the last pressed button; 0 when none is pressed and while
/// locked (mode D; every entry cast, an index outside the registry raises).
int32_t GetSpeedButtonGroupPressed(TFormTools& tools, const TObjectList* objectList,
                                   const TListInteger& indices);
/// The pressed state; false while locked (mode D).
bool GetSpeedButtonPressed(TFormTools& tools, TSpeedButton* speedButton);
/// checked := checked only when it differs (mode C; the registry form mode D, tested).
void SetSwitch(TFormTools& tools, TSwitch* aSwitch, bool checked);
void SetSwitch(TFormTools& tools, const TObjectList* objectList, int32_t index, bool checked);
/// enabled (mode D; the registry form tested).
void SetSwitchEnabled(TFormTools& tools, TSwitch* aSwitch, bool enabled);
void SetSwitchEnabled(TFormTools& tools, const TObjectList* objectList, int32_t index,
                      bool enabled);
/// The checked state; false while locked (mode D).
bool GetSwitch(TFormTools& tools, TSwitch* aSwitch);
bool GetSwitch(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// fill colour (mode D; the registry form skipped when missing).
void SetRectangleFillColor(TFormTools& tools, TRectangle* rectangle, TAlphaColor color);
void SetRectangleFillColor(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           TAlphaColor color);
/// value (mode D).
void SetAlphaTrackBar(TFormTools& tools, TAlphaTrackBar* alphaTrackBar, float value);
/// minimum, maximum and value in this order, then a repaint (mode D).
void SetAlphaTrackBar(TFormTools& tools, TAlphaTrackBar* alphaTrackBar, float min, float max,
                      float value);
/// The value (mode P); 0 for no track bar.
float GetAlphaTrackBar(const TFormTools& tools, const TAlphaTrackBar* alphaTrackBar);
/// The selected tab; -1 while locked (mode D).
int32_t GetTabControlIndex(TFormTools& tools, TTabControl* tabControl);
/// Selects tab index (mode D).
void SetTabControlIndex(TFormTools& tools, TTabControl* tabControl, int32_t index);
/// text of the selected tab; nothing with none selected (mode C).
void SetTabControlText(TFormTools& tools, TTabControl* tabControl, const std::string& text);
/// Tag of the selected tab; -1 with none selected and while locked (mode D).
int32_t GetTabControlTag(TFormTools& tools, TTabControl* tabControl);
/// The same for a registered tab control; -1 when missing (mode P around the guarded form).
int32_t GetTabControlTag(TFormTools& tools, const TObjectList* objectList, int32_t index);
/// enabled := value (mode W; skipped when missing, taken on the UI thread).
void SetTabControlEnabledThreadSafe(TFormTools& tools, const TObjectList* objectList, int32_t index,
                                    bool value);
/// Rebuilds the tabs of a data set, each tab's Tag the item's index: boundaries "B-1", ...;
/// course areas by name; timed wind events "E-1", .... A nil set leaves no tabs. The tab
/// selected before stays selected when it still exists; else tab 0 when none was, else none
/// (mode C).
void SetTabControlTabsCommonData(TFormTools& tools, TTabControl* tabControl,
                                 const TListBoundary* sender);
void SetTabControlTabsCommonData(TFormTools& tools, TTabControl* tabControl,
                                 const TListCourseArea* sender);
void SetTabControlTabsCommonData(TFormTools& tools, TTabControl* tabControl,
                                 const TListWindPatternTime* sender);
/// One tab per coach boat with wind / current, text its owner name (mode W); the registry
/// forms are skipped when missing.
void SetTabControlTabsWind(TFormTools& tools, TTabControl* tabControl,
                           const TListCoachBoat& listCoachBoat);
void SetTabControlTabsWind(TFormTools& tools, const TObjectList* objectList, int32_t index,
                           const TListCoachBoat& listCoachBoat);
void SetTabControlTabsCurrent(TFormTools& tools, TTabControl* tabControl,
                              const TListCoachBoat& listCoachBoat);
void SetTabControlTabsCurrent(TFormTools& tools, const TObjectList* objectList, int32_t index,
                              const TListCoachBoat& listCoachBoat);
/// One tab per track, text its sail number or "no sailno" (mode W).
void SetTabControlTabsTracks(TFormTools& tools, TTabControl* tabControl,
                             const TListTrack& listTrack);
/// Activates tabItem with the slide transition, forward or backward; the child tab control,
/// when given, then shows childViewTabItem without transition (mode P).
void SlideForwardTabItem(TFormTools& tools, TTabControl* tabControl, TTabItem* tabItem);
void SlideForwardTabItem(TFormTools& tools, TTabControl* tabControl, TTabItem* tabItem,
                         TTabControl* childTabControl, TTabItem* childViewTabItem);
void SlideBackwardTabItem(TFormTools& tools, TTabControl* tabControl, TTabItem* tabItem);
/// Hides the master pane (mode P).
void SetHideMultiView(TFormTools& tools, TMultiView* multiView);
/// Menu navigation: sender (a tab item) becomes tabControl's tab, parentViewTabItem the
/// parent's and childViewTabItem the child's; the master pane shows, or hides when it showed
/// and tabControl's new tab index equals the parent's index from before (mode P).
void SlideMultiViewByTabControl(TFormTools& tools, TObject* sender, TMultiView* multiView,
                                TTabControl* tabControl, TTabControl* parentTabControl,
                                TTabItem* parentViewTabItem, TTabControl* childTabControl,
                                TTabItem* childViewTabItem);
void SlideMultiViewByTabControl(TFormTools& tools, TObject* sender, TMultiView* multiView,
                                TTabControl* tabControl, TTabControl* parentTabControl,
                                TTabItem* parentViewTabItem);
