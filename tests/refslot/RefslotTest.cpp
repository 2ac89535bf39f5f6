/*
 * Runs one set of operations, namely get, plain and strict writes, and deferred and strict
 * updates, over many kinds of cell: references, transactional variables, getter and setter pairs,
 * and raw memory. The cases turn on when work happens: whether an error appears at the write or at
 * the read, and whether a lifted action does anything before it is run. Where an update can fail,
 * the cell is read afterwards to see what it still holds.
 */
#include <Data/Refslot.hpp>

#include <string>
#include <thread>
#include <vector>

#include <Control/Exception.hpp>
#include <Text/Read.hpp>
#include <Text/Show.hpp>

#include <gtest/gtest.h>

namespace tarnik {
namespace {

using Control::Monad::IO::IO;
using Data::Int::Int;
using Data::Lazy::Lazy;
using Data::Unit::Unit;
using namespace Data::Refslot;
namespace STM = Control::Concurrent::STM;

// Making this value raises nothing; the error waits until something forces it.
Lazy<Int> failing() { return Lazy<Int>::raising(Control::Exception::ErrorCall("failing value")); }

TEST(Refslot, MutableReferences) {
  auto r = Data::IORef::newIORef(Int(1));
  EXPECT_EQ(get<IO>(r), 1);
  opDollarEqual<IO>(r, Int(5));
  EXPECT_EQ(get<IO>(r), 5);
  // The cell holds 5 here, so the steps are 5 * 3 = 15 and then 15 + 1 = 16. The forms with Bang
  // in their name evaluate the new value before they return.
  opDollarTilde<IO>(r, [](Int x) { return x * 3; });
  EXPECT_EQ(get<IO>(r), 15);
  opDollarTildeBang<IO>(r, [](Int x) { return x + 1; });
  EXPECT_EQ(get<IO>(r), 16);
}

// A plain value of another type is written as the cell's type it converts to.
TEST(Refslot, AValueIsWrittenAsTheCellsType) {
  auto r = Data::IORef::newIORef(Int(1));
  opDollarEqual<IO>(r, 5);
  EXPECT_EQ(get<IO>(r), 5);
  opDollarEqualBang<IO>(r, 6);
  EXPECT_EQ(get<IO>(r), 6);
  auto text = Data::IORef::newIORef(std::string("a"));
  opDollarEqual<IO>(text, "literal");
  EXPECT_EQ(get<IO>(text), "literal");
}

TEST(Refslot, StrictWriteFailsBeforeWriting) {
  auto r = Data::IORef::newIORef(Int(1));
  // The strict write forces its value first, so the error leaves the old 1 in place.
  EXPECT_THROW(opDollarEqualBang<IO>(r, failing()), Control::Exception::ErrorCall);
  EXPECT_EQ(get<IO>(r), 1);
  // The plain write stores the deferred value; it fails when read.
  opDollarEqual<IO>(r, failing());
  EXPECT_THROW(get<IO>(r), Control::Exception::ErrorCall);
}

TEST(Refslot, DeferredUpdateOfAReferenceSucceedsAndFailsWhenRead) {
  auto r = Data::IORef::newIORef(Int(1));
  auto boom = [](Int) -> Int { throw Control::Exception::ErrorCall("f fails"); };
  // The update stores the call to boom without making it, so the error moves to the read.
  EXPECT_NO_THROW(opDollarTilde<IO>(r, boom));
  EXPECT_THROW(get<IO>(r), Control::Exception::ErrorCall);
  // A fresh reference is needed: r now holds a failing value, and an update of it could raise the
  // same kind of error without boom being called.
  auto s = Data::IORef::newIORef(Int(1));
  EXPECT_THROW(opDollarTildeBang<IO>(s, boom), Control::Exception::ErrorCall);
}

TEST(Refslot, TransactionalVariables) {
  auto t = STM::newTVarIO(Int(2));
  EXPECT_EQ(get<IO>(t), 2);
  opDollarEqual<IO>(t, Int(7));
  EXPECT_EQ(get<IO>(t), 7);
  opDollarTilde<IO>(t, [](Int x) { return x - 1; });
  EXPECT_EQ(get<IO>(t), 6);
  // A failing function aborts the transaction: the variable is unchanged.
  EXPECT_THROW(opDollarTildeBang<IO>(t, [](Int) -> Int { throw Control::Exception::ErrorCall("no"); }),
               Control::Exception::ErrorCall);
  // Still 6, the result of 7 - 1 above.
  EXPECT_EQ(get<IO>(t), 6);
  // A transaction is a read-only cell of its own.
  auto tx = STM::STM<>::bind(STM::readTVar(t), [](Int x) { return STM::STM<>::pure(x * 10); });
  // get runs the transaction, which reads 6 from t and multiplies it by 10.
  EXPECT_EQ(get<IO>(tx), 60);
}

TEST(Refslot, TransactionsCommitAllOrNothing) {
  auto a = STM::newTVarIO(Int(1));
  auto b = STM::newTVarIO(Int(2));
  // The write to a comes first and the error is thrown after it, in the same transaction. a must
  // still read 1 afterwards, so the pending 10 was dropped. b holds 2, which is what triggers the
  // throw.
  auto both = STM::STM<>::bind(STM::writeTVar(a, Int(10)), [b](Unit) {
    return STM::STM<>::bind(STM::readTVar(b), [b](Int x) -> STM::STM<Int> {
      if (x == 2) throw Control::Exception::ErrorCall("abort");
      return STM::STM<>::pure(x);
    });
  });
  EXPECT_THROW(STM::atomically(both), Control::Exception::ErrorCall);
  EXPECT_EQ(STM::readTVarIO(a), 1);
  // Reads see the transaction's own writes.
  auto seen = STM::atomically(STM::STM<>::bind(STM::writeTVar(a, Int(5)), [a](Unit) { return STM::readTVar(a); }));
  // The read inside the transaction sees 5 before the commit, and the next line shows that the
  // commit then stored it.
  EXPECT_EQ(seen, 5);
  EXPECT_EQ(STM::readTVarIO(a), 5);
}

TEST(Refslot, TwoThreadsIncrementingLoseNothing) {
  auto r = Data::IORef::newIORef(Int(0));
  auto t = STM::newTVarIO(Int(0));
  // The lambda captures r and t by reference, so both threads work on the same two cells. Each
  // thread makes 1000 updates per cell; an update that was not atomic could overwrite the other
  // thread's and leave less than 2000.
  auto work = [&] {
    for (int i = 0; i < 1000; ++i) {
      opDollarTilde<IO>(r, [](Int x) { return x + 1; });
      opDollarTilde<IO>(t, [](Int x) { return x + 1; });
    }
  };
  std::thread one(work), two(work);
  // Both joins must come before the reads, or a thread might still be adding. They also keep the
  // captured locals alive for as long as the threads use them.
  one.join();
  two.join();
  EXPECT_EQ(get<IO>(r), 2000);
  EXPECT_EQ(get<IO>(t), 2000);
}

TEST(Refslot, GetterSetterCells) {
  Int store = 4;
  // Both functions refer to store, so a write through the cell shows in the variable at once, and
  // store must outlive the cell.
  auto cell = makeRefslot<Int>([&] { return store; }, [&](Int v) { store = v; return Unit{}; });
  EXPECT_EQ(get<IO>(cell), 4);
  opDollarTilde<IO>(cell, [](Int x) { return x * 2; });
  EXPECT_EQ(store, 8);
  // The first function serves writes, turning text into the number to store, and the second serves
  // reads. The mapped cell keeps no value of its own: it shows the 8 in store as "8", and writing
  // "42" sets store to 42.
  auto text = mapRefslot<std::string>([](const std::string& s) { return Text::Read::read<Int>(s); },
                                      [](Int n) { return Text::Show::show(n); }, cell);
  EXPECT_EQ(get<IO>(text), "8");
  opDollarEqual<IO>(text, std::string("42"));
  EXPECT_EQ(store, 42);

  std::vector<std::string> written;
  auto sink = makeSettableRefslot<std::string>([&](std::string s) { written.push_back(s); return Unit{}; });
  opDollarEqual<IO>(sink, std::string("a"));
  // contramap converts before the write, so 7 reaches the sink as "7". On the next line the
  // written 0 is discarded and "fixed" is sent in its place.
  opDollarEqual<IO>(contramap<Int>([](Int n) { return std::to_string(n); }, sink), Int(7));
  opDollarEqual<IO>(opGreaterDollar<Int>(std::string("fixed"), sink), Int(0));
  EXPECT_EQ(written, (std::vector<std::string>{"a", "7", "fixed"}));
}

TEST(Refslot, ReadActionsRunEachTime) {
  int calls = 0;
  // The getter is run again for each get and its result is not remembered, so the counter moves
  // from 1 to 2.
  GettableRefslot<Int> counter = makeGettableRefslot<Int>([&] { return Int(++calls); });
  EXPECT_EQ(get<IO>(counter), 1);
  EXPECT_EQ(get<IO>(counter), 2);
}

TEST(Refslot, MemoryAddresses) {
  Int cells[2] = {3, 0};
  Int* p = cells;
  // A plain pointer acts as a cell for the element it points to, here cells[0], which goes from 3
  // to 9 to 10.
  EXPECT_EQ(get<IO>(p), 3);
  opDollarEqual<IO>(p, Int(9));
  opDollarTilde<IO>(p, [](Int x) { return x + 1; });
  EXPECT_EQ(cells[0], 10);
  auto fp = Foreign::ForeignPtr::mallocPlainForeignPtrBytes<Int>(8);
  // The new memory is given a value before the update reads it: 11, then doubled to 22.
  opDollarEqual<IO>(fp, Int(11));
  opDollarTildeBang<IO>(fp, [](Int x) { return x * 2; });
  EXPECT_EQ(get<IO>(fp), 22);
}

TEST(Refslot, NothingRunsBeforeTheLiftedActionDoes) {
  using Control::Monad::Trans::Reader::ReaderT;
  using RT = ReaderT<Int, IO>;
  auto r = Data::IORef::newIORef(Int(1));
  // These three lines only build actions; the direct read below still finds 1.
  auto write = opDollarEqual<RT>(r, Int(2));
  auto bump = opDollarTilde<RT>(r, [](Int x) { return x * 10; });
  auto read = get<RT>(r);
  EXPECT_EQ(Data::IORef::readIORef(r), 1);
  // The order of running decides the result: writing 2 and then multiplying by 10 gives 20, while
  // the reverse would leave 2. The reader's environment, 0, plays no part.
  write.runReaderT(0);
  bump.runReaderT(0);
  // read was built before the write ran, yet it gives 20, because the cell is looked up when the
  // action runs.
  EXPECT_EQ(read.runReaderT(0), 20);
  using ST = Control::Monad::Trans::State::Strict::StateT<std::string, IO>;
  auto readS = get<ST>(r);
  // The lifted read passes the state through unchanged.
  EXPECT_EQ(readS.runStateT("state"), (std::pair<Int, std::string>(20, "state")));
}

TEST(Refslot, TypeRecordsCarryThisLibrarysPackage) {
  using Data::Typeable::TyCon;
  struct Case {
    TyCon got;
    const char* name;
  };
  // A leading quote in the name marks the record of a promoted constructor, which must differ from
  // that of the type with the same name.
  for (const Case& c : std::vector<Case>{{hasGetterTyCon(), "HasGetter"},
                                         {hasSetterTyCon(), "HasSetter"},
                                         {hasUpdateTyCon(), "HasUpdate"},
                                         {refslotTyCon(), "Refslot"},
                                         {settableRefslotTyCon(), "SettableRefslot"},
                                         {promotedRefslotTyCon(), "'Refslot"},
                                         {promotedSettableRefslotTyCon(), "'SettableRefslot"}})
    EXPECT_EQ(c.got, (TyCon{"Data.Refslot", c.name, "refslot-0.1.0-3f9c2a7e"})) << c.name;
  EXPECT_EQ(Data::Typeable::showTypeRep(Data::Typeable::typeRep<Refslot<Int>>()), "Refslot Int");
  EXPECT_EQ(Data::Typeable::typeRep<SettableRefslot<Int>>().tyCon(), settableRefslotTyCon());
}

}  // namespace
}  // namespace tarnik
