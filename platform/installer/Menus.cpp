/*
 * Builds the tree of menu items and searches it depth first, an item before its children, so among
 * duplicates the first in menu order is found.
 */
#include "platform/installer/Menus.h"

namespace ifw {

TMenuItem& TMenuItem::Append(std::unique_ptr<TMenuItem> child) {
  items_.push_back(std::move(child));
  return *items_.back();
}

const TMenuItem* TMenuItem::Find(const std::string& name) const {
  if (Name == name) return this;
  for (const auto& child : items_)
    if (const TMenuItem* found = child->Find(name)) return found;
  return nullptr;
}

const TMenuItem* TMenuItem::FindByShortcut(const std::string& shortcut) const {
  // An empty shortcut matches nothing; otherwise it would find the first item that has no key
  // equivalent.
  if (!shortcut.empty() && Shortcut == shortcut) return this;
  for (const auto& child : items_)
    if (const TMenuItem* found = child->FindByShortcut(shortcut)) return found;
  return nullptr;
}

}  // namespace ifw
