#pragma once
// Small arrays of references. Here they are the arrays of references of
// Data.Primitive.Array under the names the small-array users know: the same
// layout (a count, then the slots in index order), the same in-place freeze,
// thaw and shrink, the same identity test.

#include <Data/Primitive/Array.hpp>

namespace tarnik {

namespace Data::Primitive::SmallArray {

using Data::Int::Int;

template <class T>
using SmallArray = Data::Primitive::Array::Array<T>;
template <class T>
using SmallMutableArray = Data::Primitive::Array::MutableArray<T>;

using Data::Primitive::Array::cloneArray;
using Data::Primitive::Array::cloneMutableArray;
using Data::Primitive::Array::copyArray;
using Data::Primitive::Array::copyMutableArray;
using Data::Primitive::Array::freezeArray;
using Data::Primitive::Array::indexArray;
using Data::Primitive::Array::newArray;
using Data::Primitive::Array::readArray;
using Data::Primitive::Array::sameArray;
using Data::Primitive::Array::sameMutableArray;
using Data::Primitive::Array::shrinkMutableArray;
using Data::Primitive::Array::sizeofArray;
using Data::Primitive::Array::sizeofMutableArray;
using Data::Primitive::Array::thawArray;
using Data::Primitive::Array::unsafeFreezeArray;
using Data::Primitive::Array::unsafeThawArray;
using Data::Primitive::Array::writeArray;

}  // namespace Data::Primitive::SmallArray

}  // namespace tarnik
