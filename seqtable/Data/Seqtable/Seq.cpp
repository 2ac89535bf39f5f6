/*
 * Raises the map's failures for the header's templates, each as a Haskell-style error naming a
 * fixed place in the module; none of these functions returns.
 */
#include <Data/Maybe.hpp>
#include <Data/Seqtable/Seq.hpp>

namespace tarnik {

namespace Data::Seqtable::Seq::detail {

namespace {
Control::Exception::SrcLoc at(const char* function, std::int64_t line, std::int64_t startColumn,
                              std::int64_t endColumn) {
  // The line goes in twice because each span stays on one line: 188, 16, 21 gives 188:16 to
  // 188:21.
  return {function, packageId, "Data.Seqtable.Seq", "src/Data/Seqtable/Seq", line, startColumn, line, endColumn};
}
}  // namespace

void keyNotFound() {
  Control::Exception::throwError("Data.Seqtable.Seq.(!): key not found", {at("error", 188, 16, 21)});
}

void invariantViolated() {
  Control::Exception::throwError("Data.Seqtable.Seq invariant violated", {at("error", 115, 20, 25)});
}

// The caller passes the place: fromList gives 114, 22, 30 and insertWithCell 217, 24, 32.
void absentKey(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  Data::Maybe::detail::fromJustNothing({at("fromJust", line, startColumn, endColumn)});
}

// Raised only when a value in traverseWithKey's new index is forced, not while the traversal runs.
void deletedSlotInTraversal() {
  Control::Exception::throwPatternMatchFail("src/Data/Seqtable/Seq", "276:32-59", "JustPair _ v2");
}

}  // namespace Data::Seqtable::Seq::detail

}  // namespace tarnik
