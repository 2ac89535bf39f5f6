// Compiled with -msse4.2 -DRAPIDJSON_SSE42 (see CMakeLists.txt).
#include "JsonshineRapidjsonSse42.hpp"

#if !defined(RAPIDJSON_SSE42) || !defined(__SSE4_2__)
#error "this file is RapidJSON's SSE4.2 build: compile it with -msse4.2 -DRAPIDJSON_SSE42"
#endif

// RapidJSON takes its namespace from these macros, so they must come before its headers; otherwise
// its code would land in plain rapidjson, under the same names as the default build.
#define RAPIDJSON_NAMESPACE rapidjson_sse42
#define RAPIDJSON_NAMESPACE_BEGIN namespace rapidjson_sse42 {
#define RAPIDJSON_NAMESPACE_END }
#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace sse42peer {

struct Strings::Held {
  rapidjson_sse42::Document doc{rapidjson_sse42::kArrayType};
  rapidjson_sse42::StringBuffer buffer;
};

// Passing the allocator makes each Value copy its characters into the document, so xs need not
// outlive the constructor.
Strings::Strings(const std::vector<std::string>& xs) : held_(std::make_unique<Held>()) {
  auto& a = held_->doc.GetAllocator();
  for (const std::string& s : xs)
    held_->doc.PushBack(rapidjson_sse42::Value(s.data(), static_cast<rapidjson_sse42::SizeType>(s.size()), a), a);
}

// Defaulted here, where Held is complete, because unique_ptr needs the full type to delete it.
Strings::~Strings() = default;

std::string_view Strings::write(bool pretty) {
  // Without this the new text would follow that of the previous call.
  held_->buffer.Clear();
  if (pretty) {
    rapidjson_sse42::PrettyWriter<rapidjson_sse42::StringBuffer> w(held_->buffer);
    held_->doc.Accept(w);
  } else {
    rapidjson_sse42::Writer<rapidjson_sse42::StringBuffer> w(held_->buffer);
    held_->doc.Accept(w);
  }
  return {held_->buffer.GetString(), held_->buffer.GetSize()};
}

}  // namespace sse42peer
