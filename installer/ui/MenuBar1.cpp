/*
 * Fills a menu bar with its File and Edit menus in the constructor and hands out one instance of
 * it. Append returns the added item, so each menu is appended to the bar first and then filled
 * through that reference.
 */
#include "installer/ui/MenuBar1.h"

#include <memory>

namespace bootpack {

using ifw::TMenuItem;

MenuBar1::MenuBar1() {
  auto& file = Append(std::make_unique<TMenuItem>("FileMenu", "&File"));
  file.Append(std::make_unique<TMenuItem>("FileQuit", "&Quit", "Cmd+Q", true));
  auto& edit = Append(std::make_unique<TMenuItem>("EditMenu", "&Edit"));
  edit.Append(std::make_unique<TMenuItem>("EditUndo", "&Undo", "Cmd+Z"));
  edit.Append(std::make_unique<TMenuItem>("UntitledMenu1", "-"));
  edit.Append(std::make_unique<TMenuItem>("EditCut", "Cu&t", "Cmd+X"));
  edit.Append(std::make_unique<TMenuItem>("EditCopy", "&Copy", "Cmd+C"));
  edit.Append(std::make_unique<TMenuItem>("EditPaste", "&Paste", "Cmd+V"));
  edit.Append(std::make_unique<TMenuItem>("EditClear", "&Delete"));
  edit.Append(std::make_unique<TMenuItem>("UntitledMenu0", "-"));
  edit.Append(std::make_unique<TMenuItem>("EditSelectAll", "Select &All", "Cmd+A"));
}

MenuBar1& TheMenuBar1() {
  // Constructed during the first call; later calls return the same object.
  static MenuBar1 shared;
  return shared;
}

}  // namespace bootpack
