// Run-time library conversions on the sizes the programs meet: a CSV export of a day of
// one-second records, a log line split, a settings file, a boat-data header digest.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Hash.h"
#include "platform/rtl/SysUtils.h"

// Times number, date, text-splitting and digest conversions, each benchmark preparing its input
// before the timed loop so that only the conversion is measured. The two float benchmarks draw
// from one generator with a fixed seed, so repeated runs of a build convert the same numbers.
// Items or bytes processed turn the times into rates.
static std::vector<double> SampleValues(int count) {
  std::mt19937_64 random(3);
  std::uniform_real_distribution<double> value(-10800.0, 10800.0);
  std::vector<double> values(count);
  for (double& v : values) v = value(random);
  return values;
}

static void FloatToStrFFixed6(benchmark::State& state) {
  const std::vector<double> values = SampleValues(86400);
  for (auto _ : state) {
    // The result is otherwise unused; DoNotOptimize keeps the compiler from dropping it.
    for (const double v : values) benchmark::DoNotOptimize(FloatToStrF(v, ffFixed, 18, 6));
  }
  state.SetItemsProcessed(state.iterations() * values.size());
}
BENCHMARK(FloatToStrFFixed6)->Unit(benchmark::kMillisecond);

static void StrToFloatOfFixedTexts(benchmark::State& state) {
  std::vector<std::string> texts;
  // Formatting happens here, outside the timing, so the loop below parses ready texts with six
  // decimals.
  for (const double v : SampleValues(86400)) texts.push_back(FloatToStrF(v, ffFixed, 18, 6));
  for (auto _ : state) {
    for (const std::string& t : texts) benchmark::DoNotOptimize(StrToFloat(t));
  }
  state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(StrToFloatOfFixedTexts)->Unit(benchmark::kMillisecond);

static void FormatDateTimeOneDayOfSeconds(benchmark::State& state) {
  const TDateTime start = EncodeDate(2021, 6, 1);
  for (auto _ : state) {
    for (int s = 0; s < 86400; ++s) {
      // A TDateTime counts days, so s = 43200 adds 0.5 and gives noon; an integer divisor would
      // make every step 0. Minutes are "nn" because "mm" is the month.
      benchmark::DoNotOptimize(FormatDateTime("dd.mm.yyyy hh:nn:ss", start + s / 86400.0));
    }
  }
  state.SetItemsProcessed(state.iterations() * 86400);
}
BENCHMARK(FormatDateTimeOneDayOfSeconds)->Unit(benchmark::kMillisecond);

static void DelimitedTextSplitOfCsvLines(benchmark::State& state) {
  // The last field holds the delimiter inside quotes, so the split also meets quote handling.
  const std::string line = "21.06.2021;10:15:00;5412.345;01034.567;12.5;245;6.8;\"note; quoted\"";
  TStringList list;
  list.Delimiter = ';';
  list.StrictDelimiter = true;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) {
      list.SetDelimitedText(line);
      benchmark::DoNotOptimize(list.Count());
    }
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(DelimitedTextSplitOfCsvLines)->Unit(benchmark::kMillisecond);

static void MD5OfOneMegabyte(benchmark::State& state) {
  const std::string bytes(1 << 20, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(THashMD5::GetHashString(bytes));
  // Counted in bytes, not items, so the report shows throughput.
  state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(MD5OfOneMegabyte)->Unit(benchmark::kMillisecond);
