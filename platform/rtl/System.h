#pragma once
// The root of the class tree: every object that object lists, registries and event senders hold
// is a `TObject`, so a holder can test and cast it to its class.
#include <functional>

/// Base of the platform's classes; polymorphic so that `dynamic_cast` tells an entry's class.
class TObject {
 public:
  virtual ~TObject() = default;
};

/// An event handler that receives the object that raised the event (may be nullptr).
using TNotifyEvent = std::function<void(TObject* sender)>;

/// A procedure without arguments: the calls handed to the UI thread and the bodies of tasks.
using TProc = std::function<void()>;
