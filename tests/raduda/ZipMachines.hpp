/*
 * Holds a table of scripted zips and a checker that runs one row through the zip form given as its
 * template argument. The scripts of a row become bundles that write to one shared log, and their
 * zip is walked twice, first as elements and then as chunks. Each walk is compared with the row
 * both for the steps it gives and for the input steps it runs. Elements are compared by the sum of
 * their components, so the same rows serve the monadic, pure and tuple forms.
 */
#pragma once
// The zip machines of every arity: which input each step pulls, what it
// gives, and the chunks, checked in one zip form per test file.

#include "ZipTesting.hpp"

namespace tarnik {

namespace ziptest {

struct MachineCase {
  const char* name;
  // The number of scripts picks the arity and must be two to six: withZip reads six bundles for
  // any size other than 2 to 5, so one script would index past the end and a seventh would be
  // ignored.
  std::vector<std::vector<Ev>> scripts;  // input k is named "k"
  // Words split at spaces: K for a step without an element, Y with the sum of the components, D
  // for the end. Pulling an input other than the last gives a K, so 1, 10 and 100 from three
  // inputs read "K K Y111".
  const char* elems;                     // the element stream's steps
  // Written "input:result" and matched one to one with elems, because a step of the zip runs one
  // input step. A skipping input is pulled again while the elements already taken are held, as in
  // "2:skip 2:skip 2:10".
  const char* pulls;                     // the input steps it runs
};

// Inputs count in units, tens, hundreds and so on, so a sum shows which elements met: 1 with 10
// gives Y11, while 1 with 20 would give Y21. Inputs are pulled in order and the first one found
// done ends the zip. With lengths 3 5 2 4 6 3, the third round takes 3 and 30, finds input 3 done
// and never pulls inputs 4 to 6. A new row must stay within the 64 steps that walk allows; the
// longest here takes 15.
inline const std::vector<MachineCase>& machineCases() {
  static const std::vector<MachineCase> cases{
      {"two, second shorter", {yields({1, 2, 3}), yields({10, 20})}, "K Y11 K Y22 K D",
       "1:1 2:10 1:2 2:20 1:3 2:done"},
      {"two, first shorter", {yields({1, 2}), yields({10, 20, 30})}, "K Y11 K Y22 D", "1:1 2:10 1:2 2:20 1:done"},
      {"two, first empty", {{}, yields({10})}, "D", "1:done"},
      {"two, second empty", {yields({1}), {}}, "K D", "1:1 2:done"},
      {"two, skips keep the held element", {{K(), Y(1)}, {K(), K(), Y(10)}}, "K K K K Y11 D",
       "1:skip 1:1 2:skip 2:skip 2:10 1:done"},

      {"three, lengths 4 2 3", {yields({1, 2, 3, 4}), yields({10, 20}), yields({100, 200, 300})},
       "K K Y111 K K Y222 K D", "1:1 2:10 3:100 1:2 2:20 3:200 1:3 2:done"},
      {"three, first empty", {{}, yields({10}), yields({100})}, "D", "1:done"},
      {"three, second empty", {yields({1}), {}, yields({100})}, "K D", "1:1 2:done"},
      {"three, third empty", {yields({1}), yields({10}), {}}, "K K D", "1:1 2:10 3:done"},
      {"three, third skips", {yields({1}), yields({10}), {K(), Y(100)}}, "K K K Y111 D",
       "1:1 2:10 3:skip 3:100 1:done"},

      {"four, lengths 2 2 2 2", {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000, 2000})},
       "K K K Y1111 K K K Y2222 D", "1:1 2:10 3:100 4:1000 1:2 2:20 3:200 4:2000 1:done"},
      {"four, second empty", {yields({1}), {}, yields({100}), yields({1000})}, "K D", "1:1 2:done"},
      {"four, fourth shorter", {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000})},
       "K K K Y1111 K K K D", "1:1 2:10 3:100 4:1000 1:2 2:20 3:200 4:done"},
      {"four, lengths 3 1 2 2", {yields({1, 2, 3}), yields({10}), yields({100, 200}), yields({1000, 2000})},
       "K K K Y1111 K D", "1:1 2:10 3:100 4:1000 1:2 2:done"},
      {"four, third skips", {yields({1}), yields({10}), {K(), Y(100)}, yields({1000})}, "K K K K Y1111 D",
       "1:1 2:10 3:skip 3:100 4:1000 1:done"},

      {"five, lengths 2 2 2 2 2",
       {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000, 2000}), yields({10000, 20000})},
       "K K K K Y11111 K K K K Y22222 D",
       "1:1 2:10 3:100 4:1000 5:10000 1:2 2:20 3:200 4:2000 5:20000 1:done"},
      {"five, third empty", {yields({1}), yields({10}), {}, yields({1000}), yields({10000})}, "K K D",
       "1:1 2:10 3:done"},
      {"five, lengths 3 3 1 3 3",
       {yields({1, 2, 3}), yields({10, 20, 30}), yields({100}), yields({1000, 2000, 3000}),
        yields({10000, 20000, 30000})},
       "K K K K Y11111 K K D", "1:1 2:10 3:100 4:1000 5:10000 1:2 2:20 3:done"},
      {"five, skips at every position",
       {yields({1, 2}), {K(), Y(10)}, {Y(100), K(), Y(200)}, yields({1000}), {K(), K(), Y(10000)}},
       "K K K K K K K Y11111 K D", "1:1 2:skip 2:10 3:100 4:1000 5:skip 5:skip 5:10000 1:2 2:done"},

      {"six, lengths 2 2 2 2 2 2",
       {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000, 2000}), yields({10000, 20000}),
        yields({100000, 200000})},
       "K K K K K Y111111 K K K K K Y222222 D",
       "1:1 2:10 3:100 4:1000 5:10000 6:100000 1:2 2:20 3:200 4:2000 5:20000 6:200000 1:done"},
      {"six, first empty", {{}, yields({10}), yields({100}), yields({1000}), yields({10000}), yields({100000})}, "D",
       "1:done"},
      {"six, fourth empty", {yields({1}), yields({10}), yields({100}), {}, yields({10000}), yields({100000})},
       "K K K D", "1:1 2:10 3:100 4:done"},
      {"six, lengths 3 5 2 4 6 3",
       {yields({1, 2, 3}), yields({10, 20, 30, 40, 50}), yields({100, 200}), yields({1000, 2000, 3000, 4000}),
        yields({10000, 20000, 30000, 40000, 50000, 60000}), yields({100000, 200000, 300000})},
       "K K K K K Y111111 K K K K K Y222222 K K D",
       "1:1 2:10 3:100 4:1000 5:10000 6:100000 1:2 2:20 3:200 4:2000 5:20000 6:200000 1:3 2:30 3:done"},
      {"six, sixth shorter",
       {yields({1, 2}), yields({10, 20}), yields({100, 200}), yields({1000, 2000}), yields({10000, 20000}),
        yields({100000})},
       "K K K K K Y111111 K K K K K D",
       "1:1 2:10 3:100 4:1000 5:10000 6:100000 1:2 2:20 3:200 4:2000 5:20000 6:done"},
      {"six, first skips once",
       {{K(), Y(1)}, yields({10}), yields({100}), yields({1000}), yields({10000}), yields({100000})},
       "K K K K K K Y111111 D", "1:skip 1:1 2:10 3:100 4:1000 5:10000 6:100000 1:done"},
  };
  return cases;
}

