// The comonad interfaces and the identity wrapper, each name on its own: the
// names every gathering header (Env, Identity, Store, Traced) exports. Not a
// module: a gathering header includes this inside its own namespace, after
// including Control/Comonad.hpp and Data/Functor/Identity.hpp. Declared one by
// one, the same names reached through several headers are one entity, so
// headers used together leave every name unambiguous.

using ::tarnik::Control::Comonad::Comonad;
using ::tarnik::Control::Comonad::ComonadApply;
using ::tarnik::Control::Comonad::cfix;
using ::tarnik::Control::Comonad::coproduct;
using ::tarnik::Control::Comonad::duplicate;
using ::tarnik::Control::Comonad::extend;
using ::tarnik::Control::Comonad::extract;
using ::tarnik::Control::Comonad::kfix;
using ::tarnik::Control::Comonad::liftW;
using ::tarnik::Control::Comonad::liftW2;
using ::tarnik::Control::Comonad::liftW3;
using ::tarnik::Control::Comonad::opAtGreater;
using ::tarnik::Control::Comonad::opEqualGreaterEqual;
using ::tarnik::Control::Comonad::opEqualGreaterGreater;
using ::tarnik::Control::Comonad::opEqualLessEqual;
using ::tarnik::Control::Comonad::opLessAt;
using ::tarnik::Control::Comonad::opLessAtAtGreater;
using ::tarnik::Control::Comonad::opLessAtGreater;
using ::tarnik::Control::Comonad::opLessLessEqual;
using ::tarnik::Control::Comonad::wfix;
using ::tarnik::Data::Functor::Identity::Identity;
