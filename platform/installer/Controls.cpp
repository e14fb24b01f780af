/*
 * Carries out what the controls do when clicked, pushed or typed into, and gathers the texts and
 * marks they show. Input arrives from the window as MousePressed and, on release, Clicked; the
 * click methods test Visible and Enabled again, so program calls obey the same rule. Text is UTF-8
 * and edited by whole characters. The HTML viewer works on a plain text derived from its page,
 * which is what gets selected and copied.
 */
#include "platform/installer/Controls.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "platform/installer/Clipboard.h"
#include "platform/installer/Window.h"

namespace ifw {

static bool IsActive(const TControl& control) { return control.Visible && control.Enabled; }

// std::clamp needs its lower bound not above its upper one, so a negative Limit counts as 0. With
// Top 30 and Limit 50, scrolling by 40 gives 50.
void TScrollState::ScrollBy(int px) { Top = std::clamp(Top + px, 0, std::max(Limit, 0)); }

// UTF-8 continuation bytes carry no character of their own.
static bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

static size_t CharacterCount(const std::string& text) {
  return static_cast<size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

void TTextArea::Type(const std::string& typed) {
  if (!Editable()) return;
  // Kept for the comparison at the end: typing "abc" over a selected "abc" leaves the text as it
  // was and runs no TextChanged.
  const std::string before = Text;
  if (!SelectedText().empty()) Text.clear();
  Deselect();
  // Room is counted in characters. The min keeps the unsigned subtraction from wrapping when the
  // program has set a longer text: limit 5 with 7 characters gives 5 - 5 = 0. Without a limit the
  // byte count is enough, as no character takes less than one byte.
  size_t room = LimitText > 0 ? static_cast<size_t>(LimitText) -
                                    std::min<size_t>(CharacterCount(Text), LimitText)
                              : typed.size();
  for (size_t i = 0; i < typed.size() && room > 0;) {
    size_t end = i + 1;
    while (end < typed.size() && IsContinuation(typed[end])) ++end;
    const bool lineBreak = typed[i] == '\n' || typed[i] == '\r';
    // A line break refused by a one-line area uses up no room.
    if (!lineBreak || Multiline) {
      Text.append(typed, i, end - i);
      --room;
    }
    i = end;
  }
  if (Text != before && TextChanged) TextChanged();
}

void TTextArea::DeleteBackward() {
  if (!Editable() || Text.empty()) return;
  size_t start = Text.size() - 1;
  while (start > 0 && IsContinuation(Text[start])) --start;
  // Must come before Deselect, which would make the selection read as empty and remove just one
  // character.
  Text.erase(SelectedText().empty() ? start : 0);
  Deselect();
  if (TextChanged) TextChanged();
}

void TTextArea::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Text", Text);
  values.emplace_back("SelectedText", SelectedText());
}

void TPushButton::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Caption", Caption);
}

void TLabel::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Text", Text);
}

void TCheckBox::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Caption", Caption);
  values.emplace_back("Value", Value ? "1" : "0");
}

void TRadioButton::AccessibleValues(TAccessibleValues& values) const {
  values.emplace_back("Caption", Caption);
  values.emplace_back("Value", value_ ? "1" : "0");
}

void TPushButton::Push() {
  if (IsActive(*this) && Action) Action();
}

void TLabel::Click(int x, int y) {
  if (IsActive(*this) && MouseDown) MouseDown(x, y);
}

bool TLabel::MousePressed(int x, int y) {
  Click(x, y);
  return false;
}

bool TTextArea::MousePressed(int /*x*/, int /*y*/) {
  TWindow* window = Window();
  if (!Editable() || !window) return true;
  // Deselect comes before SetTextFocus and only for the area that already has the focus.
  if (window->TextFocus() == this) Deselect();
  window->SetTextFocus(this);
  return true;
}

void TCheckBox::Click() {
  if (IsActive(*this)) Value = !Value;
}

void TRadioButton::SetValue(bool value) {
  value_ = value;
  // Before the button is in a window it has no group, so only its own value changes.
  if (!value || !Window()) return;
  for (TControl* control : Window()->Controls())
    if (auto* other = dynamic_cast<TRadioButton*>(control); other && other != this)
      other->value_ = false;
}

void TRadioButton::Click() {
  if (IsActive(*this)) SetValue(true);
}

void THTMLViewer::LoadPage(const std::string& html, const std::string& baseFolder) {
  html_ = html;
  baseFolder_ = baseFolder;
  selected_.clear();
}

struct TEntity {
  std::string_view Name;
  char Text;
};
constexpr std::array<TEntity, 5> kEntities = {
    {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&nbsp;", ' '}}};

// Tags after which the reader sees a new line: line breaks and the ends of blocks.
static bool EndsLine(std::string tag) {
  for (char& c : tag) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The search starts after a leading slash so that a closing tag keeps it: "br/" gives "br", "/p"
  // stays "/p".
  const std::string name = tag.substr(0, tag.find_first_of(" \t\n/", tag.starts_with('/') ? 1 : 0));
  static constexpr std::array<std::string_view, 13> kBreaks = {
      "br",  "/p",  "/div", "/li", "/tr", "/title", "/h1",
      "/h2", "/h3", "/h4",  "/h5", "/h6", "/table"};
  return std::find(kBreaks.begin(), kBreaks.end(), name) != kBreaks.end();
}

std::string THTMLViewer::PlainText() const {
  std::string text;
  std::string tag;
  bool inTag = false;
  // A line ended by a tag breaks only before more text: nothing trails the page's last line.
  bool lineEnded = false;
  for (size_t i = 0; i < html_.size(); ++i) {
    const char c = html_[i];
    if (inTag) {
      inTag = c != '>';
      if (inTag) tag += c;
      else lineEnded = lineEnded || EndsLine(tag);
      continue;
    }
    if (c == '<') {
      inTag = true;
      tag.clear();
      continue;
    }
    // "<p>a</p><p>b</p>" gives "a", a line break and "b"; several ending tags in a row still add
    // one break.
    if (lineEnded && !text.empty() && text.back() != '\n') text += '\n';
    lineEnded = false;
    const std::string_view rest(html_.data() + i, html_.size() - i);
    bool decoded = false;
    for (const TEntity& entity : kEntities) {
      if (!rest.starts_with(entity.Name)) continue;
      text += entity.Text;
      // The loop's own ++i takes the last character, so "&amp;" adds 4 here. Decoded text is not
      // scanned again: "&amp;lt;" becomes "&lt;".
      i += entity.Name.size() - 1;
      decoded = true;
      break;
    }
    if (!decoded) text += c;
  }
  return text;
}

void THTMLViewer::Copy() const {
  if (!selected_.empty()) TClipboard::SetText(selected_);
}

}  // namespace ifw
