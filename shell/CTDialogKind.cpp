/*
 * Looks up a dialog kind's form class name in the name table, refusing an out-of-range value
 * before indexing.
 */
#include "shell/CTDialogKind.h"

#include <string>

#include "platform/rtl/Exceptions.h"

std::string_view DialogClassName(TDialogKind kind) {
  const size_t index = DialogIndex(kind);
  if (index >= kDialogCount) {
    throw EArgumentOutOfRangeException("No dialog kind " + std::to_string(index));
  }
  return kDialogNames[index].ClassName;
}
