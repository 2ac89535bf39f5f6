#pragma once
// Text builders as renderer output: they append, the empty builder is
// neutral.

#include <Data/Monoid.hpp>
#include <Data/Semigroup.hpp>
#include <Data/Text/Lazy/Builder.hpp>

namespace tarnik {

template <>
struct Data::Semigroup::Semigroup<Data::Text::Lazy::Builder::Builder>
    : Data::Semigroup::SemigroupDefaults<Data::Text::Lazy::Builder::Builder> {
  static Data::Text::Lazy::Builder::Builder opLessGreater(const Data::Text::Lazy::Builder::Builder& a,
                                                          const Data::Text::Lazy::Builder::Builder& b) {
    return Data::Text::Lazy::Builder::append(a, b);
  }
};
template <>
struct Data::Monoid::Monoid<Data::Text::Lazy::Builder::Builder>
    : Data::Monoid::MonoidDefaults<Data::Text::Lazy::Builder::Builder> {
  static Data::Text::Lazy::Builder::Builder mempty() { return {}; }
};

}  // namespace tarnik
