#include <Data/IDX.hpp>

#include <algorithm>

#include <Data/ByteSerial.hpp>

namespace tarnik {

namespace Data::IDX {

namespace BS = Data::ByteSerial;
namespace LBS = Data::ByteString::Lazy;
namespace L = Data::List;

namespace {

// Any failure, whatever its message, is the absent value; trailing bytes are
// ignored.
template <class A>
std::optional<A> decodeWith(const BS::Get<A>& g, const LazyByteString& s) {
  auto r = BS::runGetOrFail(g, s);
  if (r.isLeft()) return std::nullopt;
  return std::get<2>(r.right());
}

const BS::Get<IDXData>& dataDecoder() {
  return Data::Lazy::once([] { return BS::getter<IDXData>(); });
}
const BS::Get<IDXLabels>& labelsDecoder() {
  return Data::Lazy::once([] { return BS::getter<IDXLabels>(); });
}

// The items are counted from the first dimension, which is what walking the
// list would count, without walking it: a hostile first dimension of 2^31 - 1
// over empty items costs nothing.
template <class V>
std::optional<L::List<std::pair<Int, V>>> labeled(const IDXLabels& b, const IDXData& d, L::List<V> items) {
  IntArray labels = b.labels;
  Int n = Data::Raduda::Generic::opBang(idxDimensions(d), 0);
  if (std::max(n, Int{0}) != Data::Raduda::Unboxed::length(labels)) return std::nullopt;
  auto ls = Data::Raduda::Unboxed::toSpan(labels);
  return L::zipWith([](Int label, const V& item) { return std::pair<Int, V>(label, item); },
                    L::fromRange(ls), std::move(items));
}

}  // namespace

std::optional<IDXData> decodeIDX(const LazyByteString& s) { return decodeWith(dataDecoder(), s); }

std::optional<IDXLabels> decodeIDXLabels(const LazyByteString& s) { return decodeWith(labelsDecoder(), s); }

LazyByteString encodeIDX(const IDXData& d) { return BS::encode(d); }

LazyByteString encodeIDXLabels(const IDXLabels& l) { return BS::encode(l); }

Lazy<std::optional<IDXData>> decodeIDXFile(const std::string& path) {
  // The lazily read contents live in the closure only: once the decode has
  // run, the closure goes and the descriptor with it.
  return Lazy<std::optional<IDXData>>::delay([s = LBS::readFile(path)] { return decodeIDX(s); });
}

Lazy<std::optional<IDXLabels>> decodeIDXLabelsFile(const std::string& path) {
  return Lazy<std::optional<IDXLabels>>::delay([s = LBS::readFile(path)] { return decodeIDXLabels(s); });
}

// Whatever the value cannot be written as is found before the file is
// opened, so a refused value leaves no new file and an old one as it was,
// while the file written is the one at the path (its owner, mode and links
// kept, a symbolic link followed). Integer elements are checked as they are
// encoded, and encoded whole first: their bytes take at most half the
// memory of the elements, where checking them apart would read the elements
// twice. Floating elements have no value to refuse, so only their count and
// content type are checked, and their bytes are made as they are written.
void encodeIDXFile(const IDXData& d, const std::string& path) {
  LazyByteString bytes = encodeIDX(d);
  if (isIDXIntegral(d)) (void)LBS::length(bytes);
  else Internal::checkWritable(d);
  LBS::writeFile(path, bytes);
}

void encodeIDXLabelsFile(const IDXLabels& l, const std::string& path) {
  // Refused here, before the file is opened.
  LazyByteString bytes = encodeIDXLabels(l);
  LBS::writeFile(path, bytes);
}

L::List<IntArray> partitionedIntData(const IDXData& d) {
  return Internal::partitionedData<Int>([](const IDXData& x) { return idxIntContent(x); }, d);
}

L::List<DoubleArray> partitionedDoubleData(const IDXData& d) {
  return Internal::partitionedData<double>([](const IDXData& x) { return idxDoubleContent(x); }, d);
}

std::optional<L::List<std::pair<Int, IntArray>>> labeledIntData(const IDXLabels& b, const IDXData& d) {
  return labeled(b, d, partitionedIntData(d));
}

std::optional<L::List<std::pair<Int, DoubleArray>>> labeledDoubleData(const IDXLabels& b, const IDXData& d) {
  return labeled(b, d, partitionedDoubleData(d));
}

}  // namespace Data::IDX

}  // namespace tarnik
