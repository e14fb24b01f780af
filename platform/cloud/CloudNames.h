#pragma once
// The storage service's spelling rule for names: it keeps a name as it was written, but takes two
// names for one file when they agree after its own lower-casing (the "path_lower" of its
// answers). That lower-casing is older than the one of today's Unicode: each character becomes
// its simple lowercase mapping as Unicode 4.1 gave it, one character for one, without context.
// So "Ærø" and "ærø" are one name, and "Σ" and "σ" are, but "ς" stays apart from "σ", "ß" from
// "ss", and letters encoded after Unicode 4.1 (the capital "ẞ", say) have no lower case there.
#include <set>
#include <string>
#include <string_view>

/// name as the service compares it. Bytes that are not UTF-8 stay as they are.
std::string CloudLowerCase(std::string_view name);
/// Whether the service takes a and b for the same name.
bool SameCloudName(std::string_view a, std::string_view b);
/// Whether name begins with prefix, contains part or ends with suffix, letter case ignored as
/// the service ignores it. An empty prefix, part or suffix is found in every name.
bool CloudNameStartsWith(std::string_view name, std::string_view prefix);
bool CloudNameContains(std::string_view name, std::string_view part);
bool CloudNameEndsWith(std::string_view name, std::string_view suffix);

/// Names as the service tells them apart: a name is found in whatever letter case the service
/// takes for the one added.
class TCloudNameSet {
 public:
  void Add(std::string_view name) { lower_.insert(CloudLowerCase(name)); }
  bool Contains(std::string_view name) const { return lower_.contains(CloudLowerCase(name)); }

 private:
  std::set<std::string> lower_;
};
