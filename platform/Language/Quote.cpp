/*
 * Builds the expression, type and pattern trees for quoted code and prints them as source text.
 * The builders wrap one alternative of a node's variant in a new immutable node; pprint hands an
 * empty string to the write overloads, which walk the tree and append to it. Parentheses are
 * decided while printing: infix applications and signatures bring their own, and helpers add them
 * around nested applications and negative literals. mkName goes the other way and splits source
 * text into a qualifier and a name.
 */
#include <Language/Quote.hpp>

#include <cctype>

namespace tarnik {

namespace Language::Quote {

namespace {

// Goes into the names that lift makes for bool and unit. Printing leaves the package out, but Name
// equality compares it, so names that differ just here print alike and are still unequal.
const char* const basePackage = "platform-0.1.0-3f9c2a7e";

Exp make(ExpNode::Variant v) { return Exp(Data::Node::make<const ExpNode>(std::move(v))); }

void showName(const Name& n, std::string& out) {
  if (!n.module.empty()) {
    out += n.module;
    out += '.';
  }
  out += n.text;
}

// True when the text of e can stand as an argument without added parentheses. Infix applications,
// lists and signatures count, because write brackets them itself. An application does not, nor
// does a negative integer, since "f -1" would read as f minus 1.
bool isAtom(const Exp& e) {
  const auto& v = e.node().value;
  if (const auto* l = std::get_if<LitE>(&v))
    if (const auto* i = std::get_if<IntegerL>(&l->lit)) return i->value.sign() >= 0;
  return !std::holds_alternative<AppE>(v);
}

// Declared ahead because the helpers below and write call each other, and an expression with a
// signature also prints a type.
void write(const Exp& e, std::string& out);
void write(const Type& t, std::string& out);

// An operand of an infix application: application binds tighter, so only a
// negative literal needs parentheses (an infix application brings its own).
void writeOperand(const Exp& e, std::string& out) {
  if (std::holds_alternative<AppE>(e.node().value) || isAtom(e)) return write(e, out);
  out += '(';
  write(e, out);
  out += ')';
}

// Parentheses keep the grouping: f applied to the application g x prints as "f (g x)", where "f g
// x" would mean f with two arguments.
void writeArgument(const Exp& e, std::string& out) {
  if (isAtom(e)) return write(e, out);
  out += '(';
  write(e, out);
  out += ')';
}

void write(const Exp& e, std::string& out) {
  std::visit(
      [&](const auto& x) {
        using X = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<X, VarE> || std::is_same_v<X, ConE>) {
          showName(x.name, out);
        } else if constexpr (std::is_same_v<X, LitE>) {
          std::visit(
              [&](const auto& l) {
                using L = std::decay_t<decltype(l)>;
                if constexpr (std::is_same_v<L, IntegerL>) {
                  out += l.value.toString();
                } else if constexpr (std::is_same_v<L, CharL>) {
                  // The code point is written in decimal, so the letter a comes out as '\97' and
                  // quotes, backslashes and control characters need no escapes of their own.
                  out += "'\\";
                  out += std::to_string(static_cast<std::uint32_t>(l.value));
                  out += '\'';
                } else {
                  out += '"';
                  for (char c : l.value) {
                    if (c == '"' || c == '\\') out += '\\';
                    out += c;
                  }
                  out += '"';
                }
              },
              x.lit);
        } else if constexpr (std::is_same_v<X, AppE>) {
          // Left spine iteratively: f a b c.
          std::vector<const Exp*> args{&x.argument};
          const Exp* f = &x.function;
          // For appE(appE(f, a), b) args starts with b, the loop adds a and stops at f; walking
          // args backwards then gives "f a b". A long chain of arguments thus adds no recursion
          // depth.
          while (const auto* a = std::get_if<AppE>(&f->node().value)) {
            args.push_back(&a->argument);
            f = &a->function;
          }
          // The head is no application by now, so this adds parentheses just for a negative
          // literal.
          writeArgument(*f, out);
          for (auto it = args.rbegin(); it != args.rend(); ++it) {
            out += ' ';
            writeArgument(**it, out);
          }
        } else if constexpr (std::is_same_v<X, InfixE>) {
          out += '(';
          // A missing operand gives a section: the operator + with just a right operand 2 prints
          // as "(+ 2)", and with neither operand as "(+)".
          if (x.left) {
            writeOperand(*x.left, out);
            out += ' ';
          }
          write(x.op, out);
          if (x.right) {
            out += ' ';
            writeOperand(*x.right, out);
          }
          out += ')';
        } else if constexpr (std::is_same_v<X, ListE>) {
          out += '[';
          for (std::size_t i = 0; i < x.elements.size(); ++i) {
            if (i) out += ", ";
            write(x.elements[i], out);
          }
          out += ']';
        } else {
          out += '(';
          write(x.expression, out);
          out += " :: ";
          write(x.type, out);
          out += ')';
        }
      },
      e.node().value);
}

void write(const Type& t, std::string& out) {
  // Left spine iteratively: f a b.
  std::vector<const Type*> args;
  const Type* f = &t;
  // Arguments are collected from last to first. For T applied to a and then to F b, args holds F
  // b, a and the output is "T a (F b)".
  while (const auto* a = std::get_if<AppT>(&f->node().value)) {
    args.push_back(&a->argument);
    f = &a->function;
  }
  auto atom = [&](const Type& x) {
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, ConT> || std::is_same_v<V, VarT>) {
            showName(v.name, out);
          } else if constexpr (std::is_same_v<V, PromotedConsT>) {
            out += "'(:)";
          } else if constexpr (std::is_same_v<V, PromotedNilT>) {
            out += "'[]";
          } else {
            // Reached just for an argument that is itself an application, since the loop above has
            // stripped applications from the head. The recursion therefore works on a smaller type
            // and ends.
            out += '(';
            write(x, out);
            out += ')';
          }
        },
        x.node().value);
  };
  atom(*f);
  for (auto it = args.rbegin(); it != args.rend(); ++it) {
    out += ' ';
    atom(**it);
  }
}

