#pragma once
// Copies the positions of the start and finish marks of the shown course to the courses of every
// other layout, so that switching layouts keeps the start line and the finish where they are.
#include <cstdint>

#include "core/CTTypes.h"
#include "shell/CTSuperThread.h"

class TThreadCopyMarks : public TSuperThread {
 public:
  using TSuperThread::TSuperThread;

 protected:
  void Execute() override;
  void CustomOnTerminate() override;

 private:
  /// Makes courseType the course, moves its marks to the two positions as a drag would (a
  /// refused move puts the mark back) and stores it.
  void ChangeCourse(int32_t courseType, const TMinutes& position8, const TMinutes& position11);
  /// Moves mark index to position; puts the mark's remembered position back when refused.
  void MoveMark(int32_t index, const TMinutes& position);
};
