#pragma once
// Sizing, element access, substreams and element-wise mapping of pure
// bundles, and the zips of two to six of them.

#include <Data/Raduda/Fusion/Bundle/Construction.hpp>

namespace tarnik {

namespace Data::Raduda::Fusion::Bundle {

using Mo::length;
using Mo::null;
using Mo::size;
using Mo::sized;
using Mo::sSize;

using Mo::head;
using Mo::last;
using Mo::opBangBang;
using Mo::opBangQuery;

using Mo::drop;
using Mo::init;
using Mo::slice;
using Mo::tail;
using Mo::take;

using Mo::concatMap;
using Mo::indexed;
using Mo::indexedR;
using Mo::map;
using Mo::unbox;

// The bundle of t's output stream, t applied at Id to b's element stream,
// with the hint h of b's hint (deferred); one-element chunks, no source
// array. t is a stream transformer that works in any monad.
template <class T, class H, APureBundle B>
auto inplace(T t, H h, const B& b) {
  auto s = t(b.sElems);
  return Mo::fromStream(std::move(s), Mo::lazyHint([h = std::move(h), hb = b.sSize] { return SizeHint(h(hb.force())); }));
}

using Mo::zip;
using Mo::zip3;
using Mo::zip4;
using Mo::zip5;
using Mo::zip6;
using Mo::zipWith;
using Mo::zipWith3;
using Mo::zipWith4;
using Mo::zipWith5;
using Mo::zipWith6;

}  // namespace Data::Raduda::Fusion::Bundle

}  // namespace tarnik
