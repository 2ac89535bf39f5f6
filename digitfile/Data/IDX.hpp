#pragma once
// IDX data and label files: decoding from byte strings and files (every
// failure an absent result), encoding back, and the elements as items along
// the first dimension, optionally paired with labels.
//
// A file is read lazily, a chunk at a time as the decoder asks for it; its
// descriptor belongs to the deferred result and is closed when the decode
// ends, however it ends, or when the result is dropped undemanded.
//
// The writers raise an error naming what the file cannot hold: a value
// outside its element type, dimensions that do not match the element count,
// too many dimensions or labels (Data/IDX/Internal.hpp lists them).
// `encodeIDX` raises a fault of the dimensions when it is called, an element
// count or content type the elements cannot be written with before the
// first byte of them, and an element outside its type where the consumer
// reaches it; `encodeIDXLabels` raises when it is called. The file writers
// find every fault before they open the file, so a refused value leaves no
// new file and an old one as it was; otherwise they truncate the file and
// close it on every exit, and an input/output error while writing leaves
// what was written. A double written as IDXFloat becomes the nearest
// single-precision value: past the single range an infinity of its sign,
// below it 0 or -0, as IEEE rounding gives.

#include <optional>
#include <string>
#include <utility>

#include <Data/ByteString/Lazy.hpp>
#include <Data/IDX/Internal.hpp>
#include <Data/Lazy.hpp>
#include <Data/List.hpp>

namespace tarnik {

namespace Data::IDX {

using Internal::DoubleArray;
using Internal::idxDimensions;
using Internal::IDXContentType;
using Internal::IDXData;
using Internal::IDXDoubles;
using Internal::idxDoubleContent;
using Internal::IDXInts;
using Internal::idxIntContent;
using Internal::IDXLabels;
using Internal::idxType;
using Internal::IntArray;
using Internal::isIDXIntegral;
using Internal::isIDXReal;
using Data::ByteString::Lazy::LazyByteString;
using Data::Lazy::Lazy;
using Int = std::int64_t;

std::optional<IDXData> decodeIDX(const LazyByteString& s);
std::optional<IDXLabels> decodeIDXLabels(const LazyByteString& s);
// The bytes are made as the string is consumed; a writer failure of the
// elements surfaces where the consumer reaches the first element.
LazyByteString encodeIDX(const IDXData& d);
LazyByteString encodeIDXLabels(const IDXLabels& l);

// Opens the file now (an `IOError` if it cannot be); the decode runs when
// the result is first demanded.
Lazy<std::optional<IDXData>> decodeIDXFile(const std::string& path);
Lazy<std::optional<IDXLabels>> decodeIDXLabelsFile(const std::string& path);
// Refuses, before the file is opened, what the file cannot hold; a double as
// IDXFloat is rounded to single precision, to an infinity or a zero of its
// sign past that range.
void encodeIDXFile(const IDXData& d, const std::string& path);
void encodeIDXLabelsFile(const IDXLabels& l, const std::string& path);

Data::List::List<IntArray> partitionedIntData(const IDXData& d);
Data::List::List<DoubleArray> partitionedDoubleData(const IDXData& d);

// (label, item) pairs, present when there are as many labels as items.
std::optional<Data::List::List<std::pair<Int, IntArray>>> labeledIntData(const IDXLabels& b, const IDXData& d);
std::optional<Data::List::List<std::pair<Int, DoubleArray>>> labeledDoubleData(const IDXLabels& b, const IDXData& d);

}  // namespace Data::IDX

}  // namespace tarnik
