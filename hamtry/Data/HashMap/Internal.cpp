#include <Data/HashMap/Internal.hpp>

namespace tarnik {

namespace Data::HashMap::Internal {

namespace {
Control::Exception::SrcLoc errorAt(std::int64_t line, std::int64_t startColumn, std::int64_t endColumn) {
  return {"error", packageId, "Data.HashMap.Internal", "./Data/HashMap/Internal", line, startColumn, line, endColumn};
}
}  // namespace

void keyNotFound(Control::Exception::CallStack callerStack, bool frozen) {
  if (!frozen) callerStack.insert(callerStack.begin(), errorAt(740, 16, 21));
  Control::Exception::throwError("Data.HashMap.Internal.(!): key not found", std::move(callerStack));
}

Control::Exception::ErrorCall testBottomError() {
  return Control::Exception::ErrorCall("Data.HashMap.alterF internal error: hit test_bottom", {errorAt(1283, 15, 20)});
}

void bogusHash() {
  Control::Exception::throwError("Data.HashMap.alterF internal error: hit bogus#", {errorAt(1288, 12, 17)});
}

void cmpNeverHappens() {
  Control::Exception::throwError("cmp: Should never happen, leavesAndCollisions includes non Leaf / Collision",
                                 {errorAt(460, 14, 19)});
}

void negativeStimes() { Control::Exception::throwError("stimes: negative multiplier"); }

Language::Quote::Name constructorName(const char* name) {
  return Language::Quote::mkNameG_d(packageId, "Data.HashMap.Internal", name);
}

const tarnik::Data::Reflection::DataType& hashMapDataType() {
  return tarnik::Data::Lazy::once([] {
    return tarnik::Data::Reflection::mkDataType("Data.HashMap.Internal.HashMap", {{"fromList", {}, tarnik::Data::Reflection::Fixity::Prefix}});
  });
}

const tarnik::Data::Reflection::Constr& fromListConstr() {
  return tarnik::Data::Lazy::once([] { return tarnik::Data::Reflection::indexConstr(hashMapDataType(), 1); });
}

void gunfoldError() { Control::Exception::throwError("gunfold", {errorAt(303, 14, 19)}); }

Language::Quote::Name strictApplyName() {
  return Language::Quote::mkNameG_v("platform-0.1.0-3f9c2a7e", "Prelude", "$!");
}

}  // namespace Data::HashMap::Internal

namespace Data::HashMap::Internal::Array {

Control::Exception::ErrorCall undefinedElementError() {
  return Control::Exception::ErrorCall(
      "Data.HashMap.Internal.Array: Undefined element",
      {{"error", packageId, "Data.HashMap.Internal.Array", "./Data/HashMap/Internal/Array", 437, 17, 437, 22}});
}

}  // namespace Data::HashMap::Internal::Array

}  // namespace tarnik
