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

// Two FNV-1a 64-bit digests of the same bytes from different offset bases.
struct Digest {
  std::uint64_t high = 0xcbf29ce484222325ULL;
  std::uint64_t low = 0x84222325cbf29ce4ULL;

  void add(std::uint8_t byte) {
    high = (high ^ byte) * 0x100000001b3ULL;
    low = (low ^ byte) * 0x100000001b3ULL;
  }
  void add(const std::string& s) {
    for (char c : s) add(static_cast<std::uint8_t>(c));
    add(std::uint8_t{0});
  }
  void add(const Fingerprint& f) {
    for (int i = 0; i < 64; i += 8) add(static_cast<std::uint8_t>(f.high >> i));
    for (int i = 0; i < 64; i += 8) add(static_cast<std::uint8_t>(f.low >> i));
  }
};

}  // namespace

Fingerprint tyConFingerprint(const TyCon& c) {
  Digest d;
  d.add(c.package);
  d.add(c.module);
  d.add(c.name);
  return {d.high, d.low};
}

Fingerprint typeRepFingerprint(const TypeRep& t) {
  Digest d;
  d.add(tyConFingerprint(t.tyCon()));
  for (const TypeRep& a : t.args()) d.add(typeRepFingerprint(a));
  return {d.high, d.low};
}

void showsTypeRep(int d, const TypeRep& t, std::string& out) {
  const std::string& name = t.tyCon().name;
  const auto& args = t.args();
  if (name == "[]" && args.size() == 1) {
    out += '[';
    showsTypeRep(0, args[0], out);
    out += ']';
    return;
  }
  if (isTupleName(name) && args.size() == name.size() - 1) {
    out += '(';
    for (std::size_t i = 0; i < args.size(); ++i) {
      if (i > 0) out += ',';
      showsTypeRep(0, args[i], out);
    }
    out += ')';
    return;
  }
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
