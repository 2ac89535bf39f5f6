/*
 * Holds the process-wide mutex and per-thread flag with which atomically serialises transactions.
 */
#include <Control/Concurrent/STM.hpp>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Control::Concurrent::STM {

std::mutex& globalLock() {
  static std::mutex lock;
  return lock;
}

bool& inTransaction() {
  // One flag per thread, so another thread's transaction waits for the lock instead of counting as
  // nested.
  thread_local bool inside = false;
  return inside;
}

void throwNested() { Control::Exception::throwError("Control.Concurrent.STM.atomically was nested"); }

}  // namespace Control::Concurrent::STM

}  // namespace tarnik
