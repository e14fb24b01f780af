#include "platform/cloud/CloudAnswers.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

namespace {

using json = nlohmann::json;

ECloudError Malformed(const std::string& callName, const std::string& why) {
  return ECloudError("Cloud call " + callName + ": malformed answer (" + why + ")", 0);
}

// The deepest any answer of the service nests its values is about eight levels (a listing's entry
// with its property groups). A page within its byte bound that is all brackets would otherwise
// build millions of nested values, gigabytes, before it could be refused.
constexpr int kMaxAnswerDepth = 32;

// Answers are decoded only from a successful call: a refusal keeps that call's status.
constexpr int32_t kStatusOk = 200;

// Counts the objects and lists open around the parser, refusing the first one nested deeper
// than kMaxAnswerDepth levels (the answer's own object is the first).
class TNesting {
 public:
  explicit TNesting(const std::string& callName) : callName_(callName) {}

  int Depth() const { return depth_; }
  void Open() {
    if (++depth_ <= kMaxAnswerDepth) return;
    throw ECloudAnswerTooLarge("Cloud call " + callName_ + ": the answer nests deeper than " +
                                   std::to_string(kMaxAnswerDepth) + " levels",
                               kStatusOk);
  }
  void Close() { --depth_; }

 private:
  const std::string& callName_;
  int depth_ = 0;
};

// Builds the whole answer, as json::parse does, within the nesting bound. (The parser's callback
// form bounds it too, but looks through a list's values again at the end of each object in it:
// quadratic in the values of a list.)
class TBoundedDocument : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  TBoundedDocument(json& result, const std::string& callName)
      : json_sax_dom_parser(result, false), nesting_(callName) {}

  bool start_object(std::size_t size) {
    nesting_.Open();
    return json_sax_dom_parser::start_object(size);
  }
  bool start_array(std::size_t size) {
    nesting_.Open();
    return json_sax_dom_parser::start_array(size);
  }
  bool end_object() {
    nesting_.Close();
    return json_sax_dom_parser::end_object();
  }
  bool end_array() {
    nesting_.Close();
    return json_sax_dom_parser::end_array();
  }

 private:
  TNesting nesting_;
};

// Parses text, giving up at the first object or list nested deeper than kMaxAnswerDepth levels;
// a text that is no JSON gives a discarded value.
json ParseBounded(const std::string& text, const std::string& callName) {
  json answer;
  TBoundedDocument document(answer, callName);
  if (!json::sax_parse(text, &document)) return json(json::value_t::discarded);
  return answer;
}

json ParseObject(const std::string& text, const std::string& callName) {
  json answer = ParseBounded(text, callName);
  if (!answer.is_object()) throw Malformed(callName, "no JSON object");
  return answer;
}

// One value of an answer, as far as a decoder tells values apart.
struct TAnswerValue {
  enum class TKind { Absent, Text, Boolean, ByteCount, Other };
  TKind Kind = TKind::Absent;
  std::string Text;
  bool Flag = false;
  int64_t Count = 0;
};

TAnswerValue OtherValue() { return {TAnswerValue::TKind::Other, {}, false, 0}; }

TAnswerValue TextValue(std::string text) {
  return {TAnswerValue::TKind::Text, std::move(text), false, 0};
}

TAnswerValue BooleanValue(bool flag) { return {TAnswerValue::TKind::Boolean, {}, flag, 0}; }

// A JSON number is only taken as a byte count when it is a whole number the type holds: a
// floating value such as 1e300 would not convert.
TAnswerValue NumberValue(uint64_t number) {
  if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return OtherValue();
  return {TAnswerValue::TKind::ByteCount, {}, false, static_cast<int64_t>(number)};
}

TAnswerValue ValueOf(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end()) return {};
  if (found->is_string()) return TextValue(found->get<std::string>());
  if (found->is_boolean()) return BooleanValue(found->get<bool>());
  if (found->is_number_unsigned()) return NumberValue(found->get<uint64_t>());
  return OtherValue();
}

void RequirePresent(const TAnswerValue& value, const char* key, const std::string& callName) {
  if (value.Kind == TAnswerValue::TKind::Absent)
    throw Malformed(callName, std::string("no \"") + key + "\"");
}

std::string Text(TAnswerValue value, const char* key, const std::string& callName) {
  RequirePresent(value, key, callName);
  if (value.Kind != TAnswerValue::TKind::Text)
    throw Malformed(callName, std::string("\"") + key + "\" is no text");
  return std::move(value.Text);
}

bool Boolean(const TAnswerValue& value, const char* key, const std::string& callName) {
  RequirePresent(value, key, callName);
  if (value.Kind != TAnswerValue::TKind::Boolean)
    throw Malformed(callName, std::string("\"") + key + "\" is no Boolean");
  return value.Flag;
}

