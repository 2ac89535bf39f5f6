/*
 * Exercises the mutable cell and the transaction layer through small scenarios: copies of a
 * reference share one cell, a deferred content stays unevaluated until a strict read, and a
 * transaction started inside another one is refused.
 */
#include <Control/Concurrent/STM.hpp>
#include <Data/IORef.hpp>

#include <string>
#include <utility>

#include <Control/Exception.hpp>

#include <gtest/gtest.h>

#include "support/Errors.hpp"

namespace tarnik {
namespace {

using Data::Int::Int;
namespace STM = Control::Concurrent::STM;

TEST(IORef, ContentsAndModifications) {
  auto r = Data::IORef::newIORef(Int(1));
  auto copy = r;
  Data::IORef::writeIORef(copy, Int(2));
  EXPECT_EQ(Data::IORef::readIORef(r), 2);
  Data::IORef::modifyIORef(r, [](Int x) { return x * 5; });
  EXPECT_EQ(Data::IORef::readIORef(r), 10);
  // The pair holds the new content first and the caller's result second, so from 10 the cell
  // becomes 11 and 10 comes back.
  auto old = Data::IORef::atomicModifyIORef(r, [](Int x) { return std::pair<Int, Int>(x + 1, x); });
  EXPECT_EQ(old, 10);
  EXPECT_EQ(Data::IORef::readIORef(r), 11);
  // A deferred content is kept as it is until read.
  Data::IORef::writeIORefLazy(r, Data::Lazy::Lazy<Int>::raising(Control::Exception::ErrorCall("later")));
  Data::Lazy::Lazy<Int> held = Data::IORef::readIORefLazy(r);
  EXPECT_FALSE(held.hasValue());
  EXPECT_THROW(Data::IORef::readIORef(r), Control::Exception::ErrorCall);
}

TEST(STM, NestedTransactionsAreRefused) {
  auto v = STM::newTVarIO(Int(0));
  STM::STM<Int> inner = STM::readTVar(v);
  // The body runs `atomically` itself while the outer transaction is still active, which is the
  // nesting to be refused.
  STM::STM<Int> outer{[inner](STM::TLog&) { return STM::atomically(inner); }};
  auto e = testsupport::errorOf([&] { STM::atomically(outer); });
  EXPECT_STREQ(e.what(), "Control.Concurrent.STM.atomically was nested");
  // The lock was released: the next transaction runs.
  EXPECT_EQ(STM::atomically(STM::modifyTVar(v, [](Int x) { return x + 1; })), Data::Unit::Unit{});
  EXPECT_EQ(STM::readTVarIO(v), 1);
}

}  // namespace
}  // namespace tarnik