// A yielded element is expected as a chunk of length one with the same sum, so "Y111" becomes
// "C1:111" while K and D stay. Reading s[0] relies on the words being non-empty, which splitting
// at whitespace ensures.
inline std::vector<std::string> asChunks(std::vector<std::string> steps) {
  for (auto& s : steps)
    if (s[0] == 'Y') s = "C1:" + s.substr(1);
  return steps;
}

template <Form F>
void checkMachine(const MachineCase& c) {
  // One log for all inputs keeps the order of pulls across them, not just within each.
  auto log = std::make_shared<Log>();
  std::vector<ScriptBundle<Id>> bs;
  for (std::size_t i = 0; i < c.scripts.size(); ++i) bs.push_back(bundle<Id>(c.scripts[i], std::to_string(i + 1), log));
  // Zips of different arity have different types, so the checks run in a generic lambda and only
  // the common Trace type comes out.
  Trace t = withZip<F>(bs, [&](const auto& z) {
    // This must come before trace, which clears the log and would hide a step run while the zip
    // was being made.
    EXPECT_TRUE(log->empty()) << "making the zip ran a step";
    EXPECT_FALSE(z.sRaduda.has_value());
    return trace(z, log);
  });
  EXPECT_EQ(t.elems, words(c.elems));
  EXPECT_EQ(t.pulls, words(c.pulls));
  // The chunk stream is a second run of the same machine.
  EXPECT_EQ(t.chunks, asChunks(words(c.elems)));
  // Both walks start from the stream's initial state, and trace clears the log between them, so
  // these are the pulls of the chunk walk alone.
  EXPECT_EQ(t.chunkPulls, words(c.pulls));
}

}  // namespace ziptest

}  // namespace tarnik
