// The cloud log written from several threads at once: the exchange's tasks and the UI thread
// append to one region's file, and no record may be lost between one append and the next.
#include "cloud/CTLogReader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "data/CTToolFactory.h"
#include "tests/data/CTTestDocuments.h"

TEST(CTLogReaderConcurrent, AppendsFromFourThreadsKeepEveryRecord) {
  constexpr int kWriters = 4;
  constexpr int kAppends = 40;
  datatest::TTestDocuments documents;
  TToolFactory tools{nullptr, nullptr};
  TLogReader log{tools};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&log, w] {
      for (int a = 0; a < kAppends; ++a) {
        log.WriteLogCloud("Havnholm",
                          "writer " + std::to_string(w) + " entry " + std::to_string(a));
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  TStringList list;
  log.ReadLogCloud("Havnholm", list);
  ASSERT_EQ(list.Count(), kWriters * kAppends);
  std::set<std::string> texts;
  for (int i = 0; i < list.Count(); ++i) texts.insert(list[i].substr(list[i].find("writer")));
  EXPECT_EQ(texts.size(), static_cast<size_t>(kWriters * kAppends));
}
