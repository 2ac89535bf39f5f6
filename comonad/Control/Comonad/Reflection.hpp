#pragma once
// The type records of this library: the interfaces ("Comonad",
// "ComonadApply", "ComonadTrans", "ComonadHoist", "ComonadEnv",
// "ComonadStore", "ComonadTraced", "Composition"), the types "Cokleisli",
// "EnvT", "StoreT" and "TracedT", and their constructors used as types
// ("'Cokleisli", ...), each in its module of this package. Interfaces and
// promoted constructors have no C++ type to describe, so the records are
// functions. Kept apart so that only its users parse the type-representation
// module.

#include <Control/Comonad.hpp>
#include <Data/Typeable.hpp>

namespace tarnik {

namespace Control::Comonad {

inline Data::Typeable::TyCon tyCon(const char* module, const char* name) { return {module, name, packageId}; }

inline Data::Typeable::TyCon comonadTyCon() { return tyCon("Control.Comonad", "Comonad"); }
inline Data::Typeable::TyCon comonadApplyTyCon() { return tyCon("Control.Comonad", "ComonadApply"); }
inline Data::Typeable::TyCon cokleisliTyCon() { return tyCon("Control.Comonad", "Cokleisli"); }
inline Data::Typeable::TyCon promotedCokleisliTyCon() { return tyCon("Control.Comonad", "'Cokleisli"); }
inline Data::Typeable::TyCon comonadTransTyCon() { return tyCon("Control.Comonad.Trans.Class", "ComonadTrans"); }
inline Data::Typeable::TyCon comonadHoistTyCon() { return tyCon("Control.Comonad.Hoist.Class", "ComonadHoist"); }
inline Data::Typeable::TyCon envTTyCon() { return tyCon("Control.Comonad.Trans.Env", "EnvT"); }
inline Data::Typeable::TyCon promotedEnvTTyCon() { return tyCon("Control.Comonad.Trans.Env", "'EnvT"); }
inline Data::Typeable::TyCon storeTTyCon() { return tyCon("Control.Comonad.Trans.Store", "StoreT"); }
inline Data::Typeable::TyCon promotedStoreTTyCon() { return tyCon("Control.Comonad.Trans.Store", "'StoreT"); }
inline Data::Typeable::TyCon tracedTTyCon() { return tyCon("Control.Comonad.Trans.Traced", "TracedT"); }
inline Data::Typeable::TyCon promotedTracedTTyCon() { return tyCon("Control.Comonad.Trans.Traced", "'TracedT"); }
inline Data::Typeable::TyCon comonadEnvTyCon() { return tyCon("Control.Comonad.Env.Class", "ComonadEnv"); }
inline Data::Typeable::TyCon comonadStoreTyCon() { return tyCon("Control.Comonad.Store.Class", "ComonadStore"); }
inline Data::Typeable::TyCon comonadTracedTyCon() { return tyCon("Control.Comonad.Traced.Class", "ComonadTraced"); }
inline Data::Typeable::TyCon compositionTyCon() { return tyCon("Data.Functor.Composition", "Composition"); }

}  // namespace Control::Comonad

}  // namespace tarnik