int64_t ByteCount(const TAnswerValue& value, const char* key, const std::string& callName) {
  RequirePresent(value, key, callName);
  if (value.Kind != TAnswerValue::TKind::ByteCount)
    throw Malformed(callName, std::string("\"") + key + "\" is no byte count");
  return value.Count;
}

std::string Text(const json& object, const char* key, const std::string& callName) {
  return Text(ValueOf(object, key), key, callName);
}

// What an item's metadata says of it.
struct TItemValues {
  TAnswerValue Name;
  TAnswerValue Path;
  TAnswerValue Size;
};

TCloudItem Item(TItemValues values, TCloudItemType kind, const std::string& callName) {
  TCloudItem item;
  item.ItemType = kind;
  item.FileName = Text(std::move(values.Name), "name", callName);
  item.Path = Text(std::move(values.Path), "path_display", callName);
  if (kind == TCloudItemType::File) item.Size = ByteCount(values.Size, "size", callName);
  return item;
}

TCloudItem Item(const json& metadata, TCloudItemType kind, const std::string& callName) {
  if (!metadata.is_object()) throw Malformed(callName, "an item is no JSON object");
  return Item(
      {ValueOf(metadata, "name"), ValueOf(metadata, "path_display"), ValueOf(metadata, "size")},
      kind, callName);
}

// ---- A listing page, decoded as it is parsed ---------------------------------------------------

// The kind of item an entry's ".tag" names; none for the entries a listing leaves out.
std::optional<TCloudItemType> ItemType(const std::string& tag) {
  if (tag == "file") return TCloudItemType::File;
  if (tag == "folder") return TCloudItemType::Folder;
  return std::nullopt;
}

// Where in a listing page the parser is, by the objects and lists open around it.
constexpr int kInAnswer = 1;  // the answer's own object: "entries", "has_more", "cursor"
constexpr int kInEntries = 2;  // the "entries" list: one entry a value
constexpr int kInEntry = 3;  // an entry's object: its fields

// The parser's events of a listing page, as nlohmann::json's SAX interface gives them. Only the
// fields decoded are kept, each the last of its name as json::parse keeps it; the first malformed
// entry is noted and thrown once the page has parsed, as a page that is no JSON at all says so
// first.
class TListingPageReader {
 public:
  TListingPageReader(const std::string& callName, const TCloudListingBound& bound)
      : callName_(callName), bound_(bound), nesting_(callName) {}

