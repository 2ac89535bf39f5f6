// Reads values in a small prefix form from standard input and writes each
// one's indented JSON (default configuration) as "<byte count>\n<bytes>", for
// the cross-check against Python's json module (check_python.py):
//   n t f                     null, true, false
//   d<coefficient> <exponent>;  a number
//   s<byte count>:<bytes>     a string
//   a<count>:<items>          an array
//   o<count>:<key string><value>...  an object
// The input starts with the number of values and a colon.
#include <Data/Jsonic/Encode/Pretty.hpp>

#include <cstdio>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tarnik;
using Data::Jsonic::Member;
using Data::Jsonic::Value;

namespace {

struct Reader {
  std::string in;
  std::size_t i = 0;

  std::string until(char end) {
    std::size_t j = in.find(end, i);
    if (j == std::string::npos) throw std::runtime_error("truncated input");
    std::string s = in.substr(i, j - i);
    i = j + 1;
    return s;
  }
  std::size_t count() { return std::stoul(until(':')); }
  std::string string() {
    if (in.at(i++) != 's') throw std::runtime_error("string expected");
    std::size_t n = count();
    std::string s = in.substr(i, n);
    i += n;
    return s;
  }
  // Values nest to a small depth here, so plain recursion will do.
  Value value() {
    char c = in.at(i);
    switch (c) {
      case 'n':
        ++i;
        return Value();
      case 't':
      case 'f':
        ++i;
        return Value::boolean(c == 't');
      case 'd': {
        ++i;
        auto coefficient = Data::Integer::Integer::fromString(until(' '), 10);
        long long exponent = std::stoll(until(';'));
        return Value::number(Data::Scientific::Scientific(*coefficient, exponent));
      }
      case 's':
        return Value::string(string());
      case 'a': {
        ++i;
        std::vector<Value> xs(count());
        for (Value& x : xs) x = value();
        return Value::array(std::move(xs));
      }
      case 'o': {
        ++i;
        std::size_t n = count();
        std::vector<Member> ms;
        for (std::size_t k = 0; k < n; ++k) {
          std::string key = string();
          ms.emplace_back(key, value());
        }
        return Value::object(std::move(ms));
      }
      default:
        throw std::runtime_error("bad input");
    }
  }
};

}  // namespace

int main() {
  Reader r{std::string(std::istreambuf_iterator<char>(std::cin), {})};
  std::size_t n = r.count();
  for (std::size_t k = 0; k < n; ++k) {
    Data::ByteString::ByteString b =
        Data::ByteString::Lazy::toStrict(Data::Jsonic::Encode::Pretty::encodePretty(r.value()));
    std::cout << b.size() << '\n';
    std::cout.write(reinterpret_cast<const char*>(b.data()), b.size());
  }
  return 0;
}
