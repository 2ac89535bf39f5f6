#pragma once
// Names and a wrapper with only the list-of-parses form of lifted reading,
// shared by the lifted-interface tests.
#include <Data/Functor/Classes.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <Data/Functor/Compose.hpp>
#include <Data/Functor/Const.hpp>
#include <Data/Functor/Identity.hpp>
#include <Data/Functor/Product.hpp>
#include <Data/Functor/Sum.hpp>
#include <Data/Proxy.hpp>
#include <Control/Exception.hpp>

using namespace tarnik;

using namespace Data::Functor::Classes;
using Data::Either::Either;
using Data::Either::Left;
using Data::Either::Right;
using Data::Functor::Compose::Compose;
using Data::Functor::Const::Const;
using Data::Functor::Identity::Identity;
using Data::Functor::Product::Product;
using Data::Functor::Sum::InL;
using Data::Functor::Sum::InR;
using Data::Functor::Sum::Sum;
using Data::List::List;
using Data::List::NonEmpty::NonEmpty;
using Data::List::NonEmpty::opColonBar;
using Data::Maybe::Maybe;
using Data::Ord::EQ;
using Data::Ord::GT;
using Data::Ord::LT;
using Data::Proxy::Proxy;
using Text::Read::read;
using Text::Show::show;

// A wrapper that gives only the list-of-parses form of lifted reading.
template <class A = Data::Functor::Hole>
struct Box {
  using tag = Box<>;
  using arg = A;
  A x;
  bool operator==(const Box&) const = default;
};
template <>
struct Box<Data::Functor::Hole> {
  template <class A>
  using apply = Box<A>;
};

template <>
struct Data::Functor::Classes::Read1<Box<>> : Read1Defaults<Box<>> {
  // "box" followed by an element read at precedence 11, at any precedence.
  template <class RP, class RL>
  static auto liftReadsPrec(const RP& rp, const RL&, Int, std::string_view s) {
    using A = typename std::invoke_result_t<const RP&, Int, std::string_view>::value_type::first_type;
    Parses<Box<A>> out;
    auto rest = Text::ParserCombinators::ReadP::dropSpaces(s);
    if (!rest.starts_with("box")) return out;
    for (auto& [a, after] : rp(11, rest.substr(3))) out.emplace_back(Box<A>{a}, after);
    return out;
  }
};

namespace {

template <class T>
std::string shown1(Int d, const T& x) {
  std::string out;
  showsPrec1(d, x, out);
  return out;
}

}  // namespace
