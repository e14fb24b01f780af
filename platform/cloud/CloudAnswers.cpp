#include "platform/cloud/CloudAnswers.h"

#include <limits>
#include <nlohmann/json.hpp>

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

// Parses text, giving up at the first object or list nested deeper than kMaxAnswerDepth levels
// (the answer's own object is the first); a text that is no JSON gives a discarded value.
json ParseBounded(const std::string& text, const std::string& callName) {
  const json::parser_callback_t bound = [&](int depth, json::parse_event_t event, json&) {
    // A start event's depth counts the objects and lists around the one it opens.
    const bool opens =
        event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kMaxAnswerDepth) {
      throw ECloudAnswerTooLarge("Cloud call " + callName + ": the answer nests deeper than " +
                                     std::to_string(kMaxAnswerDepth) + " levels",
                                 kStatusOk);
    }
    return true;
  };
  return json::parse(text, bound, false);
}

json ParseObject(const std::string& text, const std::string& callName) {
  json answer = ParseBounded(text, callName);
  if (!answer.is_object()) throw Malformed(callName, "no JSON object");
  return answer;
}

const json* Find(const json& object, const char* key) {
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

const json& Require(const json& object, const char* key, const std::string& callName) {
  const json* value = Find(object, key);
  if (!value) throw Malformed(callName, std::string("no \"") + key + "\"");
  return *value;
}

std::string Text(const json& object, const char* key, const std::string& callName) {
  const json& value = Require(object, key, callName);
  if (!value.is_string()) throw Malformed(callName, std::string("\"") + key + "\" is no text");
  return value.get<std::string>();
}

std::string OptionalText(const json& object, const char* key, const std::string& callName) {
  return Find(object, key) ? Text(object, key, callName) : std::string();
}

bool Boolean(const json& object, const char* key, const std::string& callName) {
  const json& value = Require(object, key, callName);
  if (!value.is_boolean()) throw Malformed(callName, std::string("\"") + key + "\" is no Boolean");
  return value.get<bool>();
}

// A JSON number is only taken as a byte count when it is a whole number the type holds: a
// floating value such as 1e300 would not convert.
int64_t ByteCount(const json& object, const char* key, const std::string& callName) {
  const json& value = Require(object, key, callName);
  const bool whole =
      value.is_number_integer() &&
      (!value.is_number_unsigned() ||
       value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
  if (!whole || value.get<int64_t>() < 0)
    throw Malformed(callName, std::string("\"") + key + "\" is no byte count");
  return value.get<int64_t>();
}

TCloudItem Item(const json& metadata, TCloudItemType kind, const std::string& callName) {
  if (!metadata.is_object()) throw Malformed(callName, "an item is no JSON object");
  TCloudItem item;
  item.ItemType = kind;
  item.FileName = Text(metadata, "name", callName);
  item.Path = Text(metadata, "path_display", callName);
  if (kind == TCloudItemType::File) item.Size = ByteCount(metadata, "size", callName);
  return item;
}

}  // namespace

TCloudListingPage DecodeListingPage(const std::string& body, const std::string& callName) {
  const json answer = ParseObject(body, callName);
  const json& entries = Require(answer, "entries", callName);
  if (!entries.is_array()) throw Malformed(callName, "\"entries\" is no list");
  TCloudListingPage page;
  page.EntryCount = static_cast<int64_t>(entries.size());
  for (const json& entry : entries) {
    if (!entry.is_object()) throw Malformed(callName, "an entry is no JSON object");
    const std::string tag = Text(entry, ".tag", callName);
    if (tag == "file") page.Items.push_back(Item(entry, TCloudItemType::File, callName));
    if (tag == "folder") page.Items.push_back(Item(entry, TCloudItemType::Folder, callName));
  }
  page.HasMore = Boolean(answer, "has_more", callName);
  if (page.HasMore) page.Cursor = Text(answer, "cursor", callName);
  return page;
}

TCloudItem DecodeItemAnswer(const std::string& body, const std::string& underKey,
                            TCloudItemType kind, const std::string& callName) {
  const json answer = ParseObject(body, callName);
  return Item(underKey.empty() ? answer : Require(answer, underKey.c_str(), callName), kind,
              callName);
}

TCloudTokenAnswer DecodeTokenAnswer(const std::string& body, const std::string& callName) {
  const json answer = ParseObject(body, callName);
  TCloudTokenAnswer tokens;
  tokens.Access = Text(answer, "access_token", callName);
  if (tokens.Access.empty()) throw Malformed(callName, "\"access_token\" is empty");
  tokens.Refresh = OptionalText(answer, "refresh_token", callName);
  return tokens;
}

std::string DecodeSessionAnswer(const std::string& body, const std::string& callName) {
  return Text(ParseObject(body, callName), "session_id", callName);
}

int64_t DecodeDownloadSize(const std::string& header, const std::string& callName) {
  return ByteCount(ParseObject(header, callName), "size", callName);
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
    const json* value = Find(answer, key);
    if (value && value->is_string()) return value->get<std::string>();
  }
  return {};
}