  bool null() { return Value(OtherValue()); }
  bool boolean(bool flag) { return Value(BooleanValue(flag)); }
  bool number_integer(int64_t number) {
    return Value(number >= 0 ? NumberValue(static_cast<uint64_t>(number)) : OtherValue());
  }
  bool number_unsigned(uint64_t number) { return Value(NumberValue(number)); }
  bool number_float(double /*number*/, const std::string& /*text*/) { return Value(OtherValue()); }
  bool string(std::string& text) { return Value(TextValue(std::move(text))); }
  bool binary(json::binary_t& /*bytes*/) { return Value(OtherValue()); }
  bool start_object(std::size_t /*size*/) { return Open(true); }
  bool start_array(std::size_t /*size*/) { return Open(false); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool key(std::string& name) {
    if (nesting_.Depth() == kInAnswer) answerKey_ = std::move(name);
    if (nesting_.Depth() == kInEntry && inEntry_) entryField_ = EntryField(name);
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& /*error*/) {
    return false;
  }

  /// The page, once the parser took the whole body.
  TCloudListingPage Page() {
    if (!isObject_) throw Malformed(callName_, "no JSON object");
    if (entries_ == TEntries::Absent) throw Malformed(callName_, "no \"entries\"");
    if (entries_ == TEntries::NoList) throw Malformed(callName_, "\"entries\" is no list");
    if (entryError_) throw *entryError_;
    page_.HasMore = Boolean(hasMore_, "has_more", callName_);
    if (page_.HasMore) page_.Cursor = Text(std::move(cursor_), "cursor", callName_);
    return std::move(page_);
  }

 private:
  enum class TEntries { Absent, List, NoList };

  TAnswerValue* EntryField(const std::string& name) {
    if (name == ".tag") return &entry_.Tag;
    if (name == "name") return &entry_.Values.Name;
    if (name == "path_display") return &entry_.Values.Path;
    if (name == "size") return &entry_.Values.Size;
    return nullptr;
  }

  // A value (an object or a list as well) where the parser is.
  bool Value(TAnswerValue value) {
    switch (nesting_.Depth()) {
      case kInAnswer:
        AnswerValue(std::move(value));
        break;
      case kInEntries:
        if (inEntries_) TakeEntry(false);
        break;
      case kInEntry:
        if (inEntry_ && entryField_ != nullptr) *entryField_ = std::move(value);
        break;
      default:
        break;
    }
    return true;
  }

  void AnswerValue(TAnswerValue value) {
    if (answerKey_ == "has_more") hasMore_ = std::move(value);
    if (answerKey_ == "cursor") cursor_ = std::move(value);
    if (answerKey_ == "entries") StartEntries(TEntries::NoList);
  }

  // A later "entries" takes the place of an earlier one, as it does in json::parse.
  void StartEntries(TEntries entries) {
    entries_ = entries;
    page_.Items.clear();
    page_.EntryCount = 0;
    entryError_.reset();
  }

  bool Open(bool isObject) {
    const int depth = nesting_.Depth();
    if (depth == 0) isObject_ = isObject;
    if (depth == kInAnswer && !isObject && answerKey_ == "entries") {
      StartEntries(TEntries::List);
      inEntries_ = true;
    } else if (depth == kInEntries && inEntries_) {
      TakeEntry(isObject);
    } else if (depth > 0) {
      Value(OtherValue());
    }
    nesting_.Open();
    return true;
  }

  bool Close() {
    if (nesting_.Depth() == kInEntry && inEntry_) EndEntry();
    if (nesting_.Depth() == kInEntries) inEntries_ = false;
    nesting_.Close();
    return true;
  }

  // Each value of "entries" counts towards the listing's bound, whatever it is.
  void TakeEntry(bool isObject) {
    if (bound_.EntriesBefore + ++page_.EntryCount > bound_.MaxEntries) {
      throw ECloudAnswerTooLarge("Cloud call " + callName_ + ": the listing has more than " +
                                     std::to_string(bound_.MaxEntries) + " entries",
                                 kStatusOk);
    }
    inEntry_ = isObject;
    entry_ = {};
    entryField_ = nullptr;
    if (!isObject) NoteEntryError(Malformed(callName_, "an entry is no JSON object"));
  }

  // Entries of other kinds (deleted ones) are left out.
  void EndEntry() {
    inEntry_ = false;
    if (entryError_) return;
    try {
      const std::optional<TCloudItemType> kind =
          ItemType(Text(std::move(entry_.Tag), ".tag", callName_));
      if (kind) page_.Items.push_back(Item(std::move(entry_.Values), *kind, callName_));
    } catch (const ECloudError& error) {
      NoteEntryError(error);
    }
  }

  void NoteEntryError(const ECloudError& error) {
    if (!entryError_) entryError_ = error;
  }

  struct TEntry {
    TAnswerValue Tag;
    TItemValues Values;
  };

  const std::string& callName_;
  const TCloudListingBound& bound_;
  TNesting nesting_;
  TCloudListingPage page_;
  bool isObject_ = false;
  std::string answerKey_;
  TEntries entries_ = TEntries::Absent;
  bool inEntries_ = false;
  bool inEntry_ = false;
  TEntry entry_;
  TAnswerValue* entryField_ = nullptr;
  std::optional<ECloudError> entryError_;
  TAnswerValue hasMore_;
  TAnswerValue cursor_;
};

}  // namespace

TCloudListingPage DecodeListingPage(const std::string& body, const std::string& callName,
                                    const TCloudListingBound& bound) {
  TListingPageReader reader(callName, bound);
  if (!json::sax_parse(body, &reader)) throw Malformed(callName, "no JSON object");
  return reader.Page();
}

TCloudItem DecodeItemAnswer(const std::string& body, const std::string& underKey,
                            TCloudItemType kind, const std::string& callName) {
  const json answer = ParseObject(body, callName);
  if (underKey.empty()) return Item(answer, kind, callName);
  const auto found = answer.find(underKey);
  if (found == answer.end()) throw Malformed(callName, "no \"" + underKey + "\"");
  return Item(*found, kind, callName);
}

TCloudTokenAnswer DecodeTokenAnswer(const std::string& body, const std::string& callName) {
  const json answer = ParseObject(body, callName);
  TCloudTokenAnswer tokens;
  tokens.Access = Text(answer, "access_token", callName);
  if (tokens.Access.empty()) throw Malformed(callName, "\"access_token\" is empty");
  if (answer.contains("refresh_token")) tokens.Refresh = Text(answer, "refresh_token", callName);
  return tokens;
}

std::string DecodeSessionAnswer(const std::string& body, const std::string& callName) {
  return Text(ParseObject(body, callName), "session_id", callName);
}

int64_t DecodeDownloadSize(const std::string& header, const std::string& callName) {
  return ByteCount(ValueOf(ParseObject(header, callName), "size"), "size", callName);
}

std::string DecodeErrorSummary(const std::string& body) {
  json answer;
  try {
    answer = ParseBounded(body, "error");
  } catch (const ECloudAnswerTooLarge&) {
    return {};
  }
  if (!answer.is_object()) return {};
  for (const char* key : {"error_summary", "error_description", "error"}) {
    const auto value = answer.find(key);
    if (value != answer.end() && value->is_string()) return value->get<std::string>();
  }
  return {};
}