// Sub-patterns get parentheses whatever their shape: constructor C with type argument T and
// sub-pattern D prints as "C @T (D)".
void write(const Pat& p, std::string& out) {
  std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, ConP>) {
          showName(v.name, out);
          for (const Type& t : v.typeArguments) {
            out += " @";
            write(t, out);
          }
          for (const Pat& q : v.patterns) {
            out += " (";
            write(q, out);
            out += ')';
          }
        } else {
          out += '(';
          write(v.pattern, out);
          out += " :: ";
          write(v.type, out);
          out += ')';
        }
      },
      p.node().value);
}

// While start is true a component must begin, so an upper-case letter is required. "Data." ends
// with start still true, and "A..B" fails at the second dot; both give false.
bool isModuleName(const std::string& s) {
  if (s.empty()) return false;
  bool start = true;
  for (char c : s) {
    if (start) {
      if (c < 'A' || c > 'Z') return false;
      start = false;
    } else if (c == '.') {
      start = true;
    } else if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '\'')) {
      return false;
    }
  }
  return !start;
}

}  // namespace

// The parameters run package, module, text, while Name stores text, package, module. All three are
// strings, so the compiler would not notice a swap.
Name mkNameG_v(std::string package, std::string module, std::string text) {
  return Name{std::move(text), std::move(package), std::move(module), NameSpace::Variable};
}
Name mkNameG_d(std::string package, std::string module, std::string text) {
  return Name{std::move(text), std::move(package), std::move(module), NameSpace::DataConstructor};
}

Name mkNameG_tc(std::string package, std::string module, std::string text) {
  return Name{std::move(text), std::move(package), std::move(module), NameSpace::TypeConstructor};
}

Name mkName(const std::string& text) {
  // Dots are tried from the right, so the longest module prefix wins: "Data.Map.lookup" splits
  // into Data.Map and lookup. A dot at the very end cannot split, which lets "M.." become the name
  // "." qualified by M, while "a.b" stays whole because a is no module name.
  for (std::size_t dot = text.rfind('.'); dot != std::string::npos && dot > 0; dot = text.rfind('.', dot - 1)) {
    if (dot + 1 < text.size() && isModuleName(text.substr(0, dot))) return Name{text.substr(dot + 1), "", text.substr(0, dot)};
    if (dot == 0) break;
  }
  // The name space stays Variable whatever the text, so the result does not compare equal to a
  // name from mkNameG_d or mkNameG_tc.
  return Name{text, "", ""};
}

Type conT(Name n) { return Type(Data::Node::make<const TypeNode>(ConT{std::move(n)})); }
Type varT(Name n) { return Type(Data::Node::make<const TypeNode>(VarT{std::move(n)})); }
Type appT(Type f, Type x) { return Type(Data::Node::make<const TypeNode>(AppT{std::move(f), std::move(x)})); }
Type promotedConsT() { return Type(Data::Node::make<const TypeNode>(PromotedConsT{})); }
Type promotedNilT() { return Type(Data::Node::make<const TypeNode>(PromotedNilT{})); }
Exp sigE(Exp e, Type t) { return make(SigE{std::move(e), std::move(t)}); }
Pat conP(Name n, std::vector<Type> typeArguments, std::vector<Pat> patterns) {
  return Pat(Data::Node::make<const PatNode>(ConP{std::move(n), std::move(typeArguments), std::move(patterns)}));
}
Pat sigP(Pat p, Type t) { return Pat(Data::Node::make<const PatNode>(SigP{std::move(p), std::move(t)})); }

std::string pprint(const Type& t) {
  std::string out;
  write(t, out);
  return out;
}
std::string pprint(const Pat& p) {
  std::string out;
  write(p, out);
  return out;
}

Exp varE(Name n) { return make(VarE{std::move(n)}); }
Exp conE(Name n) { return make(ConE{std::move(n)}); }
Exp litE(Lit l) { return make(LitE{std::move(l)}); }
Exp appE(Exp f, Exp x) { return make(AppE{std::move(f), std::move(x)}); }
Exp infixE(std::optional<Exp> l, Exp op, std::optional<Exp> r) {
  return make(InfixE{std::move(l), std::move(op), std::move(r)});
}
Exp listE(std::vector<Exp> xs) { return make(ListE{std::move(xs)}); }

std::string pprint(const Exp& e) {
  std::string out;
  write(e, out);
  return out;
}

// The constructor is named by its module, so true prints as "Prelude.True".
Exp Lift<bool>::lift(const bool& x) { return conE(mkNameG_d(basePackage, "Prelude", x ? "True" : "False")); }
Exp Lift<Data::Unit::Unit>::lift(const Data::Unit::Unit&) { return conE(mkNameG_d(basePackage, "Prelude", "()")); }

}  // namespace Language::Quote

}  // namespace tarnik
