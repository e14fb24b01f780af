// The cloud listing's page decoded beside nlohmann::json's plain parse of the same bytes (the
// linear read it must stay within twice of): a page of 80,000 entries, and a page as large as a
// page may be (32 MiB, about 600,000 short entries) both under the listing's entry bound, where
// it is refused at the entry past the bound, and without a bound, where it is decoded whole.
// And an item answer as long as one may be (256 KiB) that holds a list of empty objects, beside the
// plain parse: the parser's callback form took seconds on it, looking through the list again at
// the end of each object. "peak_MB" is the process's peak resident memory so far: run one case alone
// (--benchmark_filter) to read a case's own peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/cloud/CloudAnswers.h"
#include "platform/cloud/CloudHttp.h"

namespace {

constexpr int64_t kPageBytes = 32LL * 1024 * 1024;

std::string Entry(int64_t i) {
  const std::string name = "f" + std::to_string(i) + ".map";
  return R"({".tag":"file","name":")" + name + R"(","path_display":"/G/)" + name + R"(","size":)" +
         std::to_string(i % 100000) + "}";
}

// A page of entries until it holds count of them or reaches bytes.
std::string ListingPage(int64_t count, int64_t bytes) {
  std::string page = R"({"entries":[)";
  for (int64_t i = 0; i < count && static_cast<int64_t>(page.size()) < bytes - 64; ++i) {
    if (i > 0) page += ',';
    page += Entry(i);
  }
  return page + R"(],"cursor":"AAE","has_more":true})";
}

void CountPeak(benchmark::State& state, size_t bytes) {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

const std::string& Page80000() {
  static const std::string page = ListingPage(80000, kPageBytes);
  return page;
}

const std::string& Page32MiB() {
  static const std::string page = ListingPage(INT64_MAX, kPageBytes);
  return page;
}

void BM_ListingDecode80000(benchmark::State& state) {
  const std::string& page = Page80000();
  for (auto _ : state) benchmark::DoNotOptimize(DecodeListingPage(page, "files/list_folder"));
  CountPeak(state, page.size());
}
BENCHMARK(BM_ListingDecode80000)->Unit(benchmark::kMillisecond);

void BM_ListingPlainParse80000(benchmark::State& state) {
  const std::string& page = Page80000();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(page));
  CountPeak(state, page.size());
}
BENCHMARK(BM_ListingPlainParse80000)->Unit(benchmark::kMillisecond);

// Under the listing's own bound: the entry past it ends the decoding.
void BM_ListingDecode32MiBBounded(benchmark::State& state) {
  const std::string& page = Page32MiB();
  const TCloudListingBound bound{TCloudHttpOptions{}.MaxListingEntries, 0};
  for (auto _ : state) {
    try {
      DecodeListingPage(page, "files/list_folder", bound);
    } catch (const ECloudAnswerTooLarge&) {
      benchmark::ClobberMemory();
    }
  }
  CountPeak(state, page.size());
}
BENCHMARK(BM_ListingDecode32MiBBounded)->Unit(benchmark::kMillisecond);

void BM_ListingDecode32MiBWhole(benchmark::State& state) {
  const std::string& page = Page32MiB();
  for (auto _ : state) {
    const TCloudListingPage decoded = DecodeListingPage(page, "files/list_folder");
    state.counters["entries"] = static_cast<double>(decoded.EntryCount);
  }
  CountPeak(state, page.size());
}
BENCHMARK(BM_ListingDecode32MiBWhole)->Unit(benchmark::kMillisecond);

void BM_ListingPlainParse32MiB(benchmark::State& state) {
  const std::string& page = Page32MiB();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(page));
  CountPeak(state, page.size());
}
BENCHMARK(BM_ListingPlainParse32MiB)->Unit(benchmark::kMillisecond);

const std::string& ItemAnswerOfObjects() {
  static const std::string answer = [] {
    std::string body = R"({"name":"a","path_display":"/a","x":[)";
    while (static_cast<int64_t>(body.size()) < TCloudHttpOptions{}.MaxAnswerBytes - 8)
      body += "{},";
    return body + "{}]}";
  }();
  return answer;
}

void BM_ItemAnswerOfObjects(benchmark::State& state) {
  const std::string& body = ItemAnswerOfObjects();
  for (auto _ : state)
    benchmark::DoNotOptimize(DecodeItemAnswer(body, "", TCloudItemType::Folder, "files/upload"));
  CountPeak(state, body.size());
}
BENCHMARK(BM_ItemAnswerOfObjects)->Unit(benchmark::kMillisecond);

void BM_ItemAnswerOfObjectsPlainParse(benchmark::State& state) {
  const std::string& body = ItemAnswerOfObjects();
  for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(body));
  CountPeak(state, body.size());
}
BENCHMARK(BM_ItemAnswerOfObjectsPlainParse)->Unit(benchmark::kMillisecond);

}  // namespace
