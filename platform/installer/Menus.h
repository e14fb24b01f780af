#pragma once
// Menu bars and menu items of the installer framework. Items are found by name; what choosing
// an item does is decided by the front window's menu handlers, or by the quit item.
#include <memory>
#include <string>
#include <vector>

namespace ifw {

/// One menu or menu item. A caption of "-" is a separator; "&" marks the mnemonic letter.
class TMenuItem {
 public:
  TMenuItem(std::string name, std::string caption, std::string shortcut = "",
            bool isQuitItem = false)
      : Name(std::move(name)),
        Caption(std::move(caption)),
        Shortcut(std::move(shortcut)),
        IsQuitItem(isQuitItem) {}

  std::string Name;
  std::string Caption;
  /// Key equivalent such as "Cmd+Q"; empty for none.
  std::string Shortcut;
  /// The framework's quit item: choosing it quits the application.
  bool IsQuitItem = false;

  /// Appends child and returns it.
  TMenuItem& Append(std::unique_ptr<TMenuItem> child);
  /// The children in order.
  const std::vector<std::unique_ptr<TMenuItem>>& Items() const { return items_; }
  /// This item or a descendant of that name; nullptr when there is none.
  const TMenuItem* Find(const std::string& name) const;
  /// This item or a descendant with that shortcut; nullptr when there is none.
  const TMenuItem* FindByShortcut(const std::string& shortcut) const;

 private:
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

/// A menu bar: the menus in order.
class TMenuBar : public TMenuItem {
 public:
  TMenuBar() : TMenuItem("MenuBar", "") {}
  virtual ~TMenuBar() = default;
};

}  // namespace ifw
