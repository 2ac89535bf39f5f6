/*
 * Raises the fixed errors for broken token streams and empty style stacks. Each public function
 * passes its message and a fixed source position to `raise`, directly or through
 * `panicEmptyStack`, and does not return.
 */
#include <Layoutic/Render/Util/Panic.hpp>

#include <string>

#include <Control/Exception.hpp>

namespace tarnik {

namespace Layoutic::Render::Util::Panic {

namespace {

using Control::Exception::SrcLoc;

// The entry starts and ends on the same row, and its end column is the start plus 5, the length of
// `error`: column 20 ends at 25.
[[noreturn]] void raise(std::string text, std::int64_t line, std::int64_t col) {
  Control::Exception::throwError(std::move(text), {SrcLoc{"error", "layoutic-0.1.0-3f9c2a7e", "Layoutic.Render.Util.Panic",
                                                          "src/Layoutic/Render/Util/Panic", line, col, line, col + 5}});
}

// Both empty-stack failures are raised from this one place.
[[noreturn]] void panicEmptyStack(const char* verb) {
  // The verb begins the message, as in "Popped an empty style stack!".
  raise(std::string(verb) + " an empty style stack! Please report this as a bug.", 38, 15);
}

}  // namespace

void panicUncaughtFail() {
  raise(std::string("\u00bbSFail\u00ab must not appear in a rendered \u00bbSimpleDocStream\u00ab. This is a bug in the layout "
                    "algorithm! ") +
            "Please report this as a bug",
        13, 21);
}

void panicUnpairedPop() {
  raise("An unpaired style terminator was encountered. This is a bug in the layout algorithm! Please report this as "
        "a bug",
        18, 20);
}

void panicSimpleDocTreeConversionFailed() {
  raise("Conversion from SimpleDocStream to SimpleDocTree failed! Please report this as a bug", 24, 38);
}

// `treeForm` raises this both for a region still open at the end and for a pop with no open
// region.
void panicInputNotFullyConsumed() {
  raise("Conversion from SimpleDocStream to SimpleDocTree left unconsumed input! Please report this as a bug", 30, 30);
}

void panicPeekedEmpty() { panicEmptyStack("Peeked"); }
void panicPoppedEmpty() { panicEmptyStack("Popped"); }

}  // namespace Layoutic::Render::Util::Panic

}  // namespace tarnik
