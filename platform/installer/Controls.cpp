#include "platform/installer/Controls.h"

#include <array>
#include <string_view>

#include "platform/installer/Clipboard.h"
#include "platform/installer/Window.h"

namespace ifw {

static bool IsActive(const TControl& control) { return control.Visible && control.Enabled; }

void TPushButton::Push() {
  if (IsActive(*this) && Action) Action();
}

void TLabel::Click(int x, int y) {
  if (IsActive(*this) && MouseDown) MouseDown(x, y);
}

void TCheckBox::Click() {
  if (IsActive(*this)) Value = !Value;
}

void TRadioButton::SetValue(bool value) {
  value_ = value;
  if (!value || !Window()) return;
  for (TControl* control : Window()->Controls())
    if (auto* other = dynamic_cast<TRadioButton*>(control); other && other != this) other->value_ = false;
}

void TRadioButton::Click() {
  if (IsActive(*this)) SetValue(true);
}

void THTMLViewer::LoadPage(const std::string& html, const std::string& baseFolder) {
  html_ = html;
  baseFolder_ = baseFolder;
  selected_.clear();
}

struct TEntity { std::string_view Name; char Text; };
constexpr std::array<TEntity, 5> kEntities = {{{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'},
                                               {"&quot;", '"'}, {"&nbsp;", ' '}}};

std::string THTMLViewer::PlainText() const {
  std::string text;
  bool inTag = false;
  for (size_t i = 0; i < html_.size(); ++i) {
    const char c = html_[i];
    if (inTag) {
      inTag = c != '>';
      continue;
    }
    if (c == '<') {
      inTag = true;
      continue;
    }
    const std::string_view rest(html_.data() + i, html_.size() - i);
    bool decoded = false;
    for (const TEntity& entity : kEntities) {
      if (!rest.starts_with(entity.Name)) continue;
      text += entity.Text;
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
