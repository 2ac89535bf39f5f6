// What a program's output leaves on a terminal, colours aside: reads the
// output on standard input and writes its lines as they stand at the end. A
// carriage return goes back to the start of the line, which later characters
// overwrite; "ESC [ K" erases from the cursor to the end of the line; every
// other escape sequence (colours, styles) is left out.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xc0) == 0x80; }

class Line {
 public:
  void returnCarriage() { cursor_ = 0; }
  void eraseToEnd() { cells_.resize(std::min(cells_.size(), cursor_)); }
  void put(std::string cell) {
    if (cursor_ < cells_.size())
      cells_[cursor_] = std::move(cell);
    else
      cells_.push_back(std::move(cell));
    ++cursor_;
  }
  std::string text() const {
    std::string s;
    for (const std::string& c : cells_) s += c;
    return s;
  }

 private:
  std::vector<std::string> cells_;  // one character (its UTF-8 bytes) per column
  std::size_t cursor_ = 0;
};

}  // namespace

int main() {
  std::string in((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  Line line;
  bool open = false;  // the last line has characters and no line feed yet
  for (std::size_t i = 0; i < in.size();) {
    char c = in[i];
    if (c == '\n') {
      std::cout << line.text() << '\n';
      line = Line();
      open = false;
      ++i;
    } else if (c == '\r') {
      line.returnCarriage();
      ++i;
    } else if (c == '\x1b' && i + 1 < in.size() && in[i + 1] == '[') {
      // Parameters up to the final byte, which says what the sequence does.
      std::size_t end = i + 2;
      while (end < in.size() && (in[end] < 0x40 || in[end] > 0x7e)) ++end;
      if (end < in.size() && in[end] == 'K') line.eraseToEnd();
      i = end + 1;
    } else if (c == '\x1b') {
      // Intermediate bytes, then the final one.
      std::size_t end = i + 1;
      while (end < in.size() && in[end] >= 0x20 && in[end] <= 0x2f) ++end;
      i = end + 1;
    } else {
      std::size_t end = i + 1;
      while (end < in.size() && continuationByte(in[end])) ++end;
      line.put(in.substr(i, end - i));
      open = true;
      i = end;
    }
  }
  if (open) std::cout << line.text();
}
