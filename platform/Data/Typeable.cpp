/*
 * Renders a representation by a recursive walk that appends to one string, passing down the
 * precedence that decides on parentheses.
 */
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Data::Typeable {

namespace {

bool isTupleName(const std::string& n) {
  if (n.size() < 3 || n.front() != '(' || n.back() != ')') return false;
  for (std::size_t i = 1; i + 1 < n.size(); ++i)
    if (n[i] != ',') return false;
  return true;
}

}  // namespace

void showsTypeRep(int d, const TypeRep& t, std::string& out) {
  const std::string& name = t.tyCon().name;
  const auto& args = t.args();
  if (name == "[]" && args.size() == 1) {
    out += '[';
    showsTypeRep(0, args[0], out);
    out += ']';
    return;
  }
  // `(,)` has three characters and takes two arguments, hence the `- 1`. A partly applied one
  // falls through to prefix form, as in `(,) Int`.
  if (isTupleName(name) && args.size() == name.size() - 1) {
    out += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i > 0) out += ',';
      showsTypeRep(0, args[i], out);
    }
    out += ')';
    return;
  }
  // Arguments are shown at 11, giving `Maybe (Maybe Int)`; a name without arguments needs no
  // parentheses.
  bool paren = d > 10 && !args.empty();
  if (paren) out += '(';
  out += name;
  for (const TypeRep& a : args) {
    out += ' ';
    showsTypeRep(11, a, out);
  }
  if (paren) out += ')';
}

std::string showTypeRep(const TypeRep& t) {
  std::string out;
  showsTypeRep(0, t, out);
  return out;
}

}  // namespace Data::Typeable

}  // namespace tarnik
