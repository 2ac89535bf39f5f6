// Loads every library of the suite and exercises a little of each.
#include <Control/Exception.hpp>
#include <Data/Int.hpp>
#include <Data/Lazy.hpp>

#include <iostream>

int main() {
  using namespace Data::Int;

  std::cout << "tarnik example\n";

  // platform: a deferred value is computed once, when demanded.
  int runs = 0;
  auto answer = Data::Lazy::delay([&] {
    ++runs;
    return Int{6} * 7;
  });
  std::cout << "platform: deferred " << answer.force() << " (computed " << runs << " time)\n";
  std::cout << "platform: floor division -7 div 2 = " << Data::Int::div(Int{-7}, Int{2})
            << ", truncating -7 quot 2 = " << quot(Int{-7}, Int{2}) << "\n";
  try {
    quot(Int{1}, Int{0});
  } catch (const Control::Exception::ArithException& e) {
    std::cout << "platform: 1 quot 0 raises \"" << e.what() << "\"\n";
  }
  return 0;
}
